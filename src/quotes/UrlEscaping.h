#pragma once

#include <string>
#include <string_view>

// A text for a URL's path or query: every byte but the unreserved characters percent-encoded, so a
// symbol can never add a parameter or end the address.
std::string UrlEscape(std::string_view text);

// A value of an application/x-www-form-urlencoded body: blanks as "+", every other byte but the
// unreserved characters percent-encoded.
std::string FormEscape(std::string_view text);

// A text for an HTML attribute value or element text: "&", "<", ">", '"' and "'" as character references.
std::string HtmlEscape(std::string_view text);

// An address for a double-quoted HTML attribute: the bytes that would end the attribute or open a tag
// percent-encoded, which leaves the addresses composed here (and their "&") as they are.
std::string AttributeUrl(std::string_view url);
