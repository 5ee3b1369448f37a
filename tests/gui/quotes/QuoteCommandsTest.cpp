// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The quote commands and the quote history of a main window, against the bundled quote service.
#include "AppTestMain.h"
#include "ProfileTestKit.h"

#include "app/CMainFrame.h"
#include "app/COrvexApp.h"
#include "app/COrvexView.h"
#include "app/MainStatusBar.h"
#include "commands/CommandIds.h"
#include "profilebar/ProfileBar.h"

#include "browser/CWebBrowser2.h"
#include "support/QuoteServiceProcess.h"
#include "watch/CWatchDlg.h"

#include <httplib.h>

#include <QComboBox>
#include <QListWidget>
#include <QUrlQuery>

#ifdef ORVEX_HAVE_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include <memory>

namespace {

constexpr int kPageTimeoutMs = 30000;

QStringList SymbolsOf(const QuoteSelection& selection)
{
    QStringList symbols;
    for (const TickerEntry& entry : selection.entries)
        symbols.append(QString::fromStdString(entry.symbol.String()));
    return symbols;
}

// The symbols and formats of the frame's history, "A B:Basic" per record.
QStringList HistoryLines(CMainFrame* frame)
{
    QStringList lines;
    for (const QuoteSelection& selection : frame->quoteHistory().quoteHistory())
        lines.append(SymbolsOf(selection).join(QLatin1Char(' ')) + QLatin1Char(':') +
                     QString::fromStdString(selection.format));
    return lines;
}

QList<CWatchDlg*> WatchWindows()
{
    QList<CWatchDlg*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* watch = qobject_cast<CWatchDlg*>(widget); watch != nullptr && watch->isVisible())
            windows.append(watch);
    }
    return windows;
}

QString StoredFormat(COrvexApp& app)
{
    return QString::fromStdString(app.store().Lock().currentFormat);
}

} // namespace

class QuoteCommandsTest : public QObject
{
    Q_OBJECT

    QuoteServiceProcess m_service;
    std::unique_ptr<AppSession> m_session;

    CMainFrame* Start(const QStringList& fileLines)
    {
        m_session = std::make_unique<AppSession>();
        ClearStore(m_session->app().store());
        WriteProfilesFile(m_session->home(), fileLines);
        AppOptions options;
        options.endpoints.yahooHost = m_service.hostAndPort();
        options.endpoints.datekHost = m_service.baseUrl();
        options.endpoints.makerHost = m_service.baseUrl();
        return m_session->Start(std::move(options));
    }

    ScriptedDialogs& dialogs() { return m_session->dialogs(); }

    static void ChooseFormat(CMainFrame* frame, const QString& format)
    {
        frame->formatSelector()->setCurrentIndex(frame->formatSelector()->findText(format));
    }

    static bool Quote(CMainFrame* frame, const QStringList& symbols, const QString& format)
    {
        SelectSymbols(frame, symbols);
        ChooseFormat(frame, format);
        return TriggerCommand(frame, ID_QUOTE);
    }

    // Waits until the frame's browser shows the quotes page of exactly these symbols (joined by "+");
    // its format code.
    static QString WaitForQuotesPage(CMainFrame* frame, const QString& symbols)
    {
        for (int waited = 0; waited < kPageTimeoutMs; waited += 50) {
            const QUrl url = frame->view()->host().locationUrl();
            const QUrlQuery query(url);
            if (url.path() == QLatin1String("/quotes") &&
                query.queryItemValue(QStringLiteral("symbols"), QUrl::FullyDecoded) == symbols)
                return query.queryItemValue(QStringLiteral("detailed"));
            QTest::qWait(50);
        }
        return QStringLiteral("(not shown)");
    }

