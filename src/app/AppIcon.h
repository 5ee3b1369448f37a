#pragma once

#include <QIcon>

namespace orvex::gui {

// The program's icon: a rising price line over a chart grid, drawn at the common sizes.
QIcon ProgramIcon();

} // namespace orvex::gui
