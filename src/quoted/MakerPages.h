#pragma once

#include <string>

namespace orvex::quoted {

// The maker's home page, with links to the product pages.
std::string MakerHomePage();

// The product overview page ("/products/").
std::string ProductsPage();

// The symbol finder page ("/products/corvane/find_tick.html"): a search form and, when a search text
// is given, the listed symbols that begin with it (compared without regard to case).
std::string FindTickerPage(const std::string& search);

} // namespace orvex::quoted
