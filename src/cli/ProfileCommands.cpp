// placeholder: the subcommands of this file are not built yet
#include "Commands.h"

int RunNewProfile(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunDeleteProfile(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunSelect(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunAddTickers(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunDeleteTickers(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunSet(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
int RunShow(CliContext& c, CliArgs) { return Refuse(c, "not built yet"); }
