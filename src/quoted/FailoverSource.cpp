// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FailoverSource.h"

#include "ProviderTable.h"

#include <map>

namespace orvex::quoted {

namespace {

bool Fresh(const SourceQuote& quote)
{
    return quote.has() && !quote.stale;
}

} // namespace

FailoverSource::FailoverSource(std::vector<std::unique_ptr<LiveSource>> sources)
    : m_sources(std::move(sources)), m_outcomes(m_sources.size())
{}

std::vector<SourceQuote> FailoverSource::quotes(const std::vector<std::string>& symbols)
{
    std::vector<SourceQuote> out = m_sources.front()->quotes(symbols);
    std::vector<Outcome> outcomes(m_sources.size());
    outcomes.front().asked = out.size();
    for (const SourceQuote& quote : out) {
        if (Fresh(quote)) {
            ++outcomes.front().quoted;
        } else if (outcomes.front().problem.empty()) {
            outcomes.front().problem = quote.problem;
        }
    }
    for (std::size_t k = 1; k < m_sources.size(); ++k) {
        std::vector<std::size_t> left;
        std::vector<std::string> asked;
        for (std::size_t i = 0; i < out.size(); ++i) {
            if (!Fresh(out[i])) {
                left.push_back(i);
                asked.push_back(out[i].symbol);
            }
        }
        if (asked.empty()) {
            break;
        }
        std::vector<SourceQuote> next = m_sources[k]->quotes(asked);
        Outcome& outcome = outcomes[k];
        outcome.asked = asked.size();
        for (std::size_t j = 0; j < left.size() && j < next.size(); ++j) {
            SourceQuote& quote = next[j];
            SourceQuote& kept = out[left[j]];
            if (Fresh(quote)) {
                ++outcome.quoted;
                quote.fallback = m_sources[k]->label();
                kept = std::move(quote);
                continue;
            }
            if (outcome.problem.empty()) {
                outcome.problem = quote.problem;
            }
            // An older quote is better than none; the first provider's reason is kept otherwise.
            if (!kept.has() && quote.has()) {
                quote.fallback = m_sources[k]->label();
                kept = std::move(quote);
            }
        }
    }
    for (const SourceQuote& quote : out) {
        for (std::size_t k = 1; k < m_sources.size() && !quote.fallback.empty(); ++k) {
            if (quote.fallback == m_sources[k]->label()) {
                ++outcomes[k].served;
                break;
            }
        }
    }
    const std::lock_guard guard(m_lock);
    m_outcomes = std::move(outcomes);
    return out;
}

std::string FailoverSource::footnote() const
{
    std::string text = "Live: " + m_sources.front()->label();
    for (std::size_t k = 1; k < m_sources.size(); ++k) {
        text += ", then " + m_sources[k]->label();
    }
    return text + ".";
}

std::string FailoverSource::footnoteFor(const std::vector<SourceQuote>& quotes) const
{
    std::map<std::string, std::size_t> counts;
    for (const SourceQuote& quote : quotes) {
        if (!quote.fallback.empty()) {
            ++counts[quote.fallback];
        }
    }
    std::string text = "Live: " + m_sources.front()->label();
    // In the user's order, as the providers were asked.
    for (std::size_t k = 1; k < m_sources.size(); ++k) {
        const auto count = counts.find(m_sources[k]->label());
        if (count != counts.end()) {
            text += "; " + count->first + " for " + std::to_string(count->second) +
                    (count->second == 1 ? " symbol" : " symbols");
        }
    }
    return text + ".";
}

std::string FailoverSource::title() const
{
    std::string text = m_sources.front()->title();
    for (std::size_t k = 1; k < m_sources.size(); ++k) {
        text += ", then " + m_sources[k]->name();
    }
    return text;
}

DailyHistory FailoverSource::dailyBars(const std::string& symbol)
{
    DailyHistory first = m_sources.front()->dailyBars(symbol);
    for (std::size_t k = 1; k < m_sources.size() && first.bars.empty(); ++k) {
        DailyHistory next = m_sources[k]->dailyBars(symbol);
        if (!next.bars.empty()) {
            return next;
        }
    }
    return first;
}

Fundamentals FailoverSource::fundamentals(const std::string& symbol)
{
    Fundamentals first = m_sources.front()->fundamentals(symbol);
    for (std::size_t k = 1; k < m_sources.size() && !first.has(); ++k) {
        Fundamentals next = m_sources[k]->fundamentals(symbol);
        if (next.has()) {
            return next;
        }
    }
    return first;
}

std::string FailoverSource::pageSource() const
{
    return m_sources.front()->pageSource();
}

std::string FailoverSource::providerStatus() const
{
    const std::lock_guard guard(m_lock);
    // As the status bar says it: the first provider by its name, the others with the symbols each served.
    const auto shortName = [this](std::size_t k) {
        const ProviderRow* row = FindProvider(m_sources[k]->name());
        return row != nullptr ? std::string(row->label) : m_sources[k]->name();
    };
    std::string text = "in-use: Live: " + shortName(0);
    for (std::size_t k = 1; k < m_sources.size(); ++k) {
        const std::size_t served = m_outcomes[k].served;
        if (served > 0) {
            text += "; " + shortName(k) + " for " + std::to_string(served) + (served == 1 ? " symbol" : " symbols");
        }
    }
    text += "\n";
    for (std::size_t k = 0; k < m_sources.size(); ++k) {
        const Outcome& outcome = m_outcomes[k];
        text += "provider: " + m_sources[k]->name() + ": asked " + std::to_string(outcome.asked) + ", quoted " +
                std::to_string(outcome.quoted);
        if (outcome.quoted < outcome.asked && !outcome.problem.empty()) {
            text += "; " + outcome.problem;
        }
        text += "\n";
    }
    return text;
}

NameSearch FailoverSource::searchNames(const std::string& typed)
{
    NameSearch first = m_sources.front()->searchNames(typed);
    for (std::size_t k = 1; k < m_sources.size() && !first.problem.empty(); ++k) {
        NameSearch next = m_sources[k]->searchNames(typed);
        if (next.problem.empty()) {
            return next;
        }
    }
    return first;
}

} // namespace orvex::quoted
