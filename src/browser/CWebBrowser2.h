// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "browser/BrowserControl.h"
#include "browser/PageDisplay.h"

#include <QList>
#include <QUrl>

#include <memory>

class QPrinter;
class QWebEngineView;

namespace orvex::gui {

class PageLoader;
class WorkerThread;

// The current browser control: a page display of the embedded browser engine (Qt WebEngine),
// with the document commands of ExecWB. In a build without the engine Create always fails.
// The "2" names the newer of the two controls; CWebBrowser is the older one, the light browser
// BrowserHost falls back to when this one cannot start.
class CWebBrowser2 : public BrowserControl, private PageDisplayListener
{
    Q_OBJECT
public:
    explicit CWebBrowser2(QWidget* parent = nullptr);
    ~CWebBrowser2() override;

    // Makes the control filling this widget, a child of parent with control id id, and starts the
    // engine's page display in it as start says (until then the control shows a blank page). False
    // when the engine is not built in or cannot start here; nothing is held then.
    bool Create(QWidget* parent, int id, EngineStart start = EngineStart::AtOnce);
    // Starts the engine's page display now if it has not started yet (the steps of a start after
    // the first paint still to come are taken at once).
    void StartEngine();
    bool EngineStarted() const { return m_view != nullptr; }
    // Whether the engine is built in and can start in this process; reason says why not.
    static bool EngineAvailable(QString* reason = nullptr);

    void Navigate(const QString& address) override;
    bool GoBack() override;
    bool GoForward() override;
    void Stop() override;
    void Refresh() override;
    QUrl LocationURL() const override;
    QString LocationName() const override;
    bool Busy() const override;
    QUrl LoadingURL() const override;

    // The document commands. Each is false when nothing is held, the user cancelled or a print
    // is still running.
    // Asks for an address and shows it.
    bool openPrompt();
    // Prints the page, asking for the printer first when promptUser is set.
    bool print(bool promptUser);
    bool printPreview();
    bool cut();
    bool copy();
    bool paste();

    // The same commands by the numbers of the control the program was written for (OLECMDID_OPEN,
    // _PRINT, _PRINTPREVIEW, _CUT, _COPY, _PASTE) with an execution option (OLECMDEXECOPT_DODEFAULT
    // or _PROMPTUSER); false for any other command.
    bool ExecWB(int commandId, int option);

    // The engine's page display; nullptr until the engine has started.
    QWebEngineView* view() const;
    // The printer the print commands use, made on first use; the owner may set it up (a
    // print setup, a file to print to).
    QPrinter* printer();

signals:
    // A print or the pages of a preview are done.
    void printFinished();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The page display, started first if need be: every operation acts on the engine's page.
    QWidget* engineView();
    // The start after the first paint: one step in each turn of the event loop, so that the window
    // answers between them. False when the engine is up (or StartEngine took the rest meanwhile).
    bool takeEngineStep();
    // The page display from the engine's module, loaded first if need be; false when it cannot load.
    bool makeDisplay();
    // Starts loading the engine's module on a thread of its own; false when no thread could start.
    bool loadModuleAside();
    bool pageAction(PageDisplay::EditAction action);
    void onLoadingChanged(const EngineLoad& info) override;
    void onLoadProgress(int percent) override;
    void onTitleChanged(const QString& title) override;
    void onUrlChanged(const QUrl& url) override;
    void onPrintFinished() override;
    void onRenderProcessEnded(bool normally) override;
    // Shows the program's page for an address that could not be shown.
    void showErrorPage(const QUrl& url, const QString& reason);
    // The frames of a local page of frames that did not load are read once more off the user-interface
    // thread, for the reason; each gets the program's page in place of the engine's empty frame.
    void probeFrames();
    void runFrameProbe(quint64 round);
    void probeNextFrame();
    void onFrameProbed(bool ok, const QByteArray& body, const QString& error);

    std::unique_ptr<PageDisplay> m_display;
    QWidget* m_view = nullptr;                  // the display's view, once made
    bool m_held = false;                        // Create succeeded
    bool m_engineScheduled = false;             // the start after the first paint is on its way
    bool m_profileReady = false;                // the engine itself is up (its default profile)
    std::unique_ptr<WorkerThread> m_moduleLoad; // loading the engine's module
    std::unique_ptr<QPrinter> m_printer;
    bool m_printing = false;
    bool m_loading = false;
    QUrl m_loadingUrl;
    bool m_errorPageLoading = false;
    QUrl m_failedUrl; // the address the error page shown stands for
    PageLoader* m_frameProbe = nullptr;
    QList<QUrl> m_probeQueue;
    quint64 m_probeRound = 0;
    quint64 m_loadRound = 0;
};

} // namespace orvex::gui
