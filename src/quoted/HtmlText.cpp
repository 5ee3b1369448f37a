#include "HtmlText.h"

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

std::string PageStart(std::string_view title)
{
    return "<HTML>\n<HEAD><TITLE>" + HtmlEscape(title) + "</TITLE></HEAD>\n<BODY BGCOLOR=\"#FFFFFF\">\n<H2>" +
           HtmlEscape(title) + "</H2>\n";
}

std::string PageEnd()
{
    return "<P><FONT SIZE=-1>Quotes from orvex-quoted, the bundled local quote service. Prices are "
           "simulated.</FONT></P>\n</BODY>\n</HTML>\n";
}
