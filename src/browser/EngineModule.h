// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/PageDisplay.h"

#include <QString>

namespace orvex::gui {

// The engine's module (liborvex_engine.so): beside the program, as in the build tree, else where an
// install puts it from the program's directory. Empty when there is none; reason says why.
QString EngineModulePath(QString* reason = nullptr);

// Loads the engine's module (once; it stays loaded) and gives its maker of page displays, or
// nullptr with the reason when it cannot be loaded. Safe on any thread: a call while another thread
// loads it waits for that load.
MakePageDisplay LoadEngineModule(QString* reason = nullptr);
// Whether a load has been tried and has ended (any thread).
bool EngineModuleLoadTried();

} // namespace orvex::gui
