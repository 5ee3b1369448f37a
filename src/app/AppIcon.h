#pragma once

#include <QIcon>

// The program's icon: a rising price line over a chart grid, drawn at the common sizes.
QIcon ProgramIcon();