    static QString PageText(CMainFrame* frame)
    {
        QString text;
#ifdef ORVEX_HAVE_WEBENGINE
        if (CWebBrowser2* browser = frame->view()->host().GetBrowser2()) {
            bool done = false;
            browser->view()->page()->toPlainText([&](const QString& plain) {
                text = plain;
                done = true;
            });
            for (int waited = 0; !done && waited < kPageTimeoutMs; waited += 50)
                QTest::qWait(50);
        }
#else
        Q_UNUSED(frame);
#endif
        return text;
    }

    QString ServiceRequests() const
    {
        httplib::Client client("127.0.0.1", m_service.port());
        const httplib::Result res = client.Get("/requests");
        return res ? QString::fromStdString(res->body) : QString();
    }

#ifdef ORVEX_HAVE_WEBENGINE
    // The value of a script run in the engine's page, as text; empty when it gave none in time.
    static QString EngineValue(CWebBrowser2* browser, const QString& script)
    {
        QString value;
        bool done = false;
        browser->view()->page()->runJavaScript(script, [&](const QVariant& result) {
            value = result.toString();
            done = true;
        });
        for (int waited = 0; !done && waited < kPageTimeoutMs; waited += 50)
            QTest::qWait(50);
        return value;
    }
#endif

private slots:
    void initTestCase()
    {
        QVERIFY2(m_service.start() != 0, m_service.error().c_str());
    }

    void cleanup()
    {
        for (CWatchDlg* watch : WatchWindows())
            watch->close();
        m_session.reset();
    }

