#pragma once

#include <QString>

namespace orvex::gui {

// The files the program looks for in its directory and ships as resources: the help page
// "corvane.htm", the tips "tips.txt" and the alarm sound "alert.wav".
// Copies each one that is missing from the resources into directory; a file the user already
// has is never overwritten. Returns false when a missing file could not be written.
bool InstallProgramFiles(const QString& directory);

} // namespace orvex::gui
