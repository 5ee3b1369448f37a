// placeholder: the subcommands of this file are not built yet
#include "Commands.h"

int RunUrl(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunCsvUrl(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunDatekBody(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
