// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BoundedServer.h"

#include "SocketAddress.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/socket.h>

namespace orvex::quoted {

namespace {

// Waits for the socket to be ready for the events; false on a timeout or an error.
bool WaitFor(int fd, short events, std::chrono::microseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now() + std::chrono::microseconds(999));
        pollfd watch{fd, events, 0};
        const int ready = poll(&watch, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        return ready > 0 && (watch.revents & (events | POLLHUP | POLLERR)) != 0;
    }
}

// A connection's socket as the library's stream, starting with what the gate read ahead and reading
// ahead into a buffer of its own; what is left unread goes back to the gate with the connection.
class ConnectionStream final : public httplib::Stream
{
public:
    ConnectionStream(int fd, std::string readAhead, std::chrono::microseconds readTimeout,
                     std::chrono::microseconds writeTimeout, std::chrono::steady_clock::time_point readDeadline)
        : m_fd(fd), m_readTimeout(readTimeout), m_writeTimeout(writeTimeout), m_readDeadline(readDeadline),
          m_buffer(std::move(readAhead))
    {}

    // Nothing more is read past the deadline, however steadily the bytes come.
    bool is_readable() const override
    {
        if (m_offset < m_buffer.size()) {
            return true;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(m_readDeadline - std::chrono::steady_clock::now());
        return left.count() > 0 && WaitFor(m_fd, POLLIN, std::min(m_readTimeout, left));
    }

    bool is_writable() const override
    {
        if (!WaitFor(m_fd, POLLOUT, m_writeTimeout)) {
            return false;
        }
        // As the library's own stream: a client that has closed its end takes no answer.
        pollfd watch{m_fd, POLLIN, 0};
        if (poll(&watch, 1, 0) <= 0) {
            return true;
        }
        char byte = 0;
        return recv(m_fd, &byte, 1, MSG_PEEK) > 0;
    }

    ssize_t read(char* ptr, size_t size) override
    {
        if (m_offset == m_buffer.size()) {
            if (!is_readable()) {
                return -1;
            }
            m_buffer.resize(kReadAheadBytes);
            ssize_t got = -1;
            do {
                got = recv(m_fd, m_buffer.data(), m_buffer.size(), 0);
            } while (got < 0 && errno == EINTR);
            m_buffer.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
            m_offset = 0;
            if (got <= 0) {
                return got;
            }
        }
        const std::size_t taken = std::min(size, m_buffer.size() - m_offset);
        std::copy_n(m_buffer.data() + m_offset, taken, ptr);
        m_offset += taken;
        return static_cast<ssize_t>(taken);
    }

    ssize_t write(const char* ptr, size_t size) override
    {
        if (!is_writable()) {
            return -1;
        }
        ssize_t sent = -1;
        do {
            sent = send(m_fd, ptr, size, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { SocketAddress(m_fd, true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { SocketAddress(m_fd, false, ip, port); }
    socket_t socket() const override { return m_fd; }

    // The bytes read ahead and not yet taken by the library: the start of the next request.
    std::string Unread() const { return m_buffer.substr(m_offset); }

private:
    static constexpr std::size_t kReadAheadBytes = 4096;

    const int m_fd;
    const std::chrono::microseconds m_readTimeout;
    const std::chrono::microseconds m_writeTimeout;
    const std::chrono::steady_clock::time_point m_readDeadline;
    std::string m_buffer;
    std::size_t m_offset = 0;
};

// Runs each connection's task at once on the library's accept loop: the task only hands the
// connection to the gate.
class AtOnce final : public httplib::TaskQueue
{
public:
    void enqueue(std::function<void()> fn) override { fn(); }
    void shutdown() override {}
};

std::chrono::microseconds Timeout(time_t seconds, time_t microseconds)
{
    return std::chrono::seconds(seconds) + std::chrono::microseconds(microseconds);
}

} // namespace

BoundedServer::BoundedServer(const ServerLimits& limits) : m_limits(limits)
{
    new_task_queue = [] { return new AtOnce; };
    m_gate = std::make_unique<ConnectionGate>(m_limits, AllowConnections(m_limits),
                                              [this](HeldConnection& connection) { return ServeRequest(connection); });
}

bool BoundedServer::process_and_close_socket(socket_t sock)
{
    m_gate->Admit(sock, keep_alive_max_count_);
    return true;
}

bool BoundedServer::ServeRequest(HeldConnection& connection)
{
    if (svr_sock_ == INVALID_SOCKET) {
        return false; // the server stops
    }
    ConnectionStream stream(connection.fd, std::move(connection.read), Timeout(read_timeout_sec_, read_timeout_usec_),
                            Timeout(write_timeout_sec_, write_timeout_usec_),
                            std::chrono::steady_clock::now() + m_limits.bodyTimeout);
    bool closed = false;
    const bool served = process_request(stream, connection.requestsLeft <= 1, closed, nullptr);
    connection.read = stream.Unread();
    --connection.requestsLeft;
    return served && !closed && connection.requestsLeft > 0 && svr_sock_ != INVALID_SOCKET;
}

} // namespace orvex::quoted
