// placeholder: the subcommands of this file are not built yet
#include "Commands.h"

int RunPrice(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunScan(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunReadCsv(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunReadRealtime(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
