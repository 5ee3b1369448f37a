// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "AlarmLog.h"

#include "AlarmRules.h"
#include "FixedText.h"

#include "files/AppendLine.h"
#include "files/Paths.h"
#include "files/RegularFile.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <deque>
#include <system_error>
#include <utility>

namespace orvex {

namespace {

// A price as the shortest text that reads back as it.
std::string ValueText(double price)
{
    std::array<char, 64> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), price);
    return std::string(digits.data(), result.ptr);
}

std::string ValueText(std::int64_t count)
{
    return std::to_string(count);
}

// A price threshold with two decimals.
std::string ThresholdText(float price)
{
    return FixedText(price, 2, 0);
}

std::string ThresholdText(std::int32_t count)
{
    return std::to_string(count);
}

// The field an alarm compares and its threshold, as texts.
std::pair<std::string, std::string> ValueAndThreshold(const TickerEntry& entry, const AlarmRule& rule)
{
    return WithValueAndThreshold(rule, entry, [](auto value, auto threshold) {
        return std::pair{ValueText(value), ThresholdText(threshold)};
    });
}

// What met the alarm: "bid 20.5 fell to the bid-low alarm 21.00".
std::string MetText(const TickerEntry& entry, const AlarmRule& rule)
{
    const auto [value, threshold] = ValueAndThreshold(entry, rule);
    return std::string(FieldInfo(rule.field).name) + " " + value +
           (rule.side == AlarmSide::Low ? " fell to the " : " reached the ") + std::string(rule.name) + " alarm " +
           threshold;
}

// How the alarm ended: "the last-high alarm 118.50 cleared at last 118", or "the volume alarm was turned off".
std::string ClearedText(const TickerEntry& entry, const AlarmRule& rule)
{
    const std::string alarm = "the " + std::string(rule.name) + " alarm";
    if (!ThresholdSet(rule, entry))
        return alarm + " was turned off";
    const auto [value, threshold] = ValueAndThreshold(entry, rule);
    return alarm + " " + threshold + " cleared at " + std::string(FieldInfo(rule.field).name) + " " + value;
}

// The texts of the alarms of bits, in the order of kAlarmRules.
std::string Joined(const TickerEntry& entry, AlertFlags bits,
                   std::string (*describe)(const TickerEntry&, const AlarmRule&))
{
    std::string text;
    for (const AlarmRule& rule : kAlarmRules) {
        if ((bits & rule.bit) == 0)
            continue;
        if (!text.empty())
            text += "; ";
        text += describe(entry, rule);
    }
    return text;
}

const char* KindText(AlarmChange::Kind kind)
{
    switch (kind) {
    case AlarmChange::Kind::Started:
        return "started";
    case AlarmChange::Kind::Raised:
        return "raised";
    case AlarmChange::Kind::Ended:
        return "ended";
    }
    return "";
}

} // namespace

std::string DescribeAlarm(const TickerEntry& entry, AlertFlags bit)
{
    const AlarmRule* rule = FindAlarmRule(bit);
    return rule == nullptr ? std::string() : MetText(entry, *rule);
}

std::string DescribeAlarms(const TickerEntry& entry, AlertFlags bits)
{
    return Joined(entry, bits, MetText);
}

std::vector<AlarmChange> AlarmWatch::Observe(std::span<const TickerEntry> entries)
{
    std::vector<AlarmChange> changes;
    std::unordered_map<std::string, AlertFlags> now;
    now.reserve(entries.size());
    for (const TickerEntry& entry : entries) {
        const auto before = m_bits.find(entry.symbol.String());
        const AlertFlags was = before == m_bits.end() ? 0 : before->second;
        // An alarm whose field went missing has not ended: it is held until a price says otherwise.
        AlertFlags held = 0;
        for (const AlarmRule& rule : kAlarmRules) {
            if ((was & rule.bit) != 0 && ThresholdSet(rule, entry) && !QuoteFieldPresent(entry.Quote(), rule.field))
                held |= rule.bit;
        }
        const AlertFlags bits = (EvaluateAlarms(entry) & ALERT_MASK) | held;
        now[entry.symbol.String()] = bits;
        const AlertFlags added = bits & ~was;
        if (bits != 0 && was == 0) {
            changes.push_back(
                {AlarmChange::Kind::Started, entry.symbol.String(), bits, added, DescribeAlarms(entry, bits)});
        } else if (bits != 0 && added != 0) {
            changes.push_back(
                {AlarmChange::Kind::Raised, entry.symbol.String(), bits, added, DescribeAlarms(entry, added)});
        } else if (bits == 0 && was != 0) {
            changes.push_back({AlarmChange::Kind::Ended, entry.symbol.String(), 0, 0, Joined(entry, was, ClearedText)});
        }
    }
    m_bits = std::move(now);
    return changes;
}

