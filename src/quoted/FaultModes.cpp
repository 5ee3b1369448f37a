#include "FaultModes.h"

#include "FormText.h"
#include "PageFrame.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <thread>

namespace orvex::quoted {

namespace {

// The longest a slow or stalled answer keeps a server thread; the tests' timeouts are far shorter.
constexpr int kLongestWaitMs = 10 * 60 * 1000;

std::optional<int> Number(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::string Base64(std::string_view text)
{
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 3) {
        std::uint32_t group = static_cast<unsigned char>(text[i]) << 16;
        if (i + 1 < text.size()) {
            group |= static_cast<unsigned char>(text[i + 1]) << 8;
        }
        if (i + 2 < text.size()) {
            group |= static_cast<unsigned char>(text[i + 2]);
        }
        out += kDigits[(group >> 18) & 63];
        out += kDigits[(group >> 12) & 63];
        out += i + 1 < text.size() ? kDigits[(group >> 6) & 63] : '=';
        out += i + 2 < text.size() ? kDigits[group & 63] : '=';
    }
    return out;
}

void ErrorPage(httplib::Response& res, int status, const std::string& title)
{
    res.status = status;
    res.set_content(PageStart(title) + "<P>orvex-quoted answered " + std::to_string(status) + " on purpose.</P>\n" +
                        PageEnd(),
                    "text/html");
}

void Stall(httplib::Response& res)
{
    res.set_chunked_content_provider("text/html", [](std::size_t, httplib::DataSink& sink) {
        const std::string start = "<HTML><BODY>The start of an answer that never ends";
        sink.write(start.data(), start.size());
        for (int waited = 0; waited < kLongestWaitMs && sink.is_writable(); waited += 100) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false; // drop the connection rather than finish the answer
    });
}

} // namespace

std::optional<FaultMode> ParseFaultMode(std::string_view text)
{
    using Kind = FaultMode::Kind;
    if (text == "stall") {
        return FaultMode{Kind::Stall, 0};
    }
    if (text == "auth") {
        return FaultMode{Kind::Auth, 401};
    }
    if (text == "404" || text == "500") {
        return FaultMode{Kind::Status, *Number(text)};
    }
    if (text.starts_with("slow/")) {
        const std::optional<int> ms = Number(text.substr(5));
        if (ms && *ms >= 0) {
            return FaultMode{Kind::Slow, std::min(*ms, kLongestWaitMs)};
        }
        return std::nullopt;
    }
    if (text == "redirect/301" || text == "redirect/302" || text == "redirect/303") {
        return FaultMode{Kind::Redirect, *Number(text.substr(9))};
    }
    return std::nullopt;
}

std::string FaultModesHelp()
{
    return "fault modes (for one request as /fault/MODE, for every quote and page request as --fault MODE):\n"
           "  slow/MS          wait MS milliseconds, then answer as usual\n"
           "  stall            send the headers and the start of a body, then nothing more\n"
           "  404, 500         answer with that status and an HTML body\n"
           "  redirect/301     answer 301 (also redirect/302, redirect/303) with \"Location: \" set to the\n"
           "                   request's to=URL parameter; without it, with no Location header\n"
           "  auth             answer 401 with Basic authentication (realm \"orvex-quoted\") unless the\n"
           "                   request carries --auth-user and --auth-password\n"
           "other test routes:\n"
           "  /echo            any method: the request line, headers and body as received, as text\n";
}

bool ApplyFault(const FaultMode& mode, const AuthAccount& account, const httplib::Request& req, httplib::Response& res)
{
    switch (mode.kind) {
    case FaultMode::Kind::Slow:
        std::this_thread::sleep_for(std::chrono::milliseconds(mode.value));
        return false;
    case FaultMode::Kind::Stall:
        Stall(res);
        return true;
    case FaultMode::Kind::Status:
        ErrorPage(res, mode.value, mode.value == 404 ? "Not Found" : "Internal Server Error");
        return true;
    case FaultMode::Kind::Redirect: {
        const std::map<std::string, std::string> params = ParseFormText(QueryOf(req.target));
        const auto to = params.find("to");
        ErrorPage(res, mode.value, "Moved");
        if (to != params.end()) {
            res.set_header("Location", to->second);
        }
        return true;
    }
    case FaultMode::Kind::Auth:
        if (req.get_header_value("Authorization") == "Basic " + Base64(account.user + ":" + account.password)) {
            return false;
        }
        ErrorPage(res, 401, "Authorization Required");
        res.set_header("WWW-Authenticate", "Basic realm=\"orvex-quoted\"");
        return true;
    }
    return false;
}

} // namespace orvex::quoted
