#pragma once

#include "PriceWalk.h"
#include "ServiceOptions.h"

namespace httplib {
class Server;
} // namespace httplib

namespace orvex::quoted {

// Registers every route of the service on the server. The walk and the options must outlive it.
void AddRoutes(httplib::Server& server, PriceWalk& walk, const ServiceOptions& options);

} // namespace orvex::quoted
