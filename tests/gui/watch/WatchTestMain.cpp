#include "WatchDlgTest.h"

#include "browser/WebEngineSetup.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace orvex;
using namespace orvex::gui;

// The windows under test write settings, pages and the browser engine's caches: all of it goes
// to a temporary directory, never to the user's own.
int main(int argc, char** argv)
{
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return 2;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        qputenv(name, scratch.filePath(QString::fromLatin1(name)).toLocal8Bit());
    const QString programDirectory = scratch.filePath(QStringLiteral("orvex-home"));
    qputenv("ORVEX_HOME", programDirectory.toLocal8Bit());

    PrepareWebEngineProcess();
    QApplication app(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.filePath(QStringLiteral("settings")));

    WatchDlgTest test(programDirectory);
    return QTest::qExec(&test, argc, argv);
}
