// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profilebar/SymbolCompletion.h"

#include "profilebar/SymbolSearchWorker.h"

#include "files/Paths.h"
#include "files/ProgramDirectory.h"
#include "quotes/TickerListCache.h"
#include "settings/FetchSettings.h"
#include "settings/Settings.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QStringListModel>

#include <ctime>

namespace orvex::gui {

namespace {

constexpr char kObjectName[] = "symbolCompletion";
// How often the list's age is looked at; a fresh cache is only read again.
constexpr int kRefreshCheckMs = 60 * 60 * 1000;
// The pause in typing after which the word is searched for.
constexpr int kSearchDelayMs = 250;
// An offer's symbol, which picking it puts in the field (its shown line may name the company too).
constexpr int kSymbolRole = Qt::UserRole + 1;
// The most symbols of one addition that the service is asked about.
constexpr qsizetype kMaxSymbolsChecked = 20;
// The most lines the completion offers at once.
constexpr std::size_t kMaxOffers = 200;

// Loads the list off the user-interface thread: the fetch blocks while the maker's site answers.
class TickerListWorker : public QObject
{
    Q_OBJECT
public:
    void load(const ServiceEndpoints& endpoints, const std::string& cachePath, bool fetch,
              const std::function<bool()>& cancelled)
    {
        const TickerListLoad loaded = LoadTickerList(endpoints, cachePath, std::time(nullptr),
                                                     fetch ? TickerListFetch::WhenStale : TickerListFetch::Never,
                                                     cancelled, FetchOptionsFromSettings(Settings()));
        QStringList symbols;
        symbols.reserve(static_cast<qsizetype>(loaded.symbols.size()));
        for (const std::string& symbol : loaded.symbols)
            symbols.append(QString::fromStdString(symbol));
        emit loadedList(symbols, loaded.fetched, QString::fromStdString(loaded.error));
    }

signals:
    void loadedList(const QStringList& symbols, bool fetched, const QString& error);
};

// The word the cursor is in or right after, and where it starts.
qsizetype WordStart(const QString& text, qsizetype cursor)
{
    qsizetype start = cursor;
    while (start > 0 && text[start - 1] != QLatin1Char(' '))
        --start;
    return start;
}

// The word before the cursor of a field.
QString WordBeforeCursor(const QLineEdit& field)
{
    const QString text = field.text();
    const qsizetype cursor = field.cursorPosition();
    const qsizetype start = WordStart(text, cursor);
    return text.mid(start, cursor - start);
}

// Completes the word before the cursor of one field; picking an entry replaces that word with its
// symbol. The lines show "SYMBOL — Name"; what picking gives is the symbol alone.
class FieldCompleter : public QObject
{
public:
    FieldCompleter(QLineEdit* field, SymbolCompletion* completion)
        : QObject(field), m_field(field), m_completion(completion)
    {
        m_offers = new QStandardItemModel(this);
        m_completer = new QCompleter(m_offers, this);
        m_completer->setObjectName(QStringLiteral("symbolCompleter"));
        m_completer->setWidget(field);
        // The offers are what the word finds, names included: the completer shows them as they are.
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        m_completer->setCompletionRole(kSymbolRole);
        m_completer->setMaxVisibleItems(10);
        m_completer->popup()->setAccessibleName(QStringLiteral("Symbols to choose"));
        // Enter on the list only picks: the field's own Enter (Add) comes with the next one.
        m_completer->popup()->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this] { offer(true); });
        connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
                [this](const QString& symbol) { take(symbol); });
        // A search's answer shows at once if the word it was for is still being typed.
        connect(completion, &SymbolCompletion::namesChanged, this, [this] {
            if (m_field->hasFocus() && !WordBeforeCursor(*m_field).isEmpty())
                offer(false);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            QAbstractItemView* list = m_completer->popup();
            if ((key == Qt::Key_Return || key == Qt::Key_Enter) && list->currentIndex().isValid()) {
                take(list->currentIndex().data(kSymbolRole).toString());
                list->hide();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void offer(bool typed)
    {
        const QString word = WordBeforeCursor(*m_field);
        if (word.isEmpty()) {
            m_completer->popup()->hide();
            return;
        }
        if (typed)
            m_completion->Search(word);
        const std::vector<SymbolName> offers = m_completion->Offers(word);
        m_offers->clear();
        for (const SymbolName& entry : offers) {
            auto* item = new QStandardItem(QString::fromStdString(CompletionLine(entry)));
            item->setData(QString::fromStdString(entry.symbol), kSymbolRole);
            item->setEditable(false);
            m_offers->appendRow(item);
        }
        if (offers.empty()) {
            m_completer->popup()->hide();
            return;
        }
        m_completer->complete();
    }

    void take(const QString& symbol)
    {
        const QString text = m_field->text();
        const qsizetype cursor = m_field->cursorPosition();
        const qsizetype start = WordStart(text, cursor);
        qsizetype end = cursor;
        while (end < text.size() && text[end] != QLatin1Char(' '))
            ++end;
        m_field->setText(text.left(start) + symbol + text.mid(end));
        m_field->setCursorPosition(static_cast<int>(start + symbol.size()));
    }

    QLineEdit* m_field;
    SymbolCompletion* m_completion;
    QStandardItemModel* m_offers = nullptr;
    QCompleter* m_completer = nullptr;
};

} // namespace

SymbolCompletion::SymbolCompletion(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(kObjectName));
    m_model = new QStringListModel(this);
    m_refresh.setInterval(kRefreshCheckMs);
    connect(&m_refresh, &QTimer::timeout, this, &SymbolCompletion::load);
    m_refresh.start();
    m_searchDelay.setSingleShot(true);
    m_searchDelay.setInterval(kSearchDelayMs);
    connect(&m_searchDelay, &QTimer::timeout, this, [this] {
        if (namesCachePath().empty())
            return;
        const bool posted = postSearchJob([endpoints = m_endpoints, typed = m_pendingSearch, path = namesCachePath()](
                                              SymbolSearchWorker& worker, const std::function<bool()>& cancelled) {
            worker.search(endpoints, typed, path, cancelled);
        });
        if (posted)
            m_searched.insert(m_pendingSearch);
    });
}

SymbolCompletion* SymbolCompletion::Existing(QObject* application)
{
    return application->findChild<SymbolCompletion*>(QString::fromLatin1(kObjectName), Qt::FindDirectChildrenOnly);
}

SymbolCompletion* SymbolCompletion::For(QObject* application, const ServiceEndpoints& endpoints, bool fetch)
{
    SymbolCompletion* completion = Existing(application);
    if (completion == nullptr)
        completion = new SymbolCompletion(application);
    completion->use(endpoints, fetch);
    return completion;
}

void SymbolCompletion::use(const ServiceEndpoints& endpoints, bool fetch)
{
    const bool moved = ProgramDirectory() != m_loadedDirectory;
    const bool changed = !m_loadedOnce || endpoints.makerHost != m_endpoints.makerHost || fetch != m_fetch || moved;
    // Another service may know other names, another directory has a cache of its own: what was asked is
    // asked again.
    if (endpoints.yahooHost != m_endpoints.yahooHost || fetch != m_fetch || moved)
        m_searched.clear();
    m_endpoints = endpoints;
    m_fetch = fetch;
    if (changed)
        load();
    if (moved || !m_namesLoaded) {
        m_namesLoaded = true;
        m_names.clear();
        rebuildKnown();
        if (!namesCachePath().empty())
            postSearchJob([path = namesCachePath()](SymbolSearchWorker& worker, const std::function<bool()>&) {
                worker.loadCache(path);
            });
    }
}

void SymbolCompletion::load()
{
    const std::string directory = ProgramDirectory();
    if (directory.empty())
        return;
    m_loadedOnce = true;
    m_loadedDirectory = directory;
    if (m_thread) {
        m_loadAgain = true;
        return;
    }
    m_thread = std::make_unique<WorkerThread>(QStringLiteral("ticker-list"));
    auto* worker = m_thread->start(std::make_unique<TickerListWorker>());
    if (worker == nullptr) {
        // The program is ending.
        m_thread.reset();
        return;
    }
    connect(worker, &TickerListWorker::loadedList, this, &SymbolCompletion::onLoaded);
    m_thread->post([worker, endpoints = m_endpoints, path = JoinPath(directory, kTickerListCacheName), fetch = m_fetch,
                    cancelled = m_thread->cancelCheck()] { worker->load(endpoints, path, fetch, cancelled); });
}

void SymbolCompletion::onLoaded(const QStringList& symbols, bool fetched, const QString& error)
{
    m_lastError = error;
    if (!symbols.isEmpty()) {
        QStringList sorted = symbols;
        sorted.sort(Qt::CaseInsensitive);
        m_model->setStringList(sorted);
        rebuildKnown();
    }
    // The thread's work is done; it ends now, and another starts for a load asked for meanwhile.
    QTimer::singleShot(0, this, [this] {
        m_thread.reset();
        if (m_loadAgain) {
            m_loadAgain = false;
            load();
        }
    });
    emit listLoaded(static_cast<int>(m_model->rowCount()), fetched);
}

void SymbolCompletion::Attach(QLineEdit* field)
{
    new FieldCompleter(field, this);
}

std::string SymbolCompletion::namesCachePath() const
{
    const std::string directory = ProgramDirectory();
    return directory.empty() ? std::string() : JoinPath(directory, kSymbolNamesCacheName);
}

bool SymbolCompletion::searches() const
{
    return m_fetch && HostSearchesNames(m_endpoints);
}

bool SymbolCompletion::postSearchJob(std::function<void(SymbolSearchWorker&, const std::function<bool()>&)> job)
{
    SymbolSearchWorker* worker = searcher();
    if (worker == nullptr)
        return false;
    ++m_searchJobs;
    const bool posted = m_searchThread->post([worker, job = std::move(job), cancelled = m_searchThread->cancelCheck()] {
        job(*worker, cancelled);
        emit worker->finished();
    });
    if (!posted)
        --m_searchJobs;
    return posted;
}

void SymbolCompletion::onSearchJobDone()
{
    // The thread ends once its work is done, as the list's does: searches come seldom, in bursts.
    if (--m_searchJobs > 0)
        return;
    QTimer::singleShot(0, this, [this] {
        if (m_searchJobs == 0) {
            m_searcher = nullptr;
            m_searchThread.reset();
        }
    });
}

SymbolSearchWorker* SymbolCompletion::searcher()
{
    if (!m_searchThread) {
        m_searchThread = std::make_unique<WorkerThread>(QStringLiteral("symbol-search"));
        m_searcher = m_searchThread->start(std::make_unique<SymbolSearchWorker>());
        if (m_searcher != nullptr) {
            connect(m_searcher, &SymbolSearchWorker::namesFound, this,
                    [this](const QString&, const QStringList& symbols, const QStringList& names) {
                        onNamesFound(symbols, names);
                    });
            connect(m_searcher, &SymbolSearchWorker::searchFailed, this,
                    [this](const QString& typed, const QString&) { m_searched.remove(typed); });
            connect(m_searcher, &SymbolSearchWorker::checked, this, &SymbolCompletion::onChecked);
            connect(m_searcher, &SymbolSearchWorker::finished, this, &SymbolCompletion::onSearchJobDone);
        }
    }
    return m_searchThread->isRunning() ? m_searcher : nullptr;
}

void SymbolCompletion::onNamesFound(const QStringList& symbols, const QStringList& names)
{
    std::vector<SymbolName> found;
    found.reserve(static_cast<std::size_t>(symbols.size()));
    for (qsizetype i = 0; i < symbols.size() && i < names.size(); ++i)
        found.push_back({symbols[i].toStdString(), names[i].toStdString()});
    if (!MergeSymbolNames(m_names, found))
        return;
    rebuildKnown();
    emit namesChanged();
}

void SymbolCompletion::rebuildKnown()
{
    m_known = m_names;
    std::vector<SymbolName> listed;
    const QStringList symbols = m_model->stringList();
    listed.reserve(static_cast<std::size_t>(symbols.size()));
    for (const QString& symbol : symbols)
        listed.push_back({symbol.toStdString(), {}});
    MergeSymbolNames(m_known, listed);
    m_knownSymbols.clear();
    for (const SymbolName& entry : m_known)
        m_knownSymbols.insert(entry.symbol);
}

std::vector<SymbolName> SymbolCompletion::Offers(const QString& typed) const
{
    return MatchSymbolNames(m_known, typed.toStdString(), kMaxOffers);
}

void SymbolCompletion::Search(const QString& typed)
{
    const QString word = typed.trimmed().toUpper();
    if (!searches() || word.isEmpty() || m_searched.contains(word))
        return;
    m_pendingSearch = word;
    m_searchDelay.start();
}

void SymbolCompletion::CheckKnown(const QStringList& symbols, QObject* context,
                                  std::function<void(const QStringList&)> done)
{
    QStringList unlisted;
    for (const QString& symbol : symbols) {
        if (!m_knownSymbols.contains(SymbolFromText(symbol.toStdString())))
            unlisted.append(symbol);
    }
    if (unlisted.isEmpty())
        return;
    // A long list pasted in would be a flood of searches, and a provider's minute spent: the first few
    // are asked about.
    const int request = ++m_nextCheck;
    const bool asked =
        searches() && !namesCachePath().empty() &&
        postSearchJob([request, endpoints = m_endpoints, symbols = unlisted.mid(0, kMaxSymbolsChecked),
                       path = namesCachePath()](SymbolSearchWorker& worker, const std::function<bool()>& cancelled) {
            worker.check(request, endpoints, symbols, path, cancelled);
        });
    if (asked) {
        m_checks.insert(request, Check{context, std::move(done)});
        return;
    }
    // The maker's list is the one source there is; without it nobody can tell.
    if (!m_model->stringList().isEmpty())
        QTimer::singleShot(0, context, [done = std::move(done), unlisted] { done(unlisted); });
}

void SymbolCompletion::onChecked(int request, const QStringList& unknown)
{
    const Check check = m_checks.take(request);
    if (check.context.isNull() || !check.done || unknown.isEmpty())
        return;
    check.done(unknown);
}

QStringList SymbolCompletion::symbols() const
{
    return m_model->stringList();
}

} // namespace orvex::gui

#include "SymbolCompletion.moc"
