#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

// Reads pages and their images for the older browser control off the user-interface thread,
// so that the window never freezes while a server is slow. Only the newest request counts:
// starting a page or cancelling abandons what is pending, and a late answer to an abandoned
// request is never delivered. A worker busy with an abandoned request is left to finish on its
// own and a fresh one takes the next request.
class PageLoader : public QObject
{
    Q_OBJECT
public:
    explicit PageLoader(QObject* parent = nullptr);
    // Waits a moment for the workers to finish what they are reading, no longer.
    ~PageLoader() override;

    // Starts reading a page (posting postBody when it is not empty); abandons what is pending.
    void loadPage(const QUrl& url, const QByteArray& postBody);
    // Starts reading an image of the page shown; abandoned by the next loadPage or cancel.
    void loadResource(const QUrl& url);
    // Abandons everything pending.
    void cancel();
    bool pagePending() const { return m_pageTicket != 0; }

signals:
    void pageLoaded(bool ok, const QByteArray& body, const QString& error);
    void resourceLoaded(const QUrl& url, const QByteArray& body);

private:
    class Lane;

    void send(quint64 ticket, const QUrl& url, const QByteArray& postBody);
    void onFetched(quint64 ticket, bool ok, const QByteArray& body, const QString& error);

    std::unique_ptr<Lane> m_lane;
    std::vector<std::unique_ptr<Lane>> m_retired;
    quint64 m_nextTicket = 1;
    quint64 m_pageTicket = 0;
    QHash<quint64, QUrl> m_resourceTickets;
};
