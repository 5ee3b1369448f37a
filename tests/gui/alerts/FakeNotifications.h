// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

// A notification server of the tests on its own connection to the session bus: it takes the
// freedesktop name and records every notification it is sent.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    FakeNotifications();
    ~FakeNotifications() override;

    // Whether the name was taken (a session bus runs and no other server holds it).
    bool registered() const { return m_registered; }
    // The bodies of the notifications received, in order.
    QStringList bodies;
    // The actions (name, text, name, text ...) of each notification received, in order.
    QList<QStringList> actions;
    // What GetCapabilities answers.
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    // Emits ActionInvoked for the notification with this id.
    void invoke(uint id, const QString& action);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    QStringList GetCapabilities();
    void CloseNotification(uint id);
    void GetServerInformation(QString& name, QString& vendor, QString& version, QString& specVersion);

signals:
    void ActionInvoked(uint id, const QString& actionKey);
    // Sent for a notification closed on request, as servers do: notify-send waits for it after an action.
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    bool m_registered = false;
};
