// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// No local process can block the quote service: slow and idle connections hold a thread each, not every
// thread; slow fault answers end when their client leaves; an oversized body is refused unread.

#include "ServiceTesting.h"

#include "support/QuoteServiceProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A raw connection to the service, closed with the object.
class Connection
{
public:
    explicit Connection(int port)
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~Connection()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool Send(std::string_view bytes) const
    {
        return m_fd >= 0 && send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    // The same, giving up when the service takes nothing for the wait.
    bool Send(std::string_view bytes, std::chrono::milliseconds wait) const
    {
        timeval timeout{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
        setsockopt(m_fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        return Send(bytes);
    }
    // The first bytes the service sends within the wait; empty when none come.
    std::string Receive(std::chrono::milliseconds wait) const
    {
        timeval timeout{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char buffer[4096];
        const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }
    // True when the service answered or closed the connection within the wait.
    bool EndedByService(std::chrono::milliseconds wait) const
    {
        timeval timeout{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char byte = 0;
        return recv(m_fd, &byte, 1, MSG_PEEK) >= 0;
    }

    // True when the service closed or reset the connection within the wait, sending nothing first.
    bool ClosedByService(std::chrono::milliseconds wait) const
    {
        timeval timeout{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char byte = 0;
        const ssize_t got = recv(m_fd, &byte, 1, MSG_PEEK);
        return got == 0 || (got < 0 && (errno == ECONNRESET || errno == EPIPE));
    }

private:
    int m_fd = -1;
};

std::size_t SocketsOf(pid_t pid)
{
    std::size_t sockets = 0;
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
        std::error_code ignored;
        sockets += std::filesystem::read_symlink(fd.path(), ignored).string().starts_with("socket:") ? 1 : 0;
    }
    return sockets;
}

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// How long a plain request takes to be answered; over the client's 5 s when it is not.
std::chrono::milliseconds TimeToAnswer(int port)
{
    httplib::Client client = ServiceClient(port);
    const auto start = std::chrono::steady_clock::now();
    const httplib::Result res = client.Get("/echo");
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    return res && res->status == 200 ? took : std::chrono::milliseconds(99999);
}

class ServiceLimits : public testing::Test
{
protected:
    void SetUp() override { ASSERT_NE(m_service.start(), 0) << m_service.error(); }

    QuoteServiceProcess m_service;
};

// 14 connections trickling a header byte every 3 s once blocked every other client.
TEST_F(ServiceLimits, TricklingClientsBlockNoOne)
{
    std::vector<std::unique_ptr<Connection>> tricklers;
    for (int i = 0; i < 40; ++i) {
        tricklers.push_back(std::make_unique<Connection>(m_service.port()));
        tricklers.back()->Send("GET /echo HTTP/1.1\r\n");
    }
    std::atomic<bool> stop{false};
    std::thread trickle([&] {
        while (!stop) {
            for (const auto& connection : tricklers) {
                connection->Send("X");
            }
            std::this_thread::sleep_for(500ms);
        }
    });
    std::this_thread::sleep_for(300ms);
    EXPECT_LT(TimeToAnswer(m_service.port()), 2000ms);
    stop = true;
    trickle.join();
}

// 200 idle connections once made the service unresponsive for 40 s.
TEST_F(ServiceLimits, IdleConnectionsBlockNoOne)
{
    std::vector<std::unique_ptr<Connection>> idle;
    for (int i = 0; i < 200; ++i) {
        idle.push_back(std::make_unique<Connection>(m_service.port()));
    }
    std::this_thread::sleep_for(300ms);
    EXPECT_LT(TimeToAnswer(m_service.port()), 2000ms);
}

// A header byte every 3 s kept a request, and its thread, for ever.
TEST_F(ServiceLimits, RequestSlowerThanTheReadTimeoutIsEnded)
{
    const Connection slow(m_service.port());
    ASSERT_TRUE(slow.Send("GET /echo HTTP/1.1\r\n"));
    bool ended = false;
    for (int byte = 0; byte < 4 && !ended; ++byte) {
        ended = slow.EndedByService(3000ms) || !slow.Send("X");
    }
    EXPECT_TRUE(ended);
}

// A header section sent a byte a second, each within the read timeout, kept its connection for ever.
TEST_F(ServiceLimits, HeaderSectionSlowerThanItsDeadlineIsEnded)
{
    const Connection slow(m_service.port());
    ASSERT_TRUE(slow.Send("GET /echo HTTP/1.1\r\nHost: x\r\nX-Slow: "));
    bool ended = false;
    for (int byte = 0; byte < 30 && !ended; ++byte) {
        ended = slow.EndedByService(1000ms) || !slow.Send("s");
    }
    EXPECT_TRUE(ended);
}

// Raises this process's limit of open files (the service started after it inherits it) to at least
// the count; false when the system allows fewer.
bool AllowOpenFiles(rlim_t count)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_max < count) {
        return false;
    }
    limit.rlim_cur = std::max(limit.rlim_cur, count);
    return setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

// 1,200 connections sending endless headers once kept /status waiting 7 s, 1,500 for 19 s: each held
// one of 256 threads, and the others waited for one.
TEST(ServiceFlood, ConcurrentSlowHeaderSendersStarveNoOne)
{
    constexpr int kSenders = 1500;
    if (!AllowOpenFiles(kSenders + 256)) {
        GTEST_SKIP() << "the system allows too few open files";
    }
    QuoteServiceProcess service;
    ASSERT_NE(service.start(), 0) << service.error();
    std::vector<std::unique_ptr<Connection>> senders;
    for (int i = 0; i < kSenders; ++i) {
        senders.push_back(std::make_unique<Connection>(service.port()));
        ASSERT_TRUE(senders.back()->Send("GET /echo HTTP/1.1\r\nHost: x\r\n")) << "connection " << i;
    }
    std::atomic<bool> stop{false};
    std::thread dribble([&] {
        while (!stop) {
            for (const auto& sender : senders) {
                sender->Send("X-Slow: s\r\n");
            }
            std::this_thread::sleep_for(500ms);
        }
    });
    std::this_thread::sleep_for(1000ms);
    EXPECT_GE(SocketsOf(service.pid()), std::size_t{kSenders}) << "the senders are still connected";

    const Connection status(service.port());
    ASSERT_TRUE(status.Send("GET /status HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n"));
    // A bound on a hang, not on speed: the answer takes milliseconds.
    EXPECT_TRUE(status.Receive(10000ms).starts_with("HTTP/1.1 200 "));
    stop = true;
    dribble.join();
}

// 14 requests to a slow fault route whose clients left once kept the service's threads for 10 minutes.
class AbandonedFaults : public ServiceLimits, public testing::WithParamInterface<const char*>
{};

TEST_P(AbandonedFaults, EndWhenTheirClientsLeave)
{
    const std::size_t before = SocketsOf(m_service.pid());
    {
        std::vector<std::unique_ptr<Connection>> clients;
        for (int i = 0; i < 20; ++i) {
            clients.push_back(std::make_unique<Connection>(m_service.port()));
            clients.back()->Send(std::string("GET ") + GetParam() + " HTTP/1.1\r\nHost: x\r\n\r\n");
        }
        std::this_thread::sleep_for(500ms);
        EXPECT_GE(SocketsOf(m_service.pid()), before + 20);
    }
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (SocketsOf(m_service.pid()) > before && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_LE(SocketsOf(m_service.pid()), before);
}

INSTANTIATE_TEST_SUITE_P(Routes, AbandonedFaults,
                         testing::Values("/fault/slow/600000", "/fault/stall", "/fault/trickle"),
                         [](const testing::TestParamInfo<const char*>& row) {
                             return std::string(row.param).substr(7, 5) == "slow/" ? std::string("Slow")
                                                                                   : std::string(row.param).substr(7);
                         });

// A 1 GiB POST to /echo once took the service to 2.9 GB.
TEST_F(ServiceLimits, OversizedBodyIsRefusedUnread)
{
    const Connection poster(m_service.port());
    // The refusal comes from the announced length alone. No body is sent before it is read: the service
    // closes at once, and a client still sending would get a reset that can discard the answer.
    ASSERT_TRUE(poster.Send("POST /echo HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n"));
    EXPECT_TRUE(poster.Receive(2000ms).starts_with("HTTP/1.1 413 "));
    EXPECT_LT(ResidentKilobytes(m_service.pid()), 64 * 1024);
    EXPECT_LT(TimeToAnswer(m_service.port()), 2000ms);
}

// A header section without end once grew the service without bound: 64 MB of header lines passed 256 MB,
// 512 MB took it to 7 GB. It is answered 431, or the connection closed, long before that.
TEST_F(ServiceLimits, HeaderFloodIsRefusedWithinABound)
{
    // Headers of the size that programs send are still taken.
    httplib::Client client = ServiceClient(m_service.port());
    httplib::Headers usual;
    for (int i = 0; i < 100; ++i) {
        usual.emplace("X-Usual-" + std::to_string(i), std::string(100, 'u'));
    }
    const httplib::Result res = client.Get("/echo", usual);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);

    const Connection flood(m_service.port());
    ASSERT_TRUE(flood.Send("GET /echo HTTP/1.1\r\nHost: x\r\n"));
    std::string block;
    while (block.size() < 64 * 1024) {
        block += "X-Flood: " + std::string(54, 'f') + "\r\n";
    }
    long peak = 0;
    bool sendFailed = false;
    for (std::size_t sent = 0; sent < (std::size_t{64} << 20) && !sendFailed; sent += block.size()) {
        sendFailed = !flood.Send(block, 3000ms);
        if (sent % (std::size_t{1} << 20) == 0) {
            peak = std::max(peak, ResidentKilobytes(m_service.pid()));
        }
    }
    peak = std::max(peak, ResidentKilobytes(m_service.pid()));
    EXPECT_LT(peak, 100 * 1024) << "kB resident";
    if (!sendFailed) {
        // All was taken: the answer must be the refusal, or the end of the connection.
        const std::string answer = flood.Receive(3000ms);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 431 ") || (answer.empty() && flood.ClosedByService(1000ms))) << answer;
    }
    EXPECT_LT(TimeToAnswer(m_service.port()), 2000ms);
}

// 24 calls of GET /requests left unread over a 76 MB log once passed 600 MB: each built its answer whole.
TEST(ServiceMemory, UnreadRequestListsStayWithinABound)
{
    // Under AddressSanitizer what the service frees is kept aside, up to 256 MB, and would count as resident;
    // with little kept aside the service's resident memory is what it holds.
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const std::string saved = sanitizer == nullptr ? std::string() : sanitizer;
    setenv("ASAN_OPTIONS", (saved + (saved.empty() ? "" : ":") + "quarantine_size_mb=4").c_str(), 1);
    QuoteServiceProcess m_service;
    const int port = m_service.start();
    if (sanitizer == nullptr) {
        unsetenv("ASAN_OPTIONS");
    } else {
        setenv("ASAN_OPTIONS", saved.c_str(), 1);
    }
    ASSERT_NE(port, 0) << m_service.error();

    // A log of 10,000 targets of 4 kB, 40 MB, filled by a few clients at once, a connection a request
    // (a kept connection waits for the delayed acknowledgement of each answer).
    const std::string padding(4000, 'p');
    std::vector<std::thread> fillers;
    for (int f = 0; f < 4; ++f) {
        fillers.emplace_back([&, f] {
            for (int i = 0; i < 2500; ++i) {
                const Connection filler(m_service.port());
                filler.Send("GET /fill/" + std::to_string(f) + "/" + std::to_string(i) + "?" + padding +
                            " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
                while (!filler.Receive(5000ms).empty()) {
                }
            }
        });
    }
    for (std::thread& filler : fillers) {
        filler.join();
    }
    const long before = ResidentKilobytes(m_service.pid());

    std::vector<std::unique_ptr<Connection>> readers;
    for (int i = 0; i < 16; ++i) {
        readers.push_back(std::make_unique<Connection>(m_service.port()));
        ASSERT_TRUE(readers.back()->Send("GET /requests HTTP/1.1\r\nHost: x\r\n\r\n"));
    }
    long peak = before;
    for (int sample = 0; sample < 40; ++sample) {
        std::this_thread::sleep_for(50ms);
        peak = std::max(peak, ResidentKilobytes(m_service.pid()));
    }
    RecordProperty("growthKilobytes", std::to_string(peak - before));
    EXPECT_LT(peak - before, 100 * 1024) << "kB more resident, from " << before;

    // A client that reads gets the whole list.
    httplib::Client reader = ServiceClient(m_service.port());
    reader.set_read_timeout(30s);
    const httplib::Result list = reader.Get("/requests");
    ASSERT_TRUE(list);
    EXPECT_EQ(std::count(list->body.begin(), list->body.end(), '\n'), 10000);
    EXPECT_TRUE(list->body.ends_with("?" + padding + "\n"));
}

} // namespace
