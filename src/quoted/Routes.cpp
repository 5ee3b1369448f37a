// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Routes.h"

#include "ChartImage.h"
#include "CsvAnswer.h"
#include "FormText.h"
#include "MakerPages.h"
#include "PageFrame.h"
#include "QuotesPage.h"
#include "RealtimePage.h"
#include "ServerLimits.h"
#include "TickerList.h"

#include "files/RegularFile.h"

#include <httplib.h>

#include <cstdint>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>

namespace orvex::quoted {

namespace {

constexpr const char* kHtml = "text/html";
constexpr std::size_t kRequestListPieceBytes = 64 * 1024;
constexpr const char* kPlainText = "text/plain; charset=utf-8";
// A search longer than this is no symbol or name being typed, and is not sent on.
constexpr std::size_t kMaxSearchBytes = 64;
constexpr std::uint64_t kTickerListMaxBytes = std::uint64_t{64} << 20;

std::vector<std::string> QuerySymbols(const httplib::Request& req, const char* name)
{
    return SplitSymbolList(RawFormValue(QueryOf(req.target), name), '+');
}

std::string QueryValue(const httplib::Request& req, const char* name)
{
    return PercentDecode(RawFormValue(QueryOf(req.target), name), true);
}

// The request as received, for the tests of the fetch: request line, headers, a blank line, the body.
std::string EchoText(const httplib::Request& req)
{
    std::string text = req.method + " " + req.target + " " + req.version + "\n";
    for (const auto& [name, value] : req.headers) {
        // The library files the peer's addresses among the headers; they were never sent.
        if (name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT") {
            continue;
        }
        text += name + ": " + value + "\n";
    }
    return text + "\n" + req.body;
}

// The source as the routes use it, watched for its provider's failures: a live source that answers only
// with stale quotes, or with none at all, is failing; one fresh quote ends that.
class WatchedSource final : public QuoteSource
{
public:
    explicit WatchedSource(QuoteSource& inner) : m_inner(inner), m_live(inner.title().starts_with("Live:")) {}

    std::vector<SourceQuote> quotes(const std::vector<std::string>& symbols) override
    {
        std::vector<SourceQuote> out = m_inner.quotes(symbols);
        if (!m_live || out.empty()) {
            return out;
        }
        bool fresh = false;
        std::string problem;
        for (const SourceQuote& quote : out) {
            if (quote.has() && !quote.stale) {
                fresh = true;
            } else if (problem.empty()) {
                problem = quote.problem;
            }
        }
        const std::lock_guard guard(m_lock);
        for (const SourceQuote& quote : out) {
            if (quote.has() && !quote.stale) {
                m_unquoted.erase(quote.symbol);
            } else {
                m_unquoted[quote.symbol] = quote.problem;
            }
        }
        // Bounded, so that the status stays short whatever symbols are asked for.
        while (m_unquoted.size() > kUnquotedKept) {
            m_unquoted.erase(m_unquoted.begin());
        }
        if (fresh) {
            m_failingSince = 0;
            m_problem.clear();
        } else {
            if (m_failingSince == 0) {
                m_failingSince = std::time(nullptr);
            }
            m_problem = problem;
        }
        return out;
    }
    std::string footnote() const override { return m_inner.footnote(); }
    std::string footnoteFor(const std::vector<SourceQuote>& quotes) const override
    {
        return m_inner.footnoteFor(quotes);
    }
    std::string title() const override { return m_inner.title(); }
    DailyHistory dailyBars(const std::string& symbol) override { return m_inner.dailyBars(symbol); }
    Fundamentals fundamentals(const std::string& symbol) override { return m_inner.fundamentals(symbol); }
    NameSearch searchNames(const std::string& typed) override { return m_inner.searchNames(typed); }
    std::string pageSource() const override { return m_inner.pageSource(); }

