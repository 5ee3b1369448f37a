// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "RequestSection.h"
#include "ServerLimits.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace orvex::quoted {

// A connection between two of its requests: its socket, what was read ahead of the next request, and
// how many requests it may still carry.
struct HeldConnection
{
    int fd = -1;
    std::string read;
    std::size_t requestsLeft = 1;
};

// Holds the service's connections on one thread until each next request's header section is whole, and
// only then (with its body, when short) gives the connection to a thread that serves the request. A
// thread for each connection let slow and idle clients take every thread while the program's own
// requests waited for one: here they hold a socket and their bytes, and lose them at the bounds of the
// limits (the header section's size, the wait for each byte, the whole section's deadline; past the open
// connections' bound, or the bound of the bytes they hold, the one waiting longest is dropped).
class ConnectionGate
{
public:
    // Serves the request whose header section begins connection.read, on a serving thread. True when the
    // connection is kept for a next request (with what was read ahead of it); false to close it.
    using Serve = std::function<bool(HeldConnection& connection)>;

    ConnectionGate(const ServerLimits& limits, std::size_t maxOpen, Serve serve);
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // Takes a newly accepted connection, from any thread.
    void Admit(int fd, std::size_t requests);

private:
    using Clock = std::chrono::steady_clock;

    struct Waiting
    {
        HeldConnection connection;
        Clock::time_point since;     // came to the gate for this request
        Clock::time_point firstByte; // of this request; since, while none has come
        Clock::time_point lastByte;
        bool started = false;
        RequestSection section;
    };

    void Run();
    void TakeInbox();
    void Hold(HeldConnection connection);
    void Read(int fd);
    // Hands the connection over once its header section is whole, or refuses it once too long.
    void Decide(int fd);
    void HandOver(int fd);
    void Close(int fd);
    void DropExpired(Clock::time_point now);
    // Closes the connection that has waited longest (of those holding bytes, or of all); false when none.
    bool DropOldest(bool holdingBytes);

    // The serving threads: made as requests come, up to the bound, and kept for the next ones.
    void Enqueue(std::function<void()> job);
    void Work();
    void StopServing();
    void Release(HeldConnection connection, bool keep);

    const ServerLimits m_limits;
    const std::size_t m_maxOpen;
    const Serve m_serve;
    int m_epoll = -1;
    int m_wake = -1;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::size_t> m_open{0};

    // Owned by the gate's thread.
    std::unordered_map<int, Waiting> m_waiting;
    std::size_t m_heldBytes = 0; // of all the waiting connections' reads

    std::mutex m_inboxLock;
    std::vector<HeldConnection> m_inbox;

    std::mutex m_jobsLock;
    std::condition_variable m_jobsWake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_workers;
    std::size_t m_idleWorkers = 0;
    bool m_jobsStopping = false;

    std::thread m_thread;
};

} // namespace orvex::quoted
