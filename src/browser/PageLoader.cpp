#include "browser/PageLoader.h"

#include "browser/PageFetchWorker.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace {

// How long closing waits for a worker still reading; one blocked longer on a server that has
// stopped answering is left to end on its own, so that closing never freezes the window.
constexpr int kCloseWaitMs = 1000;

} // namespace

// One worker on its own thread. The thread and the worker delete themselves once the thread
// has finished.
class PageLoader::Lane
{
public:
    explicit Lane(PageLoader* owner) : thread(new QThread), worker(new PageFetchWorker)
    {
        worker->moveToThread(thread);
        QObject::connect(thread, &QThread::finished, worker, &QObject::deleteLater);
        QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        QObject::connect(worker, &PageFetchWorker::fetched, owner, &PageLoader::onFetched);
        thread->start();
    }
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    QPointer<QThread> thread; // gone once finished and deleted
    PageFetchWorker* worker;
};

PageLoader::PageLoader(QObject* parent) : QObject(parent) {}

PageLoader::~PageLoader()
{
    if (m_lane)
        m_retired.push_back(std::move(m_lane));
    for (const auto& lane : m_retired) {
        if (lane->thread)
            lane->thread->quit();
    }
    const QDeadlineTimer deadline(kCloseWaitMs);
    for (const auto& lane : m_retired) {
        if (lane->thread)
            lane->thread->wait(deadline);
    }
}

void PageLoader::loadPage(const QUrl& url, const QByteArray& postBody)
{
    cancel();
    m_pageTicket = m_nextTicket++;
    send(m_pageTicket, url, postBody);
}

void PageLoader::loadResource(const QUrl& url)
{
    const quint64 ticket = m_nextTicket++;
    m_resourceTickets.insert(ticket, url);
    send(ticket, url, {});
}

void PageLoader::cancel()
{
    const bool busy = m_pageTicket != 0 || !m_resourceTickets.isEmpty();
    m_pageTicket = 0;
    m_resourceTickets.clear();
    if (!busy || !m_lane)
        return;
    // The worker may be blocked in a slow fetch: let it finish there and drop its queue.
    Lane* retired = m_lane.get();
    connect(retired->thread, &QThread::finished, this, [this, retired] {
        std::erase_if(m_retired, [retired](const std::unique_ptr<Lane>& lane) { return lane.get() == retired; });
    });
    retired->thread->quit();
    m_retired.push_back(std::move(m_lane));
}

void PageLoader::send(quint64 ticket, const QUrl& url, const QByteArray& postBody)
{
    if (!m_lane)
        m_lane = std::make_unique<Lane>(this);
    PageFetchWorker* worker = m_lane->worker;
    QMetaObject::invokeMethod(
        worker, [worker, ticket, url, postBody] { worker->fetch(ticket, url, postBody); }, Qt::QueuedConnection);
}

void PageLoader::onFetched(quint64 ticket, bool ok, const QByteArray& body, const QString& error)
{
    if (ticket == m_pageTicket) {
        m_pageTicket = 0;
        emit pageLoaded(ok, body, error);
        return;
    }
    const auto resource = m_resourceTickets.constFind(ticket);
    if (resource == m_resourceTickets.constEnd())
        return; // abandoned
    const QUrl url = *resource;
    m_resourceTickets.erase(resource);
    if (ok)
        emit resourceLoaded(url, body);
}
