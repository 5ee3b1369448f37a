// placeholder: the subcommands of this file are not built yet
#include "Commands.h"

int RunFetch(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
