// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

// One answer of a provider as the stand-in sends it.
struct StandInAnswer
{
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// The text of a file of the fixtures folder (fixtures/README.md says where each answer comes from).
std::string FixtureText(const std::string& name);

// A fixture's answer with status 200, or the given status.
StandInAnswer FixtureAnswer(const std::string& name, int status = 200);

// A loopback stand-in of the three live providers: Yahoo's chart route (/v8/finance/chart/SYMBOL),
// Finnhub's quote route (/quote?symbol=SYMBOL) and Twelve Data's under /td (/td/quote?symbol=A,B).
// Each request is answered with the answer set for its symbol (for Twelve Data, for the list as asked);
// a symbol without one is answered 404. The daily series (Yahoo's chart with range=1y, Twelve Data's
// /td/time_series) are answered with the answer set for "daily:SYMBOL", Finnhub's basic metrics
// (/stock/metric?symbol=SYMBOL) with the one set for "metric:SYMBOL", the symbol searches (Finnhub's
// /search?q=, Yahoo's /v1/finance/search?q=, Twelve Data's /td/symbol_search?symbol=) with that for
// "search:QUERY". Answers for a held symbol wait until the test
// releases it.
class AnswerStandIn
{
public:
    AnswerStandIn();
    ~AnswerStandIn();

    AnswerStandIn(const AnswerStandIn&) = delete;
    AnswerStandIn& operator=(const AnswerStandIn&) = delete;

    // "http://127.0.0.1:PORT".
    std::string base() const;

    void set(const std::string& symbol, StandInAnswer answer);
    void hold(const std::string& symbol);
    void release(const std::string& symbol);

    // Waits until a request for the symbol has come; false when none came within the bound, which is
    // long: it only ends a test that would otherwise hang.
    bool awaitArrival(const std::string& symbol, std::chrono::seconds bound = std::chrono::seconds(30));

    // How many requests for the symbol came.
    int count(const std::string& symbol);
    // The targets of the requests, in the order they came.
    std::vector<std::string> targets();

private:
    void answer(const std::string& symbol, const httplib::Request& req, httplib::Response& res);

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<std::string, StandInAnswer> m_answers;
    std::set<std::string> m_held;
    std::map<std::string, int> m_counts;
    std::vector<std::string> m_targets;
    bool m_closing = false;
};
