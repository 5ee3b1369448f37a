#pragma once

namespace orvex::gui {

// Prepares the process for the embedded browser engine. Call it first in main, before the
// QApplication exists: the engine reads these settings once, when it starts.
// - QTWEBENGINE_DISABLE_SANDBOX=1 when the effective user is root (the engine's sandbox refuses
//   to start for root) and the variable is not set already;
// - QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --disable-background-networking" unless set;
// - Qt::AA_ShareOpenGLContexts, which the engine needs before the application object.
void PrepareWebEngineProcess();

} // namespace orvex::gui
