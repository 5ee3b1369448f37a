// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FakeNotifications.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

} // namespace

FakeNotifications::FakeNotifications()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-notifications")))
{
    m_registered =
        m_bus.isConnected() && m_bus.registerService(kService) &&
        m_bus.registerObject(kPath, this, QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
}

FakeNotifications::~FakeNotifications()
{
    if (m_registered) {
        m_bus.unregisterObject(kPath);
        m_bus.unregisterService(kService);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
}

uint FakeNotifications::Notify(const QString&, uint, const QString&, const QString&, const QString& body,
                               const QStringList& offered, const QVariantMap&, int)
{
    actions.append(offered);
    bodies.append(body);
    return static_cast<uint>(bodies.size());
}

QStringList FakeNotifications::GetCapabilities()
{
    return capabilities;
}

void FakeNotifications::CloseNotification(uint id)
{
    // 3: closed by a call to CloseNotification.
    emit NotificationClosed(id, 3);
}

void FakeNotifications::GetServerInformation(QString& name, QString& vendor, QString& version, QString& specVersion)
{
    name = QStringLiteral("fake");
    vendor = QStringLiteral("orvex tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
}

void FakeNotifications::invoke(uint id, const QString& action)
{
    emit ActionInvoked(id, action);
}
