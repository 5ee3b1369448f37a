#include "browser/PageLoader.h"

#include "browser/PageFetchWorker.h"

#include <QThread>

#include <algorithm>

// One worker on its own thread.
class PageLoader::Lane
{
public:
    explicit Lane(PageLoader* owner) : worker(new PageFetchWorker)
    {
        worker->moveToThread(&thread);
        QObject::connect(&thread, &QThread::finished, worker, &QObject::deleteLater);
        QObject::connect(worker, &PageFetchWorker::fetched, owner, &PageLoader::onFetched);
        thread.start();
    }
    ~Lane()
    {
        thread.quit();
        thread.wait();
    }
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;

    QThread thread;
    PageFetchWorker* worker;
};

PageLoader::PageLoader(QObject* parent) : QObject(parent) {}

PageLoader::~PageLoader()
{
    m_lane.reset();
    m_retired.clear();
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
    connect(&retired->thread, &QThread::finished, this, [this, retired] {
        std::erase_if(m_retired, [retired](const std::unique_ptr<Lane>& lane) { return lane.get() == retired; });
    });
    retired->thread.quit();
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
