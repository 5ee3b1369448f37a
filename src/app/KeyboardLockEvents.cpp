// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/KeyboardLockEvents.h"

#include <QCoreApplication>
#include <QGuiApplication>

#ifdef ORVEX_HAVE_X11
#include <X11/XKBlib.h>
#include <xcb/xcb.h>
#endif

namespace orvex::gui {

KeyboardLockEvents::KeyboardLockEvents(QObject* parent) : QObject(parent)
{
#ifdef ORVEX_HAVE_X11
    auto* x11 = qGuiApp == nullptr ? nullptr : qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 == nullptr ? nullptr : x11->display();
    if (display == nullptr)
        return;
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    if (!XkbQueryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor))
        return;
    // Only the indicator events are added: the toolkit's own selection of keyboard events stays.
    if (!XkbSelectEventDetails(display, XkbUseCoreKbd, XkbIndicatorStateNotify, XkbAllIndicatorsMask,
                               XkbAllIndicatorsMask))
        return;
    XFlush(display);
    m_eventBase = eventBase;
    QCoreApplication::instance()->installNativeEventFilter(this);
#endif
}

KeyboardLockEvents::~KeyboardLockEvents()
{
    if (available() && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool KeyboardLockEvents::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
#ifdef ORVEX_HAVE_X11
    if (m_eventBase < 0 || eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Every keyboard extension event has the one event number; its second byte says which it is.
    if ((event->response_type & 0x7F) == m_eventBase && event->pad0 == XkbIndicatorStateNotify)
        emit changed();
#else
    Q_UNUSED(eventType)
    Q_UNUSED(message)
#endif
    // The toolkit sees the event too.
    return false;
}

} // namespace orvex::gui
