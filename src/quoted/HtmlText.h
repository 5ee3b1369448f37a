#pragma once

#include "quotes/UrlEscaping.h" // HtmlEscape: whatever a request carried never adds markup to an answer

#include <string>
#include <string_view>

// The start of a page with the given (unescaped) title, up to and including "<BODY>".
std::string PageStart(std::string_view title);

// The end of a page.
std::string PageEnd();
