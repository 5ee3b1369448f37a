#include "Profile.h"

#include <algorithm>
#include <unordered_set>

namespace orvex {

TickerEntry* Profile::Find(std::string_view symbol)
{
    auto it = std::find_if(entries.begin(), entries.end(), [&](const TickerEntry& e) { return e.symbol == symbol; });
    return it == entries.end() ? nullptr : &*it;
}

const TickerEntry* Profile::Find(std::string_view symbol) const
{
    return const_cast<Profile*>(this)->Find(symbol);
}

void Profile::AddUnique(const TickerEntry& entry)
{
    if (Find(entry.symbol) == nullptr) {
        entries.push_back(entry);
    }
}

void Profile::AddAll(std::span<const TickerEntry> list)
{
    // AddUnique for each, with the symbols held in a set so that a long list is not quadratic. The
    // reserve keeps the entries (and so the views of their symbols) in place.
    entries.reserve(entries.size() + list.size());
    std::unordered_set<std::string_view> present;
    present.reserve(entries.size() + list.size());
    for (const TickerEntry& entry : entries) {
        present.insert(entry.symbol);
    }
    for (const TickerEntry& entry : list) {
        if (!present.contains(entry.symbol)) {
            entries.push_back(entry);
            present.insert(entries.back().symbol);
        }
    }
}

int Profile::Remove(std::string_view symbol)
{
    auto it = std::find_if(entries.begin(), entries.end(), [&](const TickerEntry& e) { return e.symbol == symbol; });
    if (it == entries.end()) {
        return -1;
    }
    const auto index = static_cast<int>(it - entries.begin());
    entries.erase(it);
    return index;
}

std::string Profile::ToLine() const
{
    std::string line = name;
    line += '=';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            line += '+';
        }
        line += entries[i].ToText();
    }
    return line;
}

void Profile::FromLine(std::string_view line)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return;
    }
    name.assign(line.substr(0, equals));
    AddAll(SplitTickers(line.substr(equals + 1), '+'));
}

std::string_view ProfileNameProblem(std::string_view name)
{
    if (name.find('=') != std::string_view::npos) {
        return "A profile name cannot contain \"=\"";
    }
    if (name.find_first_of("\r\n") != std::string_view::npos) {
        return "A profile name cannot contain a line break";
    }
    return {};
}

std::string_view SymbolProblem(std::string_view symbol)
{
    if (symbol.find('+') != std::string_view::npos) {
        return "A symbol cannot contain \"+\"";
    }
    return {};
}

} // namespace orvex