    // "source: TITLE", "failing-since: SECONDS" (0 while it does not fail) and "problem: WHY", a line
    // each, then "no-quote: SYMBOL: WHY" for each symbol whose last answer had no fresh quote, even while
    // the others' quotes show that the provider as a whole does not fail.
    std::string statusText() const
    {
        const std::lock_guard guard(m_lock);
        std::string text = "source: " + m_inner.title() + "\nfailing-since: " + std::to_string(m_failingSince) +
                           "\nproblem: " + OneLine(m_problem) + "\n";
        for (const auto& [symbol, problem] : m_unquoted) {
            text += "no-quote: " + OneLine(symbol) + ": " + OneLine(problem) + "\n";
        }
        return text + m_inner.providerStatus();
    }

private:
    static constexpr std::size_t kUnquotedKept = 32;

    static std::string OneLine(std::string text)
    {
        for (char& c : text) {
            if (c == '\n' || c == '\r') {
                c = ' ';
            }
        }
        return text;
    }

    QuoteSource& m_inner;
    const bool m_live;
    mutable std::mutex m_lock;
    std::time_t m_failingSince = 0;
    std::string m_problem;
    std::map<std::string, std::string> m_unquoted;
};

void AddQuoteRoutes(httplib::Server& server, QuoteSource& source)
{
    server.Get("/quotes", [&source](const httplib::Request& req, httplib::Response& res) {
        res.set_content(QuotesPage(source, QuerySymbols(req, "symbols"), QueryValue(req, "detailed")), kHtml);
    });
    // The chart page's images; "no chart" is an image too, so that the page shows the reason in its place.
    server.Get("/chart", [&source](const httplib::Request& req, httplib::Response& res) {
        const std::string symbol = QueryValue(req, "s");
        res.set_content(ChartSvg(symbol, source.dailyBars(symbol)), "image/svg+xml");
    });
    // "SYMBOL<TAB>NAME" lines of what q finds; a source that could not search says why with a 503.
    server.Get("/symbols", [&source](const httplib::Request& req, httplib::Response& res) {
        const std::string typed = QueryValue(req, "q");
        if (typed.empty() || typed.size() > kMaxSearchBytes) {
            res.set_content("", kPlainText);
            return;
        }
        const NameSearch search = source.searchNames(typed);
        if (!search.problem.empty()) {
            res.status = 503;
            res.set_content(search.problem + "\n", kPlainText);
            return;
        }
        res.set_content(SymbolNamesText(search.names), kPlainText);
    });
    server.Get("/d/quotes.csv", [&source](const httplib::Request& req, httplib::Response& res) {
        res.set_content(CsvAnswer(source, QuerySymbols(req, "s"), std::time(nullptr)), "text/csv");
    });
    // The form posts "qsymbol=A,B&getquote=Get+Quote", whatever content type it names. A browser
    // submitting the form page encodes the commas ("A%2CB"), so the value is decoded before it is split.
    const auto realtime = [&source](const std::string& form, httplib::Response& res) {
        const std::string symbols = PercentDecode(RawFormValue(form, "qsymbol"), true);
        res.set_content(RealtimePage(source, SplitList(symbols, ',')), kHtml);
    };
    server.Post("/cgi-bin/trading/datekonline.exe",
                [realtime](const httplib::Request& req, httplib::Response& res) { realtime(req.body, res); });
    server.Get("/cgi-bin/trading/datekonline.exe", [realtime](const httplib::Request& req, httplib::Response& res) {
        realtime(std::string(QueryOf(req.target)), res);
    });
}

void AddMakerRoutes(httplib::Server& server, const QuoteSource& source, const ServiceOptions& options)
{
    server.Get("/", [&source](const httplib::Request&, httplib::Response& res) {
        res.set_content(MakerHomePage(source.footnote()), kHtml);
    });
    server.Get("/products/", [&source](const httplib::Request&, httplib::Response& res) {
        res.set_content(ProductsPage(source.footnote()), kHtml);
    });
    server.Get("/products/corvane/find_tick.html", [&source](const httplib::Request& req, httplib::Response& res) {
        res.set_content(FindTickerPage(QueryValue(req, "q"), source.footnote()), kHtml);
    });
    server.Get("/products/corvane/all_ticks.txt", [&options](const httplib::Request&, httplib::Response& res) {
        if (options.tickerListFile.empty()) {
            res.set_content(TickerListText(), "text/plain");
            return;
        }
        // Read at each request, so that a test may change the list between two dumps; as the program's
        // files are read, so that a FIFO is not waited for.
        std::string text;
        if (!ReadRegularFile(options.tickerListFile, kTickerListMaxBytes, text)) {
            res.status = 404;
            return;
        }
        res.set_content(text, "text/plain");
    });
}

void AddTestRoutes(httplib::Server& server, const RequestLog& log, const ServiceOptions& options)
{
    // Sent a piece at a time as the client takes it: an answer built whole for each call, over a long
    // log of long targets, grew the service with every client that did not read it.
    server.Get("/requests", [&log](const httplib::Request&, httplib::Response& res) {
        const std::uint64_t end = log.End();
        const auto next = std::make_shared<std::uint64_t>(0);
        res.set_chunked_content_provider("text/plain", [&log, end, next](std::size_t, httplib::DataSink& sink) {
            std::string piece;
            *next = log.AppendText(*next, end, kRequestListPieceBytes, piece);
            if (!piece.empty() && !sink.write(piece.data(), piece.size())) {
                return false;
            }
            if (*next == end) {
                sink.done();
            }
            return true;
        });
    });
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(EchoText(req), "text/plain");
    };
    server.Get("/echo", echo);
    server.Post("/echo", echo);
    server.Put("/echo", echo);
    server.Delete("/echo", echo);

