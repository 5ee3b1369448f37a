#include "browser/PageLoader.h"

#include "browser/PageFetchWorker.h"

#include <QDeadlineTimer>

namespace orvex::gui {

namespace {

// How long closing waits for the worker. A fetch ends at once when cancelled, but a local file
// read cannot be interrupted: a worker still busy after this is left to end on its own, so that
// closing never freezes the window.
constexpr int kCloseWaitMs = 1000;

} // namespace

PageLoader::PageLoader(QObject* parent) : QObject(parent), m_cancel(std::make_shared<std::atomic<bool>>(false)) {}

PageLoader::~PageLoader()
{
    m_cancel->store(true);
    if (m_thread) {
        m_thread->quit();
        m_thread->wait(QDeadlineTimer(kCloseWaitMs));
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
    if (!busy)
        return;
    m_cancel->store(true);
    m_cancel = std::make_shared<std::atomic<bool>>(false);
}

void PageLoader::send(quint64 ticket, const QUrl& url, const QByteArray& postBody)
{
    if (!m_worker) {
        m_thread = new QThread;
        m_worker = new PageFetchWorker;
        m_worker->moveToThread(m_thread);
        connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        connect(m_worker, &PageFetchWorker::fetched, this, &PageLoader::onFetched);
        m_thread->start();
    }
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, ticket, url, postBody, cancel = PageFetchWorker::CancelFlag(m_cancel)] {
            worker->fetch(ticket, url, postBody, cancel);
        },
        Qt::QueuedConnection);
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

} // namespace orvex::gui
