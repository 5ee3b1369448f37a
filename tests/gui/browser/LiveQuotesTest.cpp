// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The bundled service over a list of live providers, each a loopback stand-in, shown by each browser
// control: a symbol the first provider refuses is quoted by the next and the footer names both; the
// Chart format's image, drawn by the service from a year of daily bars, is shown.

#include "AnswerStandIn.h"
#include "BrowserTestKit.h"
#include "BrowserTests.h"

#include "browser/CWebBrowser.h"
#include "browser/PageTextView.h"

#include <QImage>
#include <QTest>
#include <QTextDocument>

#ifdef ORVEX_HAVE_WEBENGINE
#include "browser/CWebBrowser2.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#endif

#include <cstdlib>
#include <memory>

namespace {

constexpr char kKey[] = "br0wserTestKeyOfTheFailoverPages";

} // namespace

class LiveQuotesTest : public QObject, private BrowserFixture
{
    Q_OBJECT

    AnswerStandIn m_finnhub;
    AnswerStandIn m_yahoo;
    std::unique_ptr<QuoteServiceProcess> m_live;

    QUrl liveUrl(const QString& pathAndQuery) const
    {
        return QUrl(QString::fromStdString(m_live->baseUrl()) + pathAndQuery);
    }

#ifdef ORVEX_HAVE_WEBENGINE
    // The page's script's answer, as text; empty when the page gave none in time.
    QString evaluate(const QString& script)
    {
        CWebBrowser2* current = host().GetBrowser2();
        if (current == nullptr)
            return {};
        QString text;
        bool done = false;
        current->view()->page()->runJavaScript(script, [&](const QVariant& result) {
            text = result.toString();
            done = true;
        });
        (void)QTest::qWaitFor([&] { return done; }, 10000);
        return text;
    }
#endif

private slots:
    void initTestCase()
    {
        qputenv("ORVEX_FINNHUB_KEY", kKey);
        // A free Finnhub key is refused a non-US symbol; Yahoo, asked then, quotes it.
        m_finnhub.set("VOD.L", FixtureAnswer("finnhub-no-access.json", 403));
        m_finnhub.set("AAPL", FixtureAnswer("finnhub-quote-aapl.json"));
        m_yahoo.set("VOD.L", FixtureAnswer("yahoo-chart.json"));
        m_yahoo.set("daily:AAPL", FixtureAnswer("yahoo-chart-1y.json"));
        m_live = std::make_unique<QuoteServiceProcess>(std::vector<std::string>{
            "--source", "finnhub,yahoo", "--provider-url", m_finnhub.base() + "," + m_yahoo.base()});
        QVERIFY2(m_live->start() != 0, m_live->error().c_str());
    }
    void cleanupTestCase()
    {
        m_live.reset();
        qunsetenv("ORVEX_FINNHUB_KEY");
    }
    void cleanup()
    {
        tearDown();
    }

    void failedOverQuotesAreShownWithBothProvidersNamed_data()
    {
        controls();
    }
    void failedOverQuotesAreShownWithBothProvidersNamed()
    {
        QFETCH(bool, older);
        QVERIFY(setUp(older, 800));
        load(liveUrl(QStringLiteral("/quotes?symbols=VOD.L+AAPL&detailed=f")));
        const QString text = shownText(host());
        QVERIFY2(text.contains(QStringLiteral("187.44")) && text.contains(QStringLiteral("135.87")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Live: Finnhub quote API; Yahoo Finance chart API for 1 symbol.")),
                 qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("No quote for")), qPrintable(text));
        QCOMPARE(m_yahoo.count("AAPL"), 0);
    }

    void chartOfTheServiceIsShown_data()
    {
        controls();
    }
    void chartOfTheServiceIsShown()
    {
        QFETCH(bool, older);
        QVERIFY(setUp(older, 800));
        load(liveUrl(QStringLiteral("/quotes?symbols=AAPL&detailed=1y")));
        const QString text = shownText(host());
        // Finnhub has no free history; Yahoo's year of bars gives the range beside the chart.
        QVERIFY2(text.contains(QStringLiteral("AAPL")) && !text.contains(QStringLiteral("No chart")), qPrintable(text));
        const QUrl chart = liveUrl(QStringLiteral("/chart?s=AAPL"));
        if (CWebBrowser* control = host().GetBrowser()) {
            QTextDocument* document = control->view()->document();
            QTRY_VERIFY_WITH_TIMEOUT(!document->resource(QTextDocument::ImageResource, chart).value<QImage>().isNull(),
                                     15000);
            const QImage image = document->resource(QTextDocument::ImageResource, chart).value<QImage>();
            QVERIFY(image.width() > 100 && image.height() > 50);
            return;
        }
#ifdef ORVEX_HAVE_WEBENGINE
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(QStringLiteral("String(document.images.length == 1 && "
                                                          "document.images[0].complete && "
                                                          "document.images[0].naturalWidth > 100)")),
                                  QStringLiteral("true"), 15000);
        QCOMPARE(evaluate(QStringLiteral("document.images[0].src")), chart.toString());
        QVERIFY(evaluate(QStringLiteral("document.images[0].alt")).startsWith(QStringLiteral("AAPL 1-year chart")));
#else
        QFAIL("no control shows the page");
#endif
    }

private:
    static void controls()
    {
        QTest::addColumn<bool>("older");
#ifdef ORVEX_HAVE_WEBENGINE
        QTest::newRow("current control") << false;
#endif
        QTest::newRow("older control") << true;
    }
};

QObject* makeLiveQuotesTest()
{
    return new LiveQuotesTest;
}

#include "LiveQuotesTest.moc"