    const auto fault = [&options](const httplib::Request& req, httplib::Response& res) {
        const std::optional<FaultMode> mode = ParseFaultMode(req.matches[1].str());
        if (!mode) {
            res.status = 404;
            res.set_content(PageStart("Unknown fault mode") + "<PRE>" + HtmlEscape(FaultModesHelp()) + "</PRE>\n" +
                                PageEnd(),
                            kHtml);
            return;
        }
        if (!ApplyFault(*mode, options.account, req, res)) {
            res.set_content(mode->kind == FaultMode::Kind::Auth ? "Access granted\n" : "Answered after the wait\n",
                            "text/plain");
        }
    };
    server.Get("/fault/(.*)", fault);
    server.Post("/fault/(.*)", fault);
}

} // namespace

void AddRoutes(httplib::Server& server, QuoteSource& source, RequestLog& log, const ServiceOptions& options)
{
    // Held by the status route's handler, so it lives as long as the server and the quote routes with it.
    const auto watched = std::make_shared<WatchedSource>(source);
    AddQuoteRoutes(server, *watched);
    server.Get("/status", [watched](const httplib::Request&, httplib::Response& res) {
        res.set_content(watched->statusText(), "text/plain");
    });
    AddMakerRoutes(server, source, options);
    AddTestRoutes(server, log, options);

    // Recorded before the answer is made, so that a client that got its answer finds its request listed.
    server.set_pre_routing_handler([&log, &options](const httplib::Request& req, httplib::Response& res) {
        if (RefuseOversizedBody(req, res)) {
            return httplib::Server::HandlerResponse::Handled;
        }
        if (req.path == "/requests") {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        log.Record(req.method, req.target);
        if (!options.fault || req.path == "/echo" || req.path.starts_with("/fault/")) {
            return httplib::Server::HandlerResponse::Unhandled;
        }
        return ApplyFault(*options.fault, options.account, req, res) ? httplib::Server::HandlerResponse::Handled
                                                                     : httplib::Server::HandlerResponse::Unhandled;
    });
    // Whatever a handler throws, its text stays in the service: the library would put it in a header.
    server.set_exception_handler([](const httplib::Request&, httplib::Response& res, const std::exception_ptr&) {
        res.status = 500;
        res.set_content(PageStart("500") + "<P>The service could not make this page.</P>\n" + PageEnd(), kHtml);
    });
    // The library's own error answers have no body; a page says what happened.
    server.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (res.body.empty() && !res.has_header("Location")) {
            res.set_content(PageStart(std::to_string(res.status)) + "<P>No such page here.</P>\n" + PageEnd(), kHtml);
        }
    });
    if (options.verbose) {
        server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            static std::mutex lock;
            const std::lock_guard guard(lock);
            std::cerr << "orvex-quoted: " << req.method << ' ' << req.target << " -> " << res.status << '\n';
        });
    }
}

} // namespace orvex::quoted
