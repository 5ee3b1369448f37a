// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>

class QPrinter;
class QWebEngineView;
class QWidget;

namespace orvex::gui {

// A load of the engine's page display as it changes: started, then succeeded, stopped or failed.
struct EngineLoad
{
    enum class Status
    {
        Started,
        Succeeded,
        Stopped,
        Failed,
    };
    Status status = Status::Started;
    QUrl url;
    bool httpStatus = false; // errorCode is the HTTP status of the answer, else the engine's number
    int errorCode = 0;
    QString errorString;
};

// What the engine's page display tells the control that holds it.
class PageDisplayListener
{
public:
    virtual ~PageDisplayListener() = default;
    virtual void onLoadingChanged(const EngineLoad& load) = 0;
    virtual void onLoadProgress(int percent) = 0;
    virtual void onTitleChanged(const QString& title) = 0;
    virtual void onUrlChanged(const QUrl& url) = 0;
    virtual void onPrintFinished() = 0;
    // The page's process ended, normally or not.
    virtual void onRenderProcessEnded(bool normally) = 0;
};

// The engine's page display, made by the engine's own module, which the program loads only when the
// display is started: the engine's libraries are the largest part of the program's own start-up, and
// the window is up before they are needed. Made in three steps, each a while long: the engine itself,
// the page, and the view that shows it.
class PageDisplay
{
public:
    enum class EditAction
    {
        Cut,
        Copy,
        Paste,
    };

    virtual ~PageDisplay() = default;
    virtual void startEngine() = 0;
    // The page, a child of owner until the view takes it.
    virtual void makePage(QObject* owner) = 0;
    virtual bool pageMade() const = 0;
    // The view, a child of parent (the page made first if need be), set up for the program's pages.
    virtual QWidget* makeView(QWidget* parent) = 0;
    // The view as the engine's own widget, for those that link the engine; nullptr before makeView.
    virtual QWebEngineView* view() const = 0;

    virtual void load(const QUrl& url) = 0;
    virtual void setHtml(const QString& html, const QUrl& base) = 0;
    virtual bool canGoBack() const = 0;
    virtual bool canGoForward() const = 0;
    virtual void back() = 0;
    virtual void forward() = 0;
    virtual void stop() = 0;
    virtual void reload() = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
    virtual void trigger(EditAction action) = 0;
    // Prints in the background; the listener hears when it is done.
    virtual void print(QPrinter* printer) = 0;
    virtual void runJavaScript(const QString& script, const std::function<void(const QVariant&)>& then) = 0;
};

// The function of the engine's module that makes a page display telling listener.
using MakePageDisplay = PageDisplay* (*)(PageDisplayListener* listener);
inline constexpr char kMakePageDisplaySymbol[] = "orvex_make_page_display";

} // namespace orvex::gui
