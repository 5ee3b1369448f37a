#pragma once

#include <string>
#include <string_view>

// A text for an HTML page or attribute: "&", "<", ">", '"' and "'" as character references, so that
// whatever a request carried can never add markup to an answer.
std::string HtmlEscape(std::string_view text);

// The start of a page with the given (unescaped) title, up to and including "<BODY>".
std::string PageStart(std::string_view title);

// The end of a page.
std::string PageEnd();
