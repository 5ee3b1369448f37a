#include "BrowserTestKit.h"

#include "browser/CWebBrowser.h"
#include "browser/CWebBrowser2.h"
#include "browser/PageTextView.h"

#include <QSignalSpy>
#include <QTest>

#ifdef ORVEX_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

QString shownText(BrowserHost& host)
{
    if (CWebBrowser* older = host.GetBrowser())
        return older->view()->toPlainText();
#ifdef ORVEX_HAVE_WEBENGINE
    if (CWebBrowser2* current = host.GetBrowser2()) {
        QString text;
        bool done = false;
        current->view()->page()->toPlainText([&](const QString& result) {
            text = result;
            done = true;
        });
        if (!QTest::qWaitFor([&] { return done; }, 5000))
            return {};
        return text;
    }
#endif
    return {};
}

QString writeFile(const QDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
