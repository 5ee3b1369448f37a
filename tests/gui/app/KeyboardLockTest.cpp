// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainStatusBar.h"

#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include <X11/XKBlib.h>
#include <X11/keysym.h>

using namespace orvex::gui;

// The lock panes on a real X server: they follow a lock turned on and off by any client, and the
// window asks the server nothing while the keyboard stays as it is.
class KeyboardLockTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (run-on-xvfb.sh)");
        auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        QVERIFY(x11 != nullptr);
        m_display = x11->display();
        QVERIFY(m_display != nullptr);
    }

    void panesFollowTheLocks_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("text");
        QTest::addColumn<unsigned int>("keysym");
        QTest::newRow("caps") << QStringLiteral("capsPane") << QStringLiteral("CAP") << unsigned{XK_Caps_Lock};
        QTest::newRow("num") << QStringLiteral("numPane") << QStringLiteral("NUM") << unsigned{XK_Num_Lock};
    }

    void panesFollowTheLocks()
    {
        QFETCH(QString, pane);
        QFETCH(QString, text);
        QFETCH(unsigned int, keysym);
        const unsigned int mask = XkbKeysymToModifiers(m_display, keysym);
        QVERIFY(mask != 0);

        MainStatusBar status(ClockSource{});
        status.show();
        QVERIFY(QTest::qWaitForWindowExposed(&status));
        auto* label = status.findChild<QLabel*>(pane);
        QVERIFY(label != nullptr);
        QVERIFY(!label->isEnabled());

        setLock(mask, true);
        QTRY_VERIFY(label->isEnabled());
        QCOMPARE(label->accessibleName(), text + QStringLiteral(" on"));
        // Only that one lock shows on.
        int on = 0;
        for (const char* name : {"capsPane", "numPane", "scrollPane"})
            on += status.findChild<QLabel*>(QString::fromLatin1(name))->isEnabled() ? 1 : 0;
        QCOMPARE(on, 1);

        setLock(mask, false);
        QTRY_VERIFY(!label->isEnabled());
        QCOMPARE(label->accessibleName(), text + QStringLiteral(" off"));
    }

    void nothingAsksTheServerWhileTheKeyboardStays()
    {
        MainStatusBar status(ClockSource{});
        status.show();
        QVERIFY(QTest::qWaitForWindowExposed(&status));
        QTest::qWait(100);
        // The lock state is read through this connection; a window that asked for it now and then
        // would send requests while nothing happens. The server tells the changes instead.
        const unsigned long next = NextRequest(m_display);
        QTest::qWait(1500);
        QCOMPARE(NextRequest(m_display), next);
    }

private:
    void setLock(unsigned int mask, bool on)
    {
        QVERIFY(XkbLockModifiers(m_display, XkbUseCoreKbd, mask, on ? mask : 0));
        XFlush(m_display);
    }

    Display* m_display = nullptr;
};

QTEST_MAIN(KeyboardLockTest)
#include "KeyboardLockTest.moc"
