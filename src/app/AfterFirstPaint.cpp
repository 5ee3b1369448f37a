// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/AfterFirstPaint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace orvex::gui {

namespace {

// Watches the window's first exposure; the window paints while it handles that event, so what
// is posted from here comes after the paint.
class FirstExposeWatch : public QObject
{
public:
    FirstExposeWatch(QWidget& window, std::function<void()> then)
        : QObject(&window), m_window(window), m_then(std::move(then))
    {
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, &m_window, std::move(m_then));
            deleteLater();
        }
        return false;
    }

private:
    QWidget& m_window;
    std::function<void()> m_then;
};

} // namespace

void RunAfterFirstPaint(QWidget& window, std::function<void()> then)
{
    if (window.windowHandle() == nullptr) {
        QTimer::singleShot(0, &window, std::move(then));
        return;
    }
    new FirstExposeWatch(window, std::move(then));
}

} // namespace orvex::gui
