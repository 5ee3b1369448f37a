// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The engine's module: the page display of Qt WebEngine behind PageDisplay. It links the engine and
// nothing of the program's, which it reaches only through the listener it is given.
#include "browser/PageDisplay.h"

#include <QPointer>
#include <QPrinter>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace orvex::gui {

namespace {

EngineLoad::Status LoadStatus(QWebEngineLoadingInfo::LoadStatus status)
{
    switch (status) {
    case QWebEngineLoadingInfo::LoadStartedStatus:
        return EngineLoad::Status::Started;
    case QWebEngineLoadingInfo::LoadSucceededStatus:
        return EngineLoad::Status::Succeeded;
    case QWebEngineLoadingInfo::LoadStoppedStatus:
        return EngineLoad::Status::Stopped;
    case QWebEngineLoadingInfo::LoadFailedStatus:
        break;
    }
    return EngineLoad::Status::Failed;
}

QWebEnginePage::WebAction PageAction(PageDisplay::EditAction action)
{
    switch (action) {
    case PageDisplay::EditAction::Cut:
        return QWebEnginePage::Cut;
    case PageDisplay::EditAction::Copy:
        return QWebEnginePage::Copy;
    case PageDisplay::EditAction::Paste:
        break;
    }
    return QWebEnginePage::Paste;
}

class EnginePageDisplay : public PageDisplay
{
public:
    explicit EnginePageDisplay(PageDisplayListener& listener) : m_listener(listener) {}

    void startEngine() override { QWebEngineProfile::defaultProfile(); }

    void makePage(QObject* owner) override
    {
        if (m_page == nullptr)
            m_page = new QWebEnginePage(QWebEngineProfile::defaultProfile(), owner);
    }

    bool pageMade() const override { return m_page != nullptr; }

    QWidget* makeView(QWidget* parent) override
    {
        if (m_view != nullptr)
            return m_view;
        makePage(parent);
        m_view = new QWebEngineView(m_page, parent);
        // The view owns its page, as it owns one it makes itself.
        m_page->setParent(m_view);
        // The program's own local pages (the realtime quote form) post to web servers.
        m_view->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        // A page that cannot be shown gets the program's own page, which says why and what to check.
        m_view->settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);

        // The view is the context: nothing is told once it has gone.
        PageDisplayListener* listener = &m_listener;
        QObject::connect(
            m_page, &QWebEnginePage::loadingChanged, m_view, [listener](const QWebEngineLoadingInfo& info) {
                listener->onLoadingChanged({LoadStatus(info.status()), info.url(),
                                            info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain,
                                            info.errorCode(), info.errorString()});
            });
        QObject::connect(m_view, &QWebEngineView::loadProgress, m_view,
                         [listener](int percent) { listener->onLoadProgress(percent); });
        QObject::connect(m_view, &QWebEngineView::titleChanged, m_view,
                         [listener](const QString& title) { listener->onTitleChanged(title); });
        QObject::connect(m_view, &QWebEngineView::urlChanged, m_view,
                         [listener](const QUrl& url) { listener->onUrlChanged(url); });
        QObject::connect(m_view, &QWebEngineView::printFinished, m_view, [listener] { listener->onPrintFinished(); });
        QObject::connect(m_page, &QWebEnginePage::renderProcessTerminated, m_view,
                         [listener](QWebEnginePage::RenderProcessTerminationStatus status) {
                             listener->onRenderProcessEnded(status == QWebEnginePage::NormalTerminationStatus);
                         });
        return m_view;
    }

    QWebEngineView* view() const override { return m_view; }

    void load(const QUrl& url) override { m_view->load(url); }
    void setHtml(const QString& html, const QUrl& base) override { m_view->setHtml(html, base); }
    bool canGoBack() const override { return m_view->history()->canGoBack(); }
    bool canGoForward() const override { return m_view->history()->canGoForward(); }
    void back() override { m_view->back(); }
    void forward() override { m_view->forward(); }
    void stop() override { m_view->stop(); }
    void reload() override { m_view->reload(); }
    QUrl url() const override { return m_view->url(); }
    QString title() const override { return m_view->title(); }
    void trigger(EditAction action) override { m_view->triggerPageAction(PageAction(action)); }
    void print(QPrinter* printer) override { m_view->print(printer); }
    void runJavaScript(const QString& script, const std::function<void(const QVariant&)>& then) override
    {
        if (then)
            m_page->runJavaScript(script, then);
        else
            m_page->runJavaScript(script);
    }

private:
    PageDisplayListener& m_listener;
    // Children of the control's widgets, which may go first.
    QPointer<QWebEnginePage> m_page;
    QPointer<QWebEngineView> m_view;
};

} // namespace

} // namespace orvex::gui

extern "C" __attribute__((visibility("default"))) orvex::gui::PageDisplay*
orvex_make_page_display(orvex::gui::PageDisplayListener* listener)
{
    return listener != nullptr ? new orvex::gui::EnginePageDisplay(*listener) : nullptr;
}
