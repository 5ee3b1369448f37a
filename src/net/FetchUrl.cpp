#include "FetchUrl.h"

#include "BodyFile.h"
#include "CurlExchange.h"
#include "FetchAddress.h"
#include "HeaderText.h"

#include <cstdio>
#include <string>

namespace orvex {

namespace {

constexpr const char* kAgent = "Corvane - Vantrel LLC";
constexpr const char* kRequestHeaders = "Accept: text/*\r\nUser-Agent: Corvane1.2\r\n";

// One whole line on stderr in one write, so that lines of fetches on other threads do not mix within it.
void Diagnose(const std::string& line)
{
    const std::string text = line.ends_with('\n') ? line : line + "\n";
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}

int BadAddress()
{
    Diagnose("Error: can only use URLs beginning with http://");
    return kFetchBadAddressOrDenied;
}

int ClientError(const CurlExchange& exchange, CURLcode code)
{
    Diagnose("Error: (" + std::to_string(static_cast<int>(code)) + ") " + exchange.errorText(code));
    return kFetchFailed;
}

bool IsRedirect(long status)
{
    return status == 301 || status == 302 || status == 303;
}

// What every request carries: the agent, and no answer from a cache. libcurl's own Expect header is
// taken away, so that a long form body goes at once as it always did.
HeaderText BaseHeaders()
{
    HeaderText headers;
    headers.add(std::string("User-Agent: ") + kAgent + "\r\nCache-Control: no-cache\r\nPragma: no-cache\r\n");
    headers.suppress("Expect");
    return headers;
}

// The answer is taken: its status line, then the body file completed (an empty body still makes the file).
int Accepted(const CurlExchange& exchange, BodyFile& body, CURLcode code)
{
    Diagnose("Status Code is " + std::to_string(exchange.status()));
    if (body.failed()) {
        Diagnose("Error: " + body.error());
        return kFetchFailed;
    }
    if (code != CURLE_OK) {
        return ClientError(exchange, code);
    }
    if (!body.open() || !body.close()) {
        Diagnose("Error: " + body.error());
        return kFetchFailed;
    }
    return kFetchOk;
}

// The one redirect that is followed: a new connection, the request header text added for GET too, and
// only a 200 answer taken.
int FollowRedirect(const CurlExchange& first, const std::string& from, const std::string* postBody,
                   const FetchOptions& options, BodyFile& body)
{
    const std::optional<std::string> location = FindLocation(first.rawHeaders());
    if (!location) {
        Diagnose("Error: Site redirects with no new location");
        return kFetchFailed;
    }
    const std::optional<std::string> resolved = ResolveLocation(from, *location);
    const std::optional<FetchAddress> address = resolved ? ParseFetchAddress(*resolved) : std::nullopt;
    if (!address) {
        return BadAddress();
    }

    HeaderText headers = BaseHeaders();
    headers.addIfNew(kRequestHeaders);
    if (postBody != nullptr) {
        // The repeated form goes with the request header text alone, without the content header text.
        headers.suppress("Content-Type");
    }
    CurlExchange exchange(options, body);
    if (!exchange.ready()) {
        return ClientError(exchange, CURLE_FAILED_INIT);
    }
    const CURLcode code =
        exchange.send(address->url, headers, postBody, std::nullopt, [](long status) { return status == 200; });
    const long status = exchange.status();
    if (status != 0 && status != 200) {
        Diagnose("Error: Got status code " + std::to_string(status));
        return kFetchFailed;
    }
    if (status == 0) {
        return ClientError(exchange, code);
    }
    return Accepted(exchange, body, code);
}

} // namespace

int FetchUrl(const std::string& url, const std::string& postData, const std::string& outputPath,
             const FetchOptions& options)
{
    const std::optional<FetchAddress> address = ParseFetchAddress(url);
    if (!address) {
        return BadAddress();
    }
    const std::string* postBody = postData.empty() ? nullptr : &postData;

    HeaderText headers = BaseHeaders();
    if (postBody != nullptr) {
        headers.addIfNew(kRequestHeaders);
        headers.add("Content-type: text/plain\r\nContent-legnth: " + std::to_string(postData.size()) + "\r\n");
    } else {
        headers.suppress("Accept");
    }

    BodyFile body(outputPath);
    CurlExchange exchange(options, body);
    if (!exchange.ready()) {
        return ClientError(exchange, CURLE_FAILED_INIT);
    }
    // A challenge or a redirect is not the answer: its body is dropped, the output file left as it was.
    CURLcode code = exchange.send(address->url, headers, postBody, std::nullopt,
                                  [](long status) { return status != 401 && !IsRedirect(status); });
    if (exchange.status() == 0) {
        return ClientError(exchange, code);
    }

    if (exchange.status() == 401) {
        std::optional<FetchCredentials> credentials;
        if (options.credentials) {
            credentials = options.credentials(url);
        }
        if (!credentials) {
            Diagnose("Access denied: Invalid password\n");
            return kFetchBadAddressOrDenied;
        }
        code = exchange.send(address->url, headers, postBody, credentials,
                             [](long status) { return !IsRedirect(status); });
        if (exchange.status() == 0) {
            return ClientError(exchange, code);
        }
    }

    if (IsRedirect(exchange.status())) {
        return FollowRedirect(exchange, address->url, postBody, options, body);
    }
    return Accepted(exchange, body, code);
}

} // namespace orvex
