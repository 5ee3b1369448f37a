// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ConnectionGate.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvex::quoted {

namespace {

// How often the gate looks for connections past their time.
constexpr int kSweepMs = 100;

void SetBlocking(int fd, bool blocking)
{
    const int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) {
        (void)fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK));
    }
}

void CloseSocket(int fd)
{
    shutdown(fd, SHUT_RDWR);
    close(fd);
}

} // namespace

ConnectionGate::ConnectionGate(const ServerLimits& limits, std::size_t maxOpen, Serve serve)
    : m_limits(limits), m_maxOpen(maxOpen), m_serve(std::move(serve)), m_epoll(epoll_create1(EPOLL_CLOEXEC)),
      m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = m_wake;
    (void)epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wake, &event);
    m_thread = std::thread([this] { Run(); });
}

ConnectionGate::~ConnectionGate()
{
    m_stopping = true;
    const std::uint64_t one = 1;
    (void)write(m_wake, &one, sizeof one);
    m_thread.join();
    for (const auto& [fd, waiting] : m_waiting) {
        CloseSocket(fd);
    }
    StopServing();
    // What came or was given back while the threads ended.
    const std::lock_guard guard(m_inboxLock);
    for (const HeldConnection& connection : m_inbox) {
        CloseSocket(connection.fd);
    }
    close(m_wake);
    close(m_epoll);
}

void ConnectionGate::Admit(int fd, std::size_t requests)
{
    ++m_open;
    SetBlocking(fd, false);
    {
        const std::lock_guard guard(m_inboxLock);
        m_inbox.push_back(HeldConnection{fd, {}, requests});
    }
    const std::uint64_t one = 1;
    (void)write(m_wake, &one, sizeof one);
}

void ConnectionGate::Run()
{
    std::array<epoll_event, 256> events{};
    auto lastSweep = Clock::now();
    while (!m_stopping) {
        const int ready = epoll_wait(m_epoll, events.data(), static_cast<int>(events.size()), kSweepMs);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        for (int i = 0; i < ready; ++i) {
            if (events[i].data.fd == m_wake) {
                std::uint64_t count = 0;
                (void)read(m_wake, &count, sizeof count);
                TakeInbox();
            } else {
                Read(events[i].data.fd);
            }
        }
        const auto now = Clock::now();
        if (now - lastSweep >= std::chrono::milliseconds(kSweepMs)) {
            DropExpired(now);
            lastSweep = now;
        }
    }
}

void ConnectionGate::TakeInbox()
{
    std::vector<HeldConnection> taken;
    {
        const std::lock_guard guard(m_inboxLock);
        taken.swap(m_inbox);
    }
    for (HeldConnection& connection : taken) {
        Hold(std::move(connection));
    }
}

void ConnectionGate::Hold(HeldConnection connection)
{
    const int fd = connection.fd;
    if (m_open > m_maxOpen) {
        DropOldest(false);
    }
    const auto now = Clock::now();
    const bool started = !connection.read.empty();
    Waiting& waiting = m_waiting
                           .insert_or_assign(fd, Waiting{std::move(connection), now, now, now, started,
                                                         RequestSection(m_limits.headerMaxBytes)})
                           .first->second;
    m_heldBytes += waiting.connection.read.size();
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP;
    event.data.fd = fd;
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event) != 0) {
        Close(fd);
        return;
    }
    // A request read ahead with the one before may be whole already.
    Decide(fd);
}

void ConnectionGate::Read(int fd)
{
    const auto found = m_waiting.find(fd);
    if (found == m_waiting.end()) {
        return;
    }
    Waiting& waiting = found->second;
    std::array<char, 16 * 1024> buffer{};
    const std::size_t room = std::min(buffer.size(), waiting.section.Room(waiting.connection.read.size()));
    ssize_t got = -1;
    do {
        got = recv(fd, buffer.data(), room, 0);
    } while (got < 0 && errno == EINTR);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        return;
    }
    if (got <= 0) {
        Close(fd);
        return;
    }
    const auto now = Clock::now();
    if (!waiting.started) {
        waiting.started = true;
        waiting.firstByte = now;
    }
    waiting.lastByte = now;
    waiting.connection.read.append(buffer.data(), static_cast<std::size_t>(got));
    m_heldBytes += static_cast<std::size_t>(got);
    while (m_heldBytes > m_limits.heldMaxBytes && DropOldest(true)) {
    }
    if (m_waiting.contains(fd)) {
        Decide(fd);
    }
}

