#pragma once

namespace orvex::gui {

// Registers the program's own files as resources (:/orvex/corvane.htm, tips.txt, alert.wav) for
// a program that links orvex_program_files in a way that drops unreferenced objects. Safe to call
// twice.
void InitProgramResources();

} // namespace orvex::gui
