// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profilebar/SymbolSearchWorker.h"

#include "files/AtomicFile.h"
#include "settings/FetchSettings.h"
#include "settings/Settings.h"

namespace orvex::gui {

namespace {

// The cache keeps the names last found; past this many the oldest go.
constexpr std::size_t kMaxCachedNames = 50000;

void Emit(SymbolSearchWorker& worker, const QString& typed, const std::vector<SymbolName>& names,
          void (SymbolSearchWorker::*signal)(const QString&, const QStringList&, const QStringList&))
{
    QStringList symbols;
    QStringList companies;
    for (const SymbolName& entry : names) {
        symbols.append(QString::fromStdString(entry.symbol));
        companies.append(QString::fromStdString(entry.name));
    }
    emit(worker.*signal)(typed, symbols, companies);
}

} // namespace

void SymbolSearchWorker::loadCache(const std::string& cachePath)
{
    Emit(*this, QString(), ReadSymbolNamesCache(cachePath), &SymbolSearchWorker::namesFound);
}

SymbolSearch SymbolSearchWorker::ask(const ServiceEndpoints& endpoints, const std::string& typed,
                                     const std::string& cachePath, const std::function<bool()>& cancelled)
{
    FetchOptions options = FetchOptionsFromSettings(Settings());
    options.cancelled = cancelled;
    // The service is on this machine and answers at once, or not at all.
    options.connectTimeout = std::chrono::seconds(5);
    options.totalTimeout = std::chrono::seconds(30);
    SymbolSearch found = SearchSymbolNames(endpoints, typed, TemporaryFileName(cachePath), options);
    if (found.error.empty() && !found.names.empty())
        keep(cachePath, found.names);
    return found;
}

void SymbolSearchWorker::keep(const std::string& cachePath, const std::vector<SymbolName>& found)
{
    // Read again each time: another program of the directory may have added names since.
    std::vector<SymbolName> cached = ReadSymbolNamesCache(cachePath);
    if (!MergeSymbolNames(cached, found))
        return;
    if (cached.size() > kMaxCachedNames)
        cached.erase(cached.begin(), cached.begin() + static_cast<std::ptrdiff_t>(cached.size() - kMaxCachedNames));
    // A cache that cannot be written only costs the next start a search.
    (void)WriteSymbolNamesCache(cachePath, cached);
}

void SymbolSearchWorker::search(const ServiceEndpoints& endpoints, const QString& typed, const std::string& cachePath,
                                const std::function<bool()>& cancelled)
{
    const SymbolSearch found = ask(endpoints, typed.toStdString(), cachePath, cancelled);
    if (!found.error.empty()) {
        emit searchFailed(typed, QString::fromStdString(found.error));
        return;
    }
    Emit(*this, typed, found.names, &SymbolSearchWorker::namesFound);
}

void SymbolSearchWorker::check(int request, const ServiceEndpoints& endpoints, const QStringList& symbols,
                               const std::string& cachePath, const std::function<bool()>& cancelled)
{
    QStringList unknown;
    for (const QString& symbol : symbols) {
        if (cancelled && cancelled())
            return;
        const SymbolSearch found = ask(endpoints, symbol.toStdString(), cachePath, cancelled);
        if (found.error.empty() && !HasSymbol(found.names, symbol.toStdString()))
            unknown.append(symbol);
        else if (found.error.empty())
            Emit(*this, symbol, found.names, &SymbolSearchWorker::namesFound);
    }
    emit checked(request, unknown);
}

} // namespace orvex::gui