void ConnectionGate::Decide(int fd)
{
    Waiting& waiting = m_waiting.at(fd);
    switch (waiting.section.Look(waiting.connection.read)) {
    case RequestSection::State::Partial:
        return;
    case RequestSection::State::Whole:
        HandOver(fd);
        return;
    case RequestSection::State::TooLong: {
        // The socket's send buffer takes an answer this short at once; a client that takes nothing
        // loses it.
        const std::string answer = waiting.section.Refusal(waiting.connection.read);
        (void)send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
        Close(fd);
        return;
    }
    }
}

void ConnectionGate::HandOver(int fd)
{
    const auto found = m_waiting.find(fd);
    m_heldBytes -= found->second.connection.read.size();
    HeldConnection connection = std::move(found->second.connection);
    m_waiting.erase(found);
    (void)epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    SetBlocking(fd, true);
    Enqueue([this, connection = std::move(connection)]() mutable {
        const bool keep = m_serve(connection);
        Release(std::move(connection), keep);
    });
}

void ConnectionGate::Close(int fd)
{
    if (const auto found = m_waiting.find(fd); found != m_waiting.end()) {
        m_heldBytes -= found->second.connection.read.size();
        m_waiting.erase(found);
    }
    (void)epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr);
    CloseSocket(fd);
    --m_open;
}

void ConnectionGate::DropExpired(Clock::time_point now)
{
    std::vector<int> expired;
    for (const auto& [fd, waiting] : m_waiting) {
        const bool late = waiting.started ? now - waiting.lastByte > m_limits.readTimeout ||
                                                now - waiting.firstByte > m_limits.headerTimeout
                                          : now - waiting.since > m_limits.keepAliveTimeout;
        if (late) {
            expired.push_back(fd);
        }
    }
    for (const int fd : expired) {
        Close(fd);
    }
}

bool ConnectionGate::DropOldest(bool holdingBytes)
{
    auto oldest = m_waiting.end();
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if ((!holdingBytes || !it->second.connection.read.empty()) &&
            (oldest == m_waiting.end() || it->second.since < oldest->second.since)) {
            oldest = it;
        }
    }
    if (oldest == m_waiting.end()) {
        return false;
    }
    Close(oldest->first);
    return true;
}

void ConnectionGate::Release(HeldConnection connection, bool keep)
{
    if (!keep || m_stopping) {
        CloseSocket(connection.fd);
        --m_open;
        return;
    }
    SetBlocking(connection.fd, false);
    {
        const std::lock_guard guard(m_inboxLock);
        m_inbox.push_back(std::move(connection));
    }
    const std::uint64_t one = 1;
    (void)write(m_wake, &one, sizeof one);
}

void ConnectionGate::Enqueue(std::function<void()> job)
{
    const std::lock_guard guard(m_jobsLock);
    m_jobs.push_back(std::move(job));
    if (m_jobs.size() > m_idleWorkers && m_workers.size() < m_limits.maxServing) {
        m_workers.emplace_back([this] { Work(); });
    }
    m_jobsWake.notify_one();
}

void ConnectionGate::Work()
{
    std::unique_lock lock(m_jobsLock);
    for (;;) {
        ++m_idleWorkers;
        m_jobsWake.wait(lock, [this] { return m_jobsStopping || !m_jobs.empty(); });
        --m_idleWorkers;
        if (m_jobs.empty()) {
            return; // stopping, and nothing left to serve
        }
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

void ConnectionGate::StopServing()
{
    {
        const std::lock_guard guard(m_jobsLock);
        m_jobsStopping = true;
    }
    m_jobsWake.notify_all();
    for (std::thread& worker : m_workers) {
        worker.join();
    }
}

} // namespace orvex::quoted
