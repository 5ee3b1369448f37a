#include "HtmlText.h"

#include "quotes/UrlEscaping.h"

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
