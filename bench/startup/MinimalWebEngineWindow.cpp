// The smallest Qt WebEngine window: a main window whose client area is one web view, prepared
// and timed as the program is, for comparison. Arguments: --page ADDRESS.
#include "StartupProbe.h"

#include "browser/WebEngineSetup.h"

#include <QApplication>
#include <QMainWindow>
#include <QUrl>
#include <QWebEngineView>

using namespace orvex;
using namespace orvex::gui;

int main(int argc, char** argv)
{
    PrepareWebEngineProcess();
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--page"));
    const QString page = at > 0 && at + 1 < arguments.size() ? arguments[at + 1] : QString();

    QMainWindow window;
    auto* view = new QWebEngineView(&window);
    window.setCentralWidget(view);
    StartupProbe probe(QStringLiteral("minimal-webengine"));
    QObject::connect(&probe, &StartupProbe::firstPainted, [&] {
        if (page.isEmpty()) {
            probe.PageLoaded();
            return;
        }
        QObject::connect(view, &QWebEngineView::loadFinished, &probe, &StartupProbe::PageLoaded);
        view->load(QUrl::fromUserInput(page));
    });
    window.showMaximized();
    return QApplication::exec();
}
