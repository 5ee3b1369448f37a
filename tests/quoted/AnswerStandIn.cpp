// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AnswerStandIn.h"

#include <fstream>
#include <sstream>

std::string FixtureText(const std::string& name)
{
    std::ifstream file(std::string(ORVEX_QUOTED_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

StandInAnswer FixtureAnswer(const std::string& name, int status)
{
    return {status, FixtureText(name), "application/json"};
}

AnswerStandIn::AnswerStandIn()
{
    m_server.Get(R"(/v8/finance/chart/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        // A year of daily bars is asked for with range=1y; its answers are set under "daily:SYMBOL".
        answer((req.get_param_value("range") == "1y" ? "daily:" : "") + req.matches[1].str(), req, res);
    });
    const auto bySymbolParameter = [this](const httplib::Request& req, httplib::Response& res) {
        answer(req.get_param_value("symbol"), req, res);
    };
    m_server.Get("/quote", bySymbolParameter);
    m_server.Get("/stock/metric", [this](const httplib::Request& req, httplib::Response& res) {
        answer("metric:" + req.get_param_value("symbol"), req, res);
    });
    m_server.Get("/td/quote", bySymbolParameter);
    m_server.Get("/td/time_series", [this](const httplib::Request& req, httplib::Response& res) {
        answer("daily:" + req.get_param_value("symbol"), req, res);
    });
    // The symbol searches are answered with the answer set for "search:QUERY".
    const auto search = [this](const char* parameter) {
        return [this, parameter](const httplib::Request& req, httplib::Response& res) {
            answer("search:" + req.get_param_value(parameter), req, res);
        };
    };
    m_server.Get("/search", search("q"));
    m_server.Get("/v1/finance/search", search("q"));
    m_server.Get("/td/symbol_search", search("symbol"));
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

AnswerStandIn::~AnswerStandIn()
{
    {
        const std::lock_guard guard(m_lock);
        m_closing = true;
    }
    m_changed.notify_all();
    m_server.stop();
    m_thread.join();
}

std::string AnswerStandIn::base() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void AnswerStandIn::set(const std::string& symbol, StandInAnswer answer)
{
    const std::lock_guard guard(m_lock);
    m_answers[symbol] = std::move(answer);
}

void AnswerStandIn::hold(const std::string& symbol)
{
    const std::lock_guard guard(m_lock);
    m_held.insert(symbol);
}

void AnswerStandIn::release(const std::string& symbol)
{
    {
        const std::lock_guard guard(m_lock);
        m_held.erase(symbol);
    }
    m_changed.notify_all();
}

bool AnswerStandIn::awaitArrival(const std::string& symbol, std::chrono::seconds bound)
{
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, bound, [&] { return m_counts[symbol] > 0; });
}

int AnswerStandIn::count(const std::string& symbol)
{
    const std::lock_guard guard(m_lock);
    return m_counts[symbol];
}

std::vector<std::string> AnswerStandIn::targets()
{
    const std::lock_guard guard(m_lock);
    return m_targets;
}

void AnswerStandIn::answer(const std::string& symbol, const httplib::Request& req, httplib::Response& res)
{
    std::unique_lock lock(m_lock);
    ++m_counts[symbol];
    m_targets.push_back(req.target);
    m_changed.notify_all();
    // Bounded, so that a test whose service never asks again cannot keep the stand-in from stopping.
    m_changed.wait_for(lock, std::chrono::seconds(60), [&] { return m_closing || !m_held.contains(symbol); });
    const auto it = m_answers.find(symbol);
    if (it == m_answers.end()) {
        res.status = 404;
        res.set_content("{}", "application/json");
        return;
    }
    res.status = it->second.status;
    res.set_content(it->second.body, it->second.contentType);
}
