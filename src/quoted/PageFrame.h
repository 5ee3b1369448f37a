#pragma once

#include "quotes/HtmlEscaping.h" // HtmlEscape: whatever a request carried never adds markup to an answer

#include <string>
#include <string_view>

namespace orvex::quoted {

// The start of a page with the given (unescaped) title, up to and including "<BODY>".
std::string PageStart(std::string_view title);

// The end of a page.
std::string PageEnd();

} // namespace orvex::quoted
