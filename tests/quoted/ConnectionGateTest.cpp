// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The gate hands a connection to a serving thread only with its request's header section whole (and a
// short body with it), refuses a section past the bound, and holds no more connections than its bound.

#include "ConnectionGate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::chrono_literals;
using orvex::quoted::ConnectionGate;
using orvex::quoted::HeldConnection;
using orvex::quoted::ServerLimits;

// The client's end of a connection whose other end the gate holds.
class ClientEnd
{
public:
    explicit ClientEnd(int fd) : m_fd(fd) {}
    ~ClientEnd() { close(m_fd); }
    ClientEnd(const ClientEnd&) = delete;
    ClientEnd& operator=(const ClientEnd&) = delete;

    void Send(const std::string& bytes) const
    {
        ASSERT_EQ(send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }

    // What the gate's side sent until it closed, or until nothing came for the wait.
    std::string ReceiveAll(std::chrono::milliseconds wait) const
    {
        timeval timeout{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        std::string text;
        char buffer[4096];
        for (ssize_t got; (got = recv(m_fd, buffer, sizeof buffer, 0)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(got));
        }
        return text;
    }

    // True when the gate's side closed the connection within the wait.
    bool Closed(std::chrono::milliseconds wait) const
    {
        timeval timeout{static_cast<time_t>(wait.count() / 1000), static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
        setsockopt(m_fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char byte = 0;
        return recv(m_fd, &byte, 1, MSG_PEEK) == 0;
    }

private:
    int m_fd;
};

class GateTest : public testing::Test
{
protected:
    void MakeGate(std::size_t maxOpen, bool keep, std::size_t heldMaxBytes = ServerLimits().heldMaxBytes)
    {
        ServerLimits limits;
        limits.headerMaxBytes = 1024;
        limits.heldMaxBytes = heldMaxBytes;
        limits.maxServing = 4;
        m_gate = std::make_unique<ConnectionGate>(limits, maxOpen, [this, keep](HeldConnection& connection) {
            // A kept connection's requests here have no body: what follows the section is the next one's.
            std::string taken = connection.read;
            connection.read.clear();
            if (const std::size_t end = taken.find("\r\n\r\n"); keep && end != std::string::npos) {
                connection.read = taken.substr(end + 4);
                taken.resize(end + 4);
            }
            (void)send(connection.fd, "served\n", 7, MSG_NOSIGNAL);
            {
                const std::lock_guard guard(m_lock);
                m_served.push_back(taken);
            }
            m_changed.notify_all();
            return keep;
        });
    }

    // A new connection, given to the gate.
    std::unique_ptr<ClientEnd> Connect()
    {
        int ends[2] = {-1, -1};
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
        m_gate->Admit(ends[1], 100);
        return std::make_unique<ClientEnd>(ends[0]);
    }

    // The requests served so far, once there are at least the count (or after a hang bound).
    std::vector<std::string> Served(std::size_t count)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait_for(lock, 10s, [&] { return m_served.size() >= count; });
        return m_served;
    }

    std::size_t ServedNow()
    {
        const std::lock_guard guard(m_lock);
        return m_served.size();
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::string> m_served;
    std::unique_ptr<ConnectionGate> m_gate;
};

struct SectionCase
{
    const char* name;
    std::vector<std::string> pieces; // sent one after another; nothing is served before the last
    std::string served;              // what the serving thread is given
};

void PrintTo(const SectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class GateSections : public GateTest, public testing::WithParamInterface<SectionCase>
{};

TEST_P(GateSections, HandOverOnlyTheWholeSection)
{
    MakeGate(16, false);
    const auto client = Connect();
    const SectionCase& c = GetParam();
    for (std::size_t i = 0; i + 1 < c.pieces.size(); ++i) {
        client->Send(c.pieces[i]);
        std::this_thread::sleep_for(50ms);
        EXPECT_EQ(ServedNow(), 0u) << "after piece " << i;
    }
    client->Send(c.pieces.back());
    const std::vector<std::string> served = Served(1);
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0], c.served);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, GateSections,
    testing::Values(
        SectionCase{"AtOnce", {"GET / HTTP/1.1\r\nHost: x\r\n\r\n"}, "GET / HTTP/1.1\r\nHost: x\r\n\r\n"},
        SectionCase{
            "InPieces", {"GET / HT", "TP/1.1\r", "\nHost: x\r\n", "\r", "\n"}, "GET / HTTP/1.1\r\nHost: x\r\n\r\n"},
        // As the library reads it: a line that ends in LF alone is no end, but CR LF after it is.
        SectionCase{"BareLineFeeds", {"GET / HTTP/1.1\nHost: x\n\n", "\r\n"}, "GET / HTTP/1.1\nHost: x\n\n\r\n"},
        SectionCase{"ShortBodyWithIt",
                    {"POST / HTTP/1.1\r\ncontent-length: 5\r\n\r\n", "hel", "lo"},
                    "POST / HTTP/1.1\r\ncontent-length: 5\r\n\r\nhello"},
        SectionCase{"ClientWaitingToGoOn",
                    {"POST / HTTP/1.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n"},
                    "POST / HTTP/1.1\r\nContent-Length: 5\r\nExpect: 100-continue\r\n\r\n"},
        SectionCase{"LongBodyLeftToTheServer",
                    {"POST / HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n"},
                    "POST / HTTP/1.1\r\nContent-Length: 1000000\r\n\r\n"},
        SectionCase{"ChunkedBodyLeftToTheServer",
                    {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"},
                    "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n"}),
    [](const auto& test) { return std::string(test.param.name); });

struct RefusalCase
{
    const char* name;
    std::string bytes;
    std::string answer; // how the refusal begins
};

void PrintTo(const RefusalCase& c, std::ostream* out)
{
    *out << c.name;
}

class GateRefusals : public GateTest, public testing::WithParamInterface<RefusalCase>
{};

// The bound is 1,024 bytes here; the byte past it is refused, whole sections or not.
TEST_P(GateRefusals, AnswerAndCloseWithoutServing)
{
    MakeGate(16, false);
    const auto client = Connect();
    client->Send(GetParam().bytes);
    EXPECT_TRUE(client->ReceiveAll(5000ms).starts_with(GetParam().answer));
    EXPECT_TRUE(client->Closed(5000ms));
    EXPECT_EQ(ServedNow(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, GateRefusals,
    testing::Values(RefusalCase{"LongRequestLine", "GET /" + std::string(1100, 'a'), "HTTP/1.1 414 "},
                    RefusalCase{"EndlessHeaders", "GET / HTTP/1.1\r\n" + std::string(1100, 'h'), "HTTP/1.1 431 "},
                    RefusalCase{"WholeButTooLong", "GET / HTTP/1.1\r\nX: " + std::string(1010, 'h') + "\r\n\r\n",
                                "HTTP/1.1 431 "}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(GateTest, SectionOfTheBoundIsServed)
{
    MakeGate(16, false);
    const auto client = Connect();
    const std::string head = "GET / HTTP/1.1\r\nX: ";
    const std::string section = head + std::string(1024 - head.size() - 4, 'h') + "\r\n\r\n";
    client->Send(section);
    EXPECT_EQ(Served(1), std::vector<std::string>{section});
}

// A request read ahead with the one before it is served after it, on the same connection.
TEST_F(GateTest, KeptConnectionServesItsNextRequests)
{
    MakeGate(16, true);
    const auto client = Connect();
    const std::string first = "GET /1 HTTP/1.1\r\n\r\n";
    const std::string second = "GET /2 HTTP/1.1\r\n\r\n";
    const std::string third = "GET /3 HTTP/1.1\r\n\r\n";
    client->Send(first + second);
    EXPECT_EQ(Served(2), (std::vector<std::string>{first, second}));
    client->Send(third);
    EXPECT_EQ(Served(3), (std::vector<std::string>{first, second, third}));
}

// Past the bound of open connections, the one that has waited longest for its headers goes.
TEST_F(GateTest, PastTheBoundTheLongestWaitingIsDropped)
{
    MakeGate(2, false);
    const auto oldest = Connect();
    oldest->Send("GET / HT");
    std::this_thread::sleep_for(20ms);
    const auto older = Connect();
    older->Send("GET / HT");
    std::this_thread::sleep_for(20ms);
    const auto newest = Connect();
    EXPECT_TRUE(oldest->Closed(5000ms));
    older->Send("TP/1.1\r\n\r\n");
    newest->Send("GET /new HTTP/1.1\r\n\r\n");
    EXPECT_EQ(Served(2).size(), 2u);
}

// Past the bound of the bytes held, the connection that has waited longest with bytes goes; an idle one
// holds none and stays.
TEST_F(GateTest, PastTheBytesBoundTheLongestWaitingWithBytesIsDropped)
{
    MakeGate(16, false, 2000);
    const auto idle = Connect();
    const std::string part = "GET / HTTP/1.1\r\nX: " + std::string(880, 'h');
    std::vector<std::unique_ptr<ClientEnd>> senders;
    for (int i = 0; i < 3; ++i) {
        std::this_thread::sleep_for(20ms);
        senders.push_back(Connect());
        senders.back()->Send(part);
    }
    EXPECT_TRUE(senders[0]->Closed(5000ms));
    senders[1]->Send("\r\n\r\n");
    senders[2]->Send("\r\n\r\n");
    idle->Send("GET /idle HTTP/1.1\r\n\r\n");
    EXPECT_EQ(Served(3).size(), 3u);
}

// Many connections at once, each with requests one after another, on fewer serving threads.
TEST_F(GateTest, ConcurrentKeptConnectionsAreEachServed)
{
    MakeGate(64, true);
    std::vector<std::thread> clients;
    for (int i = 0; i < 32; ++i) {
        clients.emplace_back([this] {
            const auto client = Connect();
            for (int request = 0; request < 3; ++request) {
                client->Send("GET / HTTP/1.1\r\n\r\n");
                std::string answer;
                for (int wait = 0; wait < 100 && answer.empty(); ++wait) {
                    answer = client->ReceiveAll(100ms);
                }
                EXPECT_EQ(answer, "served\n");
            }
        });
    }
    for (std::thread& client : clients) {
        client.join();
    }
    EXPECT_EQ(Served(96).size(), 96u);
}

} // namespace
