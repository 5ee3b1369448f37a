// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

namespace orvex::gui {

// Says when the keyboard lock indicators change, where the window system reports it (the X
// server's keyboard extension); so the lock panes follow the keyboard without asking it over and
// over. Where it does not, available() is false and the state has to be read now and then.
class KeyboardLockEvents : public QObject, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    explicit KeyboardLockEvents(QObject* parent = nullptr);
    ~KeyboardLockEvents() override;

    bool available() const { return m_eventBase >= 0; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    // An indicator went on or off; QueryKeyboardLocks() tells the new state.
    void changed();

private:
    // The first event number of the keyboard extension, or -1 while there are no events to follow.
    int m_eventBase = -1;
};

} // namespace orvex::gui
