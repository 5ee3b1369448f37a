#pragma once

#include "PriceWalk.h"
#include "RequestLog.h"
#include "ServiceOptions.h"

namespace httplib {
class Server;
} // namespace httplib

namespace orvex::quoted {

// Registers every route of the service on the server; every request is recorded in the log. The walk,
// the log and the options must outlive it.
void AddRoutes(httplib::Server& server, PriceWalk& walk, RequestLog& log, const ServiceOptions& options);

} // namespace orvex::quoted
