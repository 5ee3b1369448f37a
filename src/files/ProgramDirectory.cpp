// placeholder
#include "ProgramDirectory.h"

std::string ProgramDirectory() { return {}; }
void SetProgramDirectory(const std::string&) {}
