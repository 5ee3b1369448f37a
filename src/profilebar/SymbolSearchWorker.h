// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quotes/ServiceEndpoints.h"
#include "quotes/SymbolNames.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

namespace orvex::gui {

// Asks the quote service's search off the user-interface thread, and keeps what it finds in the names'
// cache in the program directory. The one writer of that cache in the process.
class SymbolSearchWorker : public QObject
{
    Q_OBJECT
public:
    // Reads the cache at cachePath; namesFound gives its entries.
    void loadCache(const std::string& cachePath);
    // Asks for what typed finds and keeps it in the cache; namesFound gives it, or searchFailed why not.
    void search(const ServiceEndpoints& endpoints, const QString& typed, const std::string& cachePath,
                const std::function<bool()>& cancelled);
    // Asks for each symbol whether the service's source knows it; checked gives those it does not. A
    // symbol the service could not be asked about is not among them: nobody can tell.
    void check(int request, const ServiceEndpoints& endpoints, const QStringList& symbols, const std::string& cachePath,
               const std::function<bool()>& cancelled);

signals:
    // Entries (symbols and their names, row for row) from the cache or a search.
    void namesFound(const QString& typed, const QStringList& symbols, const QStringList& names);
    void searchFailed(const QString& typed, const QString& error);
    void checked(int request, const QStringList& unknown);
    // A job posted to the worker is over; its results came before.
    void finished();

private:
    SymbolSearch ask(const ServiceEndpoints& endpoints, const std::string& typed, const std::string& cachePath,
                     const std::function<bool()>& cancelled);
    void keep(const std::string& cachePath, const std::vector<SymbolName>& found);
};

} // namespace orvex::gui
