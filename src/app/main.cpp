// orvex: the Corvane stock-quote client's windows.
#include "app/COrvexApp.h"
#include "app/CommandLine.h"
#include "settings/Settings.h"

#include "browser/WebEngineSetup.h"
#include "files/ProgramDirectory.h"

#include <cstdio>

using namespace orvex;
using namespace orvex::gui;

int main(int argc, char** argv)
{
    PrepareWebEngineProcess();
    COrvexApp app(argc, argv);

    const CommandLine line = ParseCommandLine(QCoreApplication::arguments());
    if (line.help) {
        std::fputs(CommandLineHelp().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "orvex: %s (see --help)\n", line.error.toLocal8Bit().constData());
        return 2;
    }

    if (line.home)
        SetProgramDirectory(line.home->toStdString());
    AppOptions options = MakeAppOptions(line, Settings());
    if (!app.InitInstance(std::move(options)))
        return 1;
    return COrvexApp::exec();
}
