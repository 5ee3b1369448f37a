// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ConnectionGate.h"
#include "ServerLimits.h"

#include <httplib.h>

#include <memory>

namespace orvex::quoted {

// The HTTP library's server, with its connections held by a gate of ours between their requests. The
// library (0.11, built into the system's shared library) gives each accepted connection a thread until
// it closes, and bounds neither the number of header lines, nor the time their section takes, nor the
// connections it takes: endless header lines grew the service without end, and slow or idle clients held
// every thread while the program's own requests waited. Here a connection reaches the library only
// with its next request's header section whole, within the limits, and one request at a time.
class BoundedServer final : public httplib::Server
{
public:
    explicit BoundedServer(const ServerLimits& limits = {});

private:
    // Called by the library's accept loop, at once (see the constructor): the gate takes the connection.
    bool process_and_close_socket(socket_t sock) override;

    // One request of a connection, its header section read ahead by the gate; true to keep the
    // connection for the next one.
    bool ServeRequest(HeldConnection& connection);

    ServerLimits m_limits;
    std::unique_ptr<ConnectionGate> m_gate;
};

} // namespace orvex::quoted
