#pragma once

#include <httplib.h>

#include <string>
#include <vector>

// The texts of the cells of each table row of a page, tags removed and "&nbsp;" dropped, so that the
// service's pages can be checked without the program's own scanner.
std::vector<std::vector<std::string>> TableRows(const std::string& page);

// A price as a row writes it: a whole-number cell and a fraction cell ("27", "7/8"), or a decimal.
double CellPrice(const std::string& whole, const std::string& fraction);

// A client of the service on the port that sends targets exactly as written (the library would
// otherwise encode them again) and gives up after 5 s.
httplib::Client ServiceClient(int port);

// The status of a GET of the target; 0 when no answer came.
int StatusOf(httplib::Client& client, const std::string& target);
