// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ServerLimits.h"

#include "SocketAddress.h"

#include <httplib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>

namespace orvex::quoted {

namespace {

// True when the socket's peer is the request's remote address and port.
bool PeerIs(int fd, const std::string& address, int port)
{
    std::string peerAddress;
    int peerPort = -1;
    return SocketAddress(fd, true, peerAddress, peerPort) && peerPort == port && peerAddress == address;
}

// The socket of the request's connection: the one whose peer sent the request. The library hands a
// handler no socket, and a connection's socket stays open while its handler runs.
int SocketOf(const httplib::Request& req)
{
    DIR* fds = opendir("/proc/self/fd");
    if (fds == nullptr) {
        return -1;
    }
    int found = -1;
    while (const dirent* entry = readdir(fds)) {
        const int fd = std::atoi(entry->d_name);
        if (fd > 2 && fd != dirfd(fds) && PeerIs(fd, req.remote_addr, req.remote_port)) {
            found = fd;
            break;
        }
    }
    closedir(fds);
    return found;
}

} // namespace

void ApplyServerLimits(httplib::Server& server, const ServerLimits& limits)
{
    server.set_read_timeout(limits.readTimeout);
    server.set_write_timeout(limits.writeTimeout);
    server.set_keep_alive_timeout(limits.keepAliveTimeout.count());
    server.set_keep_alive_max_count(limits.keepAliveMaxCount);
    server.set_payload_max_length(limits.payloadMaxBytes);
}

std::size_t AllowConnections(const ServerLimits& limits)
{
    // Files the service opens besides its connections: its listening socket, the providers' fetches,
    // the replayed journals and the key and ticker files.
    constexpr rlim_t kOtherFiles = 256;
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0) {
        return 0;
    }
    const rlim_t wanted = static_cast<rlim_t>(limits.maxConnections) + kOtherFiles;
    if (files.rlim_cur != RLIM_INFINITY && files.rlim_cur < wanted) {
        files.rlim_cur = files.rlim_max == RLIM_INFINITY ? wanted : std::min(files.rlim_max, wanted);
        (void)setrlimit(RLIMIT_NOFILE, &files);
        (void)getrlimit(RLIMIT_NOFILE, &files);
    }
    if (files.rlim_cur == RLIM_INFINITY || files.rlim_cur >= wanted) {
        return limits.maxConnections;
    }
    return files.rlim_cur > kOtherFiles ? static_cast<std::size_t>(files.rlim_cur - kOtherFiles) : 1;
}

bool RefuseOversizedBody(const httplib::Request& req, httplib::Response& res, const ServerLimits& limits)
{
    if (!req.has_header("Content-Length")) {
        return false;
    }
    const std::string text = req.get_header_value("Content-Length");
    std::uint64_t length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // A length too long to be a number is over any limit as well.
    const bool tooLong = error == std::errc::result_out_of_range ||
                         (error == std::errc() && end == text.data() + text.size() && length > limits.payloadMaxBytes);
    if (!tooLong) {
        return false;
    }
    res.status = 413;
    // The client is told not to send the rest; what it sends anyway ends the connection as a bad
    // request, or the keep-alive wait does.
    res.set_header("Connection", "close");
    return true;
}

void WidenListenQueue(int listeningSocket, const ServerLimits& limits)
{
    if (listeningSocket >= 0) {
        // listen() again on a listening socket only changes its queue's length.
        (void)listen(listeningSocket, limits.listenQueue);
    }
}

ClientWatch::ClientWatch(const httplib::Request& req) : m_socket(SocketOf(req)) {}

bool ClientWatch::Gone() const
{
    if (m_socket < 0) {
        return false;
    }
    pollfd watch{m_socket, POLLRDHUP, 0};
    return poll(&watch, 1, 0) > 0 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

} // namespace orvex::quoted
