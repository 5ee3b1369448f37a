// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "quotes/ServiceEndpoints.h"
#include "quotes/SymbolNames.h"
#include "threads/WorkerThread.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class QCompleter;
class QLineEdit;
class QStringListModel;

namespace orvex::gui {

class SymbolSearchWorker;

// Completes the symbols typed into the profile bars' symbol fields from the maker's ticker list and
// from the companies' names the quote service's search finds: one list for the process, read on a
// worker thread from its cache in the program directory, fetched from the maker's site when the cache
// is missing or a day old, and looked at again every hour. Names are searched for on a worker of their
// own as the user types (only of the bundled service on this machine) and kept in a cache beside it.
class SymbolCompletion : public QObject
{
    Q_OBJECT
public:
    // The process's one completion, a child of the application object, made the first time it is asked
    // for. Its list is loaded then, and again when a window asks with another maker's site or the
    // program directory has changed. With fetch false only the cache is read.
    static SymbolCompletion* For(QObject* application, const ServiceEndpoints& endpoints, bool fetch);
    // The process's completion when one was made; nullptr before.
    static SymbolCompletion* Existing(QObject* application);

    // Completes the word before the cursor of field: "MS" offers MSFT and the other symbols that begin
    // so, "micro" the symbols of companies so named ("MSFT — Microsoft Corp"); picking one puts its
    // symbol in place of the word.
    void Attach(QLineEdit* field);

    // What typed finds now, best first (MatchSymbolNames).
    std::vector<SymbolName> Offers(const QString& typed) const;
    // Asks the service's search for typed shortly, unless it was asked already; namesChanged follows
    // what it finds.
    void Search(const QString& typed);
    // Finds out which of symbols no source knows, from the lists and the service's search, and gives
    // them to done on this thread unless context is gone by then. A symbol nobody could be asked about
    // is not among them, nor one past the first 20 that the lists lack.
    void CheckKnown(const QStringList& symbols, QObject* context, std::function<void(const QStringList&)> done);

    // The maker's list, in order ignoring case.
    QStringList symbols() const;
    QStringListModel* model() const { return m_model; }
    // Why the list could not be fetched the last time, empty when it could.
    QString lastError() const { return m_lastError; }

signals:
    // A list came (from the cache or the site).
    void listLoaded(int symbolCount, bool fetched);
    // Names came from the cache or a search: what Offers gives may have changed.
    void namesChanged();

private:
    explicit SymbolCompletion(QObject* parent);
    void use(const ServiceEndpoints& endpoints, bool fetch);
    void load();
    void onLoaded(const QStringList& symbols, bool fetched, const QString& error);
    bool searches() const;
    SymbolSearchWorker* searcher();
    // Runs job on the searches' worker, starting its thread when none runs; false when none can.
    bool postSearchJob(std::function<void(SymbolSearchWorker&, const std::function<bool()>&)> job);
    void onSearchJobDone();
    void onNamesFound(const QStringList& symbols, const QStringList& names);
    void onChecked(int request, const QStringList& unknown);
    void rebuildKnown();
    std::string namesCachePath() const;

    ServiceEndpoints m_endpoints;
    bool m_fetch = true;
    std::string m_loadedDirectory;
    bool m_loadedOnce = false;
    // A thread only while a load runs: the list is loaded seldom.
    std::unique_ptr<WorkerThread> m_thread;
    bool m_loadAgain = false;
    QStringListModel* m_model = nullptr;
    QTimer m_refresh;
    QString m_lastError;

    // The names found, and those with the maker's symbols that have none: what Offers looks in.
    std::vector<SymbolName> m_names;
    std::vector<SymbolName> m_known;
    std::unordered_set<std::string> m_knownSymbols;
    // The searches' worker: a thread only while it has work.
    std::unique_ptr<WorkerThread> m_searchThread;
    SymbolSearchWorker* m_searcher = nullptr;
    int m_searchJobs = 0;
    // Typing waits for a pause before its search; what was searched for is not asked again.
    QTimer m_searchDelay;
    QString m_pendingSearch;
    QSet<QString> m_searched;
    struct Check
    {
        QPointer<QObject> context;
        std::function<void(const QStringList&)> done;
    };
    QHash<int, Check> m_checks;
    int m_nextCheck = 0;
    bool m_namesLoaded = false;
};

} // namespace orvex::gui
