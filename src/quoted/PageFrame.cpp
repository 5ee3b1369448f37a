#include "PageFrame.h"

#include "quotes/HtmlEscaping.h"

namespace orvex::quoted {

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

} // namespace orvex::quoted
