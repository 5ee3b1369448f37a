// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <chrono>
#include <cstddef>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace orvex::quoted {

// What keeps the service answering whatever a local process does: it is the default service of the
// program and the peer of every test.
struct ServerLimits
{
    // A request whose next bytes take longer than this to come is dropped; so is an answer the client
    // does not take for this long.
    std::chrono::seconds readTimeout{2};
    std::chrono::seconds writeTimeout{5};
    // How long a kept-alive connection waits for its next request, and how many requests it carries.
    std::chrono::seconds keepAliveTimeout{2};
    std::size_t keepAliveMaxCount = 100;
    // The longest request body taken; a longer one is answered 413 without being read.
    std::size_t payloadMaxBytes = std::size_t{16} << 20;
    // The longest header section taken, request line included; a longer one is answered 431 (414 when
    // the request line alone is longer) and its connection closed (see ConnectionGate).
    std::size_t headerMaxBytes = std::size_t{64} << 10;
    // The longest a request's header section takes to come whole from its first byte, however steadily
    // its bytes come; the connection is then closed.
    std::chrono::seconds headerTimeout{5};
    // The longest a request's body takes to come once a serving thread reads it (the gate reads short
    // ones), however steadily its bytes come; the connection is then closed.
    std::chrono::seconds bodyTimeout{30};
    // Requests served at once, each on a thread of its own; more wait for a free one. A connection holds
    // no thread while its next request's headers come, so slow and idle clients hold none.
    std::size_t maxServing = 256;
    // Connections open at once; past it, the one that has waited longest for its next request's headers
    // is closed. The service raises its limit of open files to hold them where the system allows.
    std::size_t maxConnections = 4096;
    // The bytes of unfinished requests held at once, over all connections; past it, the connection that
    // has waited longest for its headers is closed, so that many connections flooding headers at once
    // take no more memory than this.
    std::size_t heldMaxBytes = std::size_t{32} << 20;
    // Connections the system queues for the service before it takes them; the library asks for 5,
    // and beyond that a connection waits for the next retry of its handshake, a second or more.
    int listenQueue = 512;
};

// Sets the limits on the server.
void ApplyServerLimits(httplib::Server& server, const ServerLimits& limits = {});

// Raises the process's limit of open files so that it can hold the limits' connections, as far as the
// system allows; returns how many connections it can hold.
std::size_t AllowConnections(const ServerLimits& limits = {});

// Answers 413 to a request whose announced body is longer than the limit, before the library reads
// any of it (it would read and drop the whole body first, so the answer came only when the read timed
// out). False when the request is within the limit.
bool RefuseOversizedBody(const httplib::Request& req, httplib::Response& res, const ServerLimits& limits = {});

// Lengthens the queue of connections of the service's listening socket once it listens.
void WidenListenQueue(int listeningSocket, const ServerLimits& limits = {});

// Watches the connection of a request while its handler runs: a slow answer stops waiting for a
// client that left.
class ClientWatch
{
public:
    explicit ClientWatch(const httplib::Request& req);
    // True once the client has closed its side of the connection.
    bool Gone() const;

private:
    int m_socket = -1; // -1: not found, taken as a client still there
};

} // namespace orvex::quoted
