#include "res/ProgramResources.h"

#include <QtGlobal>

void InitProgramResources()
{
    Q_INIT_RESOURCE(program_files);
}