    void eachFormatReachesTheService_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("path");  // of the page shown at last
        QTest::addColumn<QString>("title"); // of that page; empty: a written local page
        QTest::newRow("Detail") << "Detail"
                                << "/quotes"
                                << "Yahoo! Finance";
        QTest::newRow("Rsrch") << "Rsrch"
                               << "/quotes"
                               << "Yahoo! Finance";
        QTest::newRow("Basic") << "Basic"
                               << "/quotes"
                               << "Yahoo! Finance";
        QTest::newRow("Fndmtl") << "Fndmtl"
                                << "/quotes"
                                << "Yahoo! Finance";
        QTest::newRow("Chart") << "Chart"
                               << "/quotes"
                               << "Yahoo! Finance";
        // The written form page posts itself to the service, which answers with its realtime page.
        QTest::newRow("Datek") << "Datek"
                               << "/cgi-bin/trading/datekonline.exe"
                               << "Datek Online - Real-Time Quotes";
        QTest::newRow("Cmplt") << "Cmplt"
                               << ""
                               << "";
    }

    void eachFormatReachesTheService()
    {
        QFETCH(QString, format);
        QFETCH(QString, path);
        QFETCH(QString, title);
        CMainFrame* frame = Start({"tech", "Basic", "tech=IBM+MSFT+INTC"});
        QVERIFY(Quote(frame, {"IBM", "MSFT"}, format));
        QCOMPARE(StoredFormat(m_session->app()), format);
        QCOMPARE(HistoryLines(frame), QStringList{QStringLiteral("IBM MSFT:") + format});

        BrowserHost& host = frame->view()->host();
        if (path.isEmpty()) {
            // The two-frame page is written into the local ring and shown from there.
            QTRY_VERIFY_WITH_TIMEOUT(host.locationUrl().isLocalFile(), kPageTimeoutMs);
            QVERIFY(QFileInfo(host.locationUrl().toLocalFile()).fileName().startsWith(QLatin1Char('_')));
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(host.locationUrl().path(), path, kPageTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(host.title().startsWith(title), kPageTimeoutMs);
        if (host.GetBrowser2() != nullptr) {
            // The title arrives with the page's head; its body may still be on its way.
            QString text;
            QTRY_VERIFY2_WITH_TIMEOUT((text = PageText(frame)).contains(QLatin1String("IBM")) &&
                                          text.contains(QLatin1String("MSFT")),
                                      qPrintable(text), kPageTimeoutMs);
            QVERIFY(!text.contains(QLatin1String("INTC")));
        }
    }

    void chartPageLoadsEachSymbolsImage()
    {
        CMainFrame* frame = Start({"tech", "Basic", "tech=IBM+MSFT+INTC"});
        QVERIFY(Quote(frame, {"IBM", "MSFT"}, QStringLiteral("Chart")));
        QCOMPARE(WaitForQuotesPage(frame, QStringLiteral("IBM+MSFT")), QStringLiteral("1y"));
        // Whichever browser shows the page asks the service for each symbol's chart.
        QTRY_VERIFY_WITH_TIMEOUT(ServiceRequests().contains(QLatin1String("GET /chart?s=IBM")) &&
                                     ServiceRequests().contains(QLatin1String("GET /chart?s=MSFT")),
                                 kPageTimeoutMs);
#ifdef ORVEX_HAVE_WEBENGINE
        if (CWebBrowser2* browser = frame->view()->host().GetBrowser2()) {
            // The engine has read both images as the pictures they are, at their size.
            QString drawn;
            QTRY_VERIFY2_WITH_TIMEOUT(
                (drawn = EngineValue(browser, QStringLiteral("Array.from(document.images).filter(i => i.complete && "
                                                             "i.naturalWidth === 300).length + '/' + "
                                                             "document.images.length"))) == QLatin1String("2/2"),
                qPrintable(drawn), kPageTimeoutMs);
        }
#endif
    }

    void historyOverwritesInPlace()
    {
        CMainFrame* frame = Start({"t", "Basic", "t=A+B+C+D+E"});
        // Before any quote, Previous and Next do nothing.
        QVERIFY(TriggerCommand(frame, ID_QUOTE_PREVIOUS));
        QVERIFY(TriggerCommand(frame, ID_QUOTE_NEXT));
        QCOMPARE(frame->quoteHistory().historyPos(), -1);

        for (const QString symbol : {"A", "B", "C", "D"}) {
            QVERIFY(Quote(frame, {symbol}, QStringLiteral("Basic")));
            QCOMPARE(WaitForQuotesPage(frame, symbol), QStringLiteral("f"));
        }
        QCOMPARE(frame->quoteHistory().historyPos(), 3);
        for (const QString shown : {"C", "B", "A"}) {
            QVERIFY(TriggerCommand(frame, ID_QUOTE_PREVIOUS));
            QCOMPARE(WaitForQuotesPage(frame, shown), QStringLiteral("f"));
        }
        QVERIFY(TriggerCommand(frame, ID_QUOTE_PREVIOUS)); // at the start: nothing
        QCOMPARE(frame->quoteHistory().historyPos(), 0);

        QVERIFY(Quote(frame, {"E"}, QStringLiteral("Basic")));
        QCOMPARE(HistoryLines(frame), (QStringList{"A:Basic", "E:Basic", "C:Basic", "D:Basic"}));
        QCOMPARE(frame->quoteHistory().historyPos(), 1);
        for (const QString shown : {"C", "D"}) {
            QVERIFY(TriggerCommand(frame, ID_QUOTE_NEXT));
            QCOMPARE(WaitForQuotesPage(frame, shown), QStringLiteral("f"));
        }
        QVERIFY(TriggerCommand(frame, ID_QUOTE_NEXT)); // at the end: nothing
        QCOMPARE(frame->quoteHistory().historyPos(), 3);

        // The same tickers twice are two records.
        QVERIFY(Quote(frame, {"D"}, QStringLiteral("Basic")));
        QCOMPARE(frame->quoteHistory().quoteHistory().size(), std::size_t(5));
    }

    void historyStepKeepsItsFormat()
    {
        CMainFrame* frame = Start({"t", "Basic", "t=A+B"});
        QVERIFY(Quote(frame, {"A"}, QStringLiteral("Basic")));
        QCOMPARE(WaitForQuotesPage(frame, QStringLiteral("A")), QStringLiteral("f"));
        QVERIFY(Quote(frame, {"B"}, QStringLiteral("Detail")));
        QCOMPARE(WaitForQuotesPage(frame, QStringLiteral("B")), QStringLiteral("t"));

        ChooseFormat(frame, QStringLiteral("Chart"));
        QVERIFY(TriggerCommand(frame, ID_QUOTE_PREVIOUS));
        QCOMPARE(WaitForQuotesPage(frame, QStringLiteral("A")), QStringLiteral("f"));
        QCOMPARE(frame->formatSelector()->currentText(), QStringLiteral("Chart"));
        QCOMPARE(StoredFormat(m_session->app()), QStringLiteral("Detail"));
    }

    void atMostThousandSelectedLinesAreRequested()
    {
        QStringList symbols;
        for (int i = 0; i < 1200; ++i)
            symbols.append(QStringLiteral("S%1").arg(i, 4, 10, QLatin1Char('0')));
        CMainFrame* frame = Start({"many", "Basic", QStringLiteral("many=") + symbols.join(QLatin1Char('+'))});
        QCOMPARE(SymbolLines(frame).size(), 1200);
        frame->profileBar()->symbolList()->selectAll();
        QVERIFY(TriggerCommand(frame, ID_QUOTE));
        QCOMPARE(SymbolsOf(frame->quoteHistory().quoteHistory().at(0)), symbols.first(1000));
        // Regression: the rest was left out without a word.
        QCOMPARE(frame->mainStatusBar()->currentMessage(),
                 QStringLiteral("Quoted the first 1000 of 1200 selected symbols"));
        // The bundled service takes the address of 1000 symbols.
        QCOMPARE(WaitForQuotesPage(frame, symbols.first(1000).join(QLatin1Char('+'))), QStringLiteral("f"));
    }

    // Regression: Quote all on 2,000 symbols composed an address the bundled service refused with
    // "414 - No such page here."; it asks for the first 1000, as Quote does, and says so.
    void quoteAllOfTwoThousandSymbolsIsAnswered()
    {
        QStringList symbols;
        for (int i = 0; i < 2000; ++i)
            symbols.append(QStringLiteral("Q%1").arg(i, 4, 10, QLatin1Char('0')));
        CMainFrame* frame = Start({"many", "Basic", QStringLiteral("many=") + symbols.join(QLatin1Char('+'))});
        QVERIFY(TriggerCommand(frame, ID_QUOTE_ALL));
        QCOMPARE(frame->mainStatusBar()->currentMessage(), QStringLiteral("Quoted the first 1000 of 2000 symbols"));
        QCOMPARE(SymbolsOf(frame->quoteHistory().quoteHistory().at(0)), symbols.first(1000));
        QCOMPARE(WaitForQuotesPage(frame, symbols.first(1000).join(QLatin1Char('+'))), QStringLiteral("f"));
        QTRY_VERIFY_WITH_TIMEOUT(frame->view()->host().title().startsWith(QLatin1String("Yahoo! Finance")),
                                 kPageTimeoutMs);
    }

    void quoteAllTakesTheListInItsOrder()
    {
        CMainFrame* frame = Start({"tech", "Basic", "empty=", "tech=MSFT+IBM+AAPL"});
        ChooseFormat(frame, QStringLiteral("Rsrch"));
        QVERIFY(TriggerCommand(frame, ID_QUOTE_ALL));
        QCOMPARE(HistoryLines(frame), QStringList{QStringLiteral("AAPL IBM MSFT:Rsrch")});
        QCOMPARE(WaitForQuotesPage(frame, QStringLiteral("AAPL+IBM+MSFT")), QStringLiteral("r"));

        // A profile without tickers still makes (and records) a request.
        ChooseProfile(frame, QStringLiteral("empty"));
        QVERIFY(TriggerCommand(frame, ID_QUOTE_ALL));
        QCOMPARE(HistoryLines(frame), (QStringList{"AAPL IBM MSFT:Rsrch", ":Rsrch"}));

        dialogs().Queue(TypeEntry(QStringLiteral("empty")));
        QVERIFY(TriggerCommand(frame, ID_PROFILE_DELETE));
        dialogs().Queue(TypeEntry(QStringLiteral("tech")));
        dialogs().Queue(AnswerYes());
        QVERIFY(TriggerCommand(frame, ID_PROFILE_DELETE));
        dialogs().seen.clear();
        QVERIFY(TriggerCommand(frame, ID_QUOTE_ALL));
        QCOMPARE(Messages(dialogs()), QStringList{QStringLiteral("No profile selected")});
        QCOMPARE(frame->quoteHistory().quoteHistory().size(), std::size_t(2));
    }

    void nothingSelectedAsksNothing()
    {
        CMainFrame* frame = Start({"tech", "Basic", "tech=IBM"});
        ChooseFormat(frame, QStringLiteral("Chart"));
        QVERIFY(TriggerCommand(frame, ID_QUOTE));
        QVERIFY(TriggerCommand(frame, ID_QUOTE_WATCH));
        QCOMPARE(Messages(dialogs()), (QStringList{"No tickers selected", "No tickers selected"}));
        QVERIFY(frame->quoteHistory().quoteHistory().empty());
        QVERIFY(WatchWindows().isEmpty());
        QCOMPARE(StoredFormat(m_session->app()), QStringLiteral("Basic"));
    }

    void formatIsSavedWhenTheWindowCloses()
    {
        CMainFrame* first = Start({"tech", "Basic", "tech=IBM"});
        QVERIFY(TriggerCommand(first, ID_FILE_NEW_WINDOW));
        CMainFrame* second = m_session->app().frames().last();
        QVERIFY(Quote(second, {"IBM"}, QStringLiteral("Chart")));
        QCOMPARE(ReadProfilesFile(m_session->home()).value(1), QStringLiteral("Basic"));
        second->close();
        QTRY_COMPARE(m_session->app().frames().size(), 1);
        QCOMPARE(ReadProfilesFile(m_session->home()).value(1), QStringLiteral("Chart"));

        QVERIFY(TriggerCommand(first, ID_FILE_NEW_WINDOW));
        QCOMPARE(m_session->app().frames().last()->formatSelector()->currentText(), QStringLiteral("Chart"));
        // The first window's selector keeps what it shows.
        QCOMPARE(first->formatSelector()->currentText(), QStringLiteral("Basic"));
    }

    void watchOpensAWindowOfItsOwn()
    {
        CMainFrame* first = Start({"tech", "Basic", "tech=IBM+MSFT+INTC"});
        QVERIFY(TriggerCommand(first, ID_FILE_NEW_WINDOW));
        CMainFrame* second = m_session->app().frames().last();
        SelectSymbols(second, {"INTC", "MSFT"});
        ChooseFormat(second, QStringLiteral("Fndmtl"));
        QVERIFY(TriggerCommand(second, ID_QUOTE_WATCH));
        QTRY_COMPARE(WatchWindows().size(), 1);
        CWatchDlg* watch = WatchWindows().first();
        QCOMPARE(watch->parent(), nullptr);
        QCOMPARE(SymbolsOf(watch->selection()), (QStringList{"INTC", "MSFT"}));
        QCOMPARE(watch->selection().format, std::string("Fndmtl"));
        QCOMPARE(StoredFormat(m_session->app()), QStringLiteral("Fndmtl"));
        QVERIFY(second->quoteHistory().quoteHistory().empty());

        // Each Watch opens another window; closing the main window leaves them running.
        QVERIFY(TriggerCommand(second, ID_QUOTE_WATCH));
        QTRY_COMPARE(WatchWindows().size(), 2);
        second->close();
        QTRY_COMPARE(m_session->app().frames().size(), 1);
        QTest::qWait(100);
        QCOMPARE(WatchWindows().size(), 2);
    }
};

int main(int argc, char** argv)
{
    return RunAppTests<QuoteCommandsTest>(argc, argv);
}

#include "QuoteCommandsTest.moc"

using namespace orvex;
using namespace orvex::gui;
