#include "UrlEscaping.h"

#include "files/PercentEncoding.h"

std::string UrlEscape(std::string_view text)
{
    return PercentEncode(text);
}

std::string FormEscape(std::string_view text)
{
    std::string out = PercentEncode(text, " ");
    for (char& c : out) {
        if (c == ' ') {
            c = '+';
        }
    }
    return out;
}

std::string HtmlEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}
