// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "NameSearch.h"

#include "ProviderJson.h"
#include "QuoteProvider.h"

namespace orvex::quoted {

NameSearch ReadNameList(const HttpAnswer& answer, const NameListShape& shape, const std::string& label)
{
    NameSearch search;
    if (const std::optional<ProviderAnswer> verdict = CheckAnswer(answer, label)) {
        search.problem = verdict->failure;
        return search;
    }
    const std::optional<nlohmann::json> doc = ParseAnswer(answer.body);
    if (!doc || !doc->is_object()) {
        search.problem = label + " answered the search with JSON of another shape";
        return search;
    }
    const auto list = doc->find(shape.list);
    if (list == doc->end() || !list->is_array()) {
        // A refusal says why in its own words.
        const std::optional<std::string> why =
            TextAt(*doc, "message") ? TextAt(*doc, "message") : TextAt(*doc, "error");
        search.problem = label + (why ? ": " + *why : std::string(" answered the search without a list"));
        return search;
    }
    std::vector<SymbolName> found;
    for (const nlohmann::json& entry : *list) {
        if (found.size() == kNameSearchLimit) {
            break;
        }
        if (!entry.is_object()) {
            continue;
        }
        const std::string symbol = SymbolFromText(TextAt(entry, shape.symbol).value_or(""));
        if (symbol.empty()) {
            continue;
        }
        std::string name;
        for (const char* key : shape.names) {
            name = CompanyName(TextAt(entry, key).value_or(""));
            if (!name.empty()) {
                break;
            }
        }
        found.push_back({symbol, std::move(name)});
    }
    MergeSymbolNames(search.names, found);
    return search;
}

} // namespace orvex::quoted
