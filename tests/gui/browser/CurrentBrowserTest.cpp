// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BrowserTestKit.h"
#include "BrowserTests.h"
#include "DatekFormPage.h"
#include "TestHttpServer.h"

#include "browser/BrowserCommands.h"
#include "browser/CWebBrowser2.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

// The current control, the embedded browser engine, against the test server and local files.
class CurrentBrowserTest : public QObject, private BrowserFixture
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(startService(), qPrintable(serviceError())); }
    void init()
    {
        QVERIFY(setUp(false, 3000));
        QVERIFY(browser());
    }
    void cleanup() { tearDown(); }

    void showsQuotePageOfQuoteService()
    {
        QSignalSpy titles(&host(), &BrowserHost::titleChanged);
        QSignalSpy urls(&host(), &BrowserHost::urlChanged);
        load(m_service.url(QStringLiteral("/quotes?symbols=IBM+MSFT&detailed=t")));
        QCOMPARE(host().title(), QStringLiteral("Yahoo! Finance - Detailed Quotes"));
        const QString text = shownText(host());
        QVERIFY2(text.contains(QStringLiteral("IBM")) && text.contains(QStringLiteral("MSFT")), qPrintable(text));
        QVERIFY(!titles.isEmpty());
        QVERIFY(!urls.isEmpty());
    }

    void backAndForwardWalkTheHistory()
    {
        QVERIFY(!host().GoBack());
        load(m_server->url(QStringLiteral("/page/a")));
        load(m_server->url(QStringLiteral("/page/b")));
        QVERIFY(!host().GoForward());
        QVERIFY(host().GoBack());
        QTRY_COMPARE(host().locationUrl(), m_server->url(QStringLiteral("/page/a")));
        QVERIFY(host().GoForward());
        QTRY_COMPARE(host().locationUrl(), m_server->url(QStringLiteral("/page/b")));
    }

    void stopEndsTheSlowLoad()
    {
        load(m_server->url(QStringLiteral("/page/a")));
        QSignalSpy finished(&host(), &BrowserHost::loadFinished);
        host().Navigate(m_server->url(QStringLiteral("/slow")).toString());
        QTRY_COMPARE(m_server->hits(QStringLiteral("/slow")), 1);
        host().Stop();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QVERIFY(!browser()->Busy());
    }

    void realtimeQuotePagePostsItsForm()
    {
        // The realtime quote page is a local file whose form posts to a web server.
        const QUrl action = m_service.url(QStringLiteral("/cgi-bin/trading/datekonline.exe"));
        const QString page = writeFile(m_dir.path(), QStringLiteral("_0.htm"), DatekFormPage(action, "IBM,MSFT"));
        host().Navigate(page);
        QTRY_COMPARE_WITH_TIMEOUT(host().title(), QStringLiteral("Datek Online - Real-Time Quotes"), 15000);
        QVERIFY(shownText(host()).contains(QStringLiteral("MSFT")));
        QCOMPARE(host().locationUrl(), action);
    }

    void copyPutsTheSelectionOnTheClipboard()
    {
        load(m_server->url(QStringLiteral("/page/copy")));
        QGuiApplication::clipboard()->clear();
        browser()->view()->setFocus();
        browser()->view()->triggerPageAction(QWebEnginePage::SelectAll);
        QVERIFY(browser()->ExecWB(OLECMDID_COPY, OLECMDEXECOPT_PROMPTUSER));
        QTRY_VERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("Text of copy")));
    }

    void printPreviewShowsThePreview()
    {
        load(m_server->url(QStringLiteral("/page/print")));
        bool previewShown = false;
        answerNextDialog([&](QWidget* dialog) {
            previewShown = qobject_cast<QPrintPreviewDialog*>(dialog) != nullptr;
            dialog->close();
        });
        QVERIFY(browser()->ExecWB(OLECMDID_PRINTPREVIEW, OLECMDEXECOPT_DODEFAULT));
        QVERIFY(previewShown);
    }

    void printAsksThenPrints()
    {
        load(m_server->url(QStringLiteral("/page/print")));
        const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));
        browser()->printer()->setOutputFileName(pdf);
        bool asked = false;
        answerNextDialog([&](QWidget* dialog) {
            asked = qobject_cast<QPrintDialog*>(dialog) != nullptr;
            static_cast<QDialog*>(dialog)->accept();
        });
        QSignalSpy printed(browser()->view(), &QWebEngineView::printFinished);
        QVERIFY(browser()->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_PROMPTUSER));
        QVERIFY(asked);
        QTRY_COMPARE_WITH_TIMEOUT(printed.count(), 1, 20000);
        QCOMPARE(printed.at(0).at(0).toBool(), true);
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.read(5) == "%PDF-");
    }

    void closingWhilePrintingIsSafe()
    {
        // Regression: the engine's print thread went on painting on the deleted printer.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Cannot destroy paint device")));
        load(m_server->url(QStringLiteral("/page/print")));
        const QString pdf = m_dir.filePath(QStringLiteral("closed.pdf"));
        browser()->printer()->setOutputFileName(pdf);
        QVERIFY(browser()->ExecWB(OLECMDID_PRINT, OLECMDEXECOPT_DODEFAULT));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(pdf), 20000);
        m_window.reset();
        QTest::qWait(1500); // the print thread finishes on its own
    }

    void openDialogOpensTheAddress_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void openDialogOpensTheAddress()
    {
        QFETCH(bool, confirm);
        const QUrl url = m_server->url(QStringLiteral("/page/opened"));
        answerNextDialog([&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("address"))->setText(url.toString());
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            buttons->button(confirm ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
        });
        QSignalSpy finished(&host(), &BrowserHost::loadFinished);
        const int hitsBefore = m_server->hits(url.path());
        QCOMPARE(browser()->ExecWB(OLECMDID_OPEN, OLECMDEXECOPT_PROMPTUSER), confirm);
        if (confirm) {
            QTRY_COMPARE(finished.count(), 1);
            QCOMPARE(host().locationUrl(), url);
        } else {
            QTest::qWait(200);
            QCOMPARE(m_server->hits(url.path()), hitsBefore);
            QCOMPARE(finished.count(), 0);
        }
    }

    void unknownCommandIsRefused() { QVERIFY(!browser()->ExecWB(99, OLECMDEXECOPT_DODEFAULT)); }

    // A main window's control: the window is painted before the engine starts, and the engine then
    // starts by itself, filling the control, with the page display's name.
    void engineStartsAfterTheFirstPaint()
    {
        QWidget window;
        window.resize(640, 480);
        BrowserHost deferred;
        QVERIFY(deferred.Create(&window, 101, EngineStart::AfterFirstPaint));
        CWebBrowser2* control = deferred.GetBrowser2();
        QVERIFY(control != nullptr);
        QVERIFY(!control->EngineStarted());
        QVERIFY(control->view() == nullptr);
        QCOMPARE(control->focusPolicy(), Qt::StrongFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(control->EngineStarted());
        QCOMPARE(control->view()->accessibleName(), QStringLiteral("Web page"));
        QCOMPARE(control->focusProxy(), control->view());
        window.layout()->activate();
        QTRY_COMPARE(control->view()->geometry(), control->rect());

        QSignalSpy finished(&deferred, &BrowserHost::loadFinished);
        deferred.Navigate(m_server->url(QStringLiteral("/page/a")).toString());
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 15000);
        QCOMPARE(finished.last().at(0).toBool(), true);
        QCOMPARE(deferred.locationUrl(), m_server->url(QStringLiteral("/page/a")));
    }

    // The start after the first paint comes in turns of the event loop, the window answering between
    // them; an address asked for halfway takes the rest at once, on the page already made.
    void engineStartsInStepsAfterTheFirstPaint()
    {
        QWidget window;
        window.resize(640, 480);
        BrowserHost deferred;
        QVERIFY(deferred.Create(&window, 101, EngineStart::AfterFirstPaint));
        CWebBrowser2* control = deferred.GetBrowser2();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWebEnginePage* page = nullptr;
        // One turn at a time; the engine's libraries come from a thread, whose news wakes the loop.
        for (int turn = 0; turn < 100000 && page == nullptr && !control->EngineStarted(); ++turn) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            page = control->findChild<QWebEnginePage*>();
        }
        QVERIFY2(page != nullptr, "the page is made in a turn of its own");
        QVERIFY(!control->EngineStarted());

        QSignalSpy finished(&deferred, &BrowserHost::loadFinished);
        deferred.Navigate(m_server->url(QStringLiteral("/page/a")).toString());
        QVERIFY(control->EngineStarted());
        QCOMPARE(control->view()->page(), page);
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 15000);
        QCOMPARE(finished.last().at(0).toBool(), true);
        QCOMPARE(deferred.locationUrl(), m_server->url(QStringLiteral("/page/a")));
        QCOMPARE(control->findChildren<QWebEnginePage*>().size(), 1);
    }

    // An address asked for before the window is painted starts the engine at once and is shown;
    // before that the control has no history and nothing to stop or read again.
    void addressBeforeThePaintStartsTheEngine()
    {
        QWidget window;
        BrowserHost deferred;
        QVERIFY(deferred.Create(&window, 101, EngineStart::AfterFirstPaint));
        CWebBrowser2* control = deferred.GetBrowser2();
        QVERIFY(!deferred.GoBack());
        QVERIFY(!deferred.GoForward());
        deferred.Stop();
        deferred.Refresh();
        QVERIFY(deferred.locationUrl().isEmpty());
        QVERIFY(!deferred.busy());
        QVERIFY(!control->EngineStarted());

        QSignalSpy started(&deferred, &BrowserHost::loadStarted);
        QSignalSpy finished(&deferred, &BrowserHost::loadFinished);
        const QUrl page = m_service.url(QStringLiteral("/quotes?symbols=IBM&detailed=t"));
        deferred.Navigate(page.toString());
        QVERIFY(control->EngineStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 15000);
        QCOMPARE(started.count(), 1);
        QCOMPARE(finished.last().at(0).toBool(), true);
        QCOMPARE(deferred.locationUrl(), page);
        QTRY_VERIFY_WITH_TIMEOUT(shownText(deferred).contains(QStringLiteral("IBM")), 15000);
    }

private:
    CWebBrowser2* browser() { return host().GetBrowser2(); }
};

QObject* makeCurrentBrowserTest()
{
    return new CurrentBrowserTest;
}

#include "CurrentBrowserTest.moc"

using namespace orvex;
using namespace orvex::gui;
