#include "ServiceTesting.h"

#include <cstdlib>

namespace {

std::string CellText(const std::string& html)
{
    std::string text;
    bool inTag = false;
    for (const char c : html) {
        if (c == '<') {
            inTag = true;
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag) {
            text += c;
        }
    }
    for (std::size_t at; (at = text.find("&nbsp;")) != std::string::npos;) {
        text.erase(at, 6);
    }
    return text;
}

} // namespace

std::vector<std::vector<std::string>> TableRows(const std::string& page)
{
    std::vector<std::vector<std::string>> rows;
    for (std::size_t row = page.find("<TR"); row != std::string::npos;) {
        const std::size_t end = page.find("</TR>", row);
        const std::string html = page.substr(row, end - row);
        std::vector<std::string> cells;
        for (std::size_t cell = html.find("<TD"); cell != std::string::npos;) {
            const std::size_t close = html.find("</TD>", cell);
            cells.push_back(CellText(html.substr(cell, close - cell)));
            cell = html.find("<TD", close);
        }
        rows.push_back(cells);
        row = page.find("<TR", end);
    }
    return rows;
}

double CellPrice(const std::string& whole, const std::string& fraction)
{
    double value = std::strtod(whole.c_str(), nullptr);
    const std::size_t slash = fraction.find('/');
    if (slash != std::string::npos) {
        value += std::strtod(fraction.substr(0, slash).c_str(), nullptr) /
                 std::strtod(fraction.substr(slash + 1).c_str(), nullptr);
    }
    return value;
}

httplib::Client ServiceClient(int port)
{
    httplib::Client client("127.0.0.1", port);
    client.set_url_encode(false);
    client.set_read_timeout(5, 0);
    return client;
}

int StatusOf(httplib::Client& client, const std::string& target)
{
    const httplib::Result res = client.Get(target);
    return res ? res->status : 0;
}