std::string SnoozeLogLine(const std::string& symbol, const LocalDateTime& until, const LocalDateTime& moment)
{
    std::string untilText;
    AppendZeroPadded(untilText, until.hour, 2);
    untilText += ':';
    AppendZeroPadded(untilText, until.minute, 2);
    return MinuteText(moment) + '\t' + symbol + "\tsnoozed\t0x0\tno notification until " + untilText;
}

bool AppendSnoozeLog(const std::string& dataDir, const std::string& symbol, const LocalDateTime& until,
                     const LocalDateTime& moment, std::string& problem)
{
    return AppendLine(JoinPath(dataDir, std::string(kAlarmLogName)), SnoozeLogLine(symbol, until, moment), problem);
}

std::string AlarmLogLine(const AlarmChange& change, const LocalDateTime& moment)
{
    std::string line = MinuteText(moment);
    std::array<char, 16> hex;
    const auto end = std::to_chars(hex.data(), hex.data() + hex.size(), change.bits, 16).ptr;
    line += '\t' + change.symbol + '\t' + KindText(change.kind) + "\t0x" + std::string(hex.data(), end) + '\t' +
            change.description;
    return line;
}

std::string AlarmLogShownLine(std::string_view line)
{
    // "date time\tSYMBOL\tkind\t0xBITS\tdescription": the bits are the fourth field.
    std::size_t start = 0;
    for (int field = 0; field < 3 && start != std::string_view::npos; ++field) {
        start = line.find('\t', start);
        start = start == std::string_view::npos ? start : start + 1;
    }
    if (start == std::string_view::npos)
        return std::string(line);
    const std::size_t end = line.find('\t', start);
    const std::string_view bitsText = line.substr(start, end == std::string_view::npos ? end : end - start);
    AlertFlags bits = 0;
    if (bitsText.size() < 3 || bitsText.substr(0, 2) != "0x")
        return std::string(line);
    const auto [rest, error] = std::from_chars(bitsText.data() + 2, bitsText.data() + bitsText.size(), bits, 16);
    if (error != std::errc() || rest != bitsText.data() + bitsText.size())
        return std::string(line);
    const std::string names = AlarmNames(bits);
    std::string shown(line.substr(0, start));
    shown += names.empty() ? "none" : names;
    if (end != std::string_view::npos)
        shown += line.substr(end);
    return shown;
}

bool AppendAlarmLog(const std::string& dataDir, std::span<const AlarmChange> changes, const LocalDateTime& moment,
                    std::string& problem)
{
    const std::string path = JoinPath(dataDir, std::string(kAlarmLogName));
    bool ok = true;
    for (const AlarmChange& change : changes) {
        std::string lineProblem;
        if (!AppendLine(path, AlarmLogLine(change, moment), lineProblem) && ok) {
            ok = false;
            problem = lineProblem;
        }
    }
    return ok;
}

namespace {

// The end of the log that is read: far more than the lines a window shows.
constexpr LineLimits kAlarmLogTail{std::uint64_t{4} << 20, true, 64 * 1024};

} // namespace

std::vector<std::string> ReadAlarmLog(const std::string& dataDir, std::size_t maxLines, FileResult* read)
{
    // Read on the window's thread: only the log's end, and only as a regular file (a FIFO would wait for
    // a writer, a device never end).
    std::deque<std::string> lines;
    FileResult result =
        ReadRegularFileLines(JoinPath(dataDir, std::string(kAlarmLogName)), kAlarmLogTail, [&](std::string_view line) {
            lines.emplace_back(line);
            if (lines.size() > maxLines)
                lines.pop_front();
        });
    if (read != nullptr)
        *read = std::move(result);
    return {lines.begin(), lines.end()};
}

} // namespace orvex
