#pragma once

#include "PriceWalk.h"

#include <ctime>
#include <string>
#include <vector>

namespace orvex::quoted {

// The delayed-quote CSV answer for the fields "sl1d1t1c1ohgv": one line per symbol, in order, with the
// symbol, last, date, time, change, open, high, low and volume; texts in double quotes, CR LF line ends.
std::string CsvAnswer(PriceWalk& walk, const std::vector<std::string>& symbols, std::time_t now);

} // namespace orvex::quoted
