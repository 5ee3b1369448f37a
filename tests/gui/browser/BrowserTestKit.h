#pragma once

#include "browser/BrowserHost.h"

#include "support/QuoteServiceProcess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>

// A window with one browser host in it, shown, as a view or a Watch window would hold it.
struct HostWindow
{
    HostWindow()
    {
        window.resize(640, 480);
        window.show();
    }
    QWidget window;
    BrowserHost host;
};

// The bundled quote service on a free loopback port, started for one test class.
class QuoteService
{
public:
    // False (with the reason in error()) when the service did not start.
    bool start() { return m_process.start() != 0; }
    QString error() const { return QString::fromStdString(m_process.error()); }
    QUrl url(const QString& pathAndQuery) const
    {
        return QUrl(QString::fromStdString(m_process.baseUrl()) + pathAndQuery);
    }

private:
    QuoteServiceProcess m_process;
};

// The text of the page shown by whichever control the host chose; empty while none is shown.
QString shownText(BrowserHost& host);

// Writes text to dir/name and gives back the file's path.
QString writeFile(const QDir& dir, const QString& name, const QByteArray& text);

// Calls answer with the next modal dialog once it is open (the dialogs run their own loop).
inline void answerNextDialog(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        }
    });
    poll->start();
}
