// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/MainStatusBar.h"

#include "app/KeyboardLockEvents.h"
#include "app/KeyboardLocks.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace orvex::gui {

namespace {

// How long a notice stays over the message line.
constexpr int kNoticeMilliseconds = 15000;

void ShowLock(QLabel* pane, bool on)
{
    pane->setEnabled(on);
    // A screen reader hears the state, which the pane shows only by its dimming.
    pane->setAccessibleName(pane->text() + (on ? QStringLiteral(" on") : QStringLiteral(" off")));
}

QLabel* MakePane(const QString& text, const QString& name, QWidget* parent)
{
    auto* pane = new QLabel(text, parent);
    pane->setObjectName(name);
    pane->setAccessibleName(text.isEmpty() ? name : text);
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    pane->setAlignment(Qt::AlignCenter);
    return pane;
}

} // namespace

MainStatusBar::MainStatusBar(ClockSource clock, QWidget* parent) : QStatusBar(parent), m_clock(std::move(clock))
{
    setObjectName(QStringLiteral("statusBar"));
    setAccessibleName(QStringLiteral("Status bar"));
    if (!m_clock)
        m_clock = [] { return std::time(nullptr); };

    m_idle = new QLabel(this);
    m_idle->setObjectName(QStringLiteral("messagePane"));
    setIdleText(QStringLiteral("Ready"));
    addWidget(m_idle, 1);

    m_sourcePane = MakePane(QString(), QStringLiteral("sourcePane"), this);
    m_sourcePane->setAccessibleDescription(QStringLiteral("Quote source"));
    m_sourcePane->hide();
    addPermanentWidget(m_sourcePane);

    m_clockPane = MakePane(QString(), QStringLiteral("clockPane"), this);
    m_clockPane->setAccessibleDescription(QStringLiteral("Clock"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen != nullptr)
        m_clockPane->setMinimumWidth(screen->geometry().width() / 4);
    addPermanentWidget(m_clockPane);

    m_caps = MakePane(QStringLiteral("CAP"), QStringLiteral("capsPane"), this);
    m_num = MakePane(QStringLiteral("NUM"), QStringLiteral("numPane"), this);
    m_scroll = MakePane(QStringLiteral("SCRL"), QStringLiteral("scrollPane"), this);
    for (QLabel* pane : {m_caps, m_num, m_scroll})
        addPermanentWidget(pane);

    // Followed before the first reading, so that no change falls between the two.
    auto* lockEvents = new KeyboardLockEvents(this);
    if (lockEvents->available()) {
        connect(lockEvents, &KeyboardLockEvents::changed, this, &MainStatusBar::updateLocks);
    } else if (QueryKeyboardLocks().has_value()) {
        // A window system that tells the state but not its changes is asked twice a second.
        m_lockTimer = new QTimer(this);
        m_lockTimer->setObjectName(QStringLiteral("lockTimer"));
        connect(m_lockTimer, &QTimer::timeout, this, &MainStatusBar::updateLocks);
        m_lockTimer->start(500);
    }
    updateLocks();
}

void MainStatusBar::UpdateClock()
{
    const QString time = FormatClock(m_clock());
    m_clockPane->setText(time);
    m_clockPane->setAccessibleName(time.simplified());
    m_clockPane->repaint();
}

QString MainStatusBar::clockText() const
{
    return m_clockPane->text();
}

QString MainStatusBar::idleText() const
{
    return m_idle->text();
}

void MainStatusBar::setIdleText(const QString& text)
{
    m_idle->setText(text);
    m_idle->setAccessibleName(text);
}

void MainStatusBar::ShowLoading(const QString& place, int percent)
{
    setIdleText(QStringLiteral("Loading %1\u2026 %2%").arg(place).arg(percent));
}

void MainStatusBar::ShowReady()
{
    setIdleText(QStringLiteral("Ready"));
}

void MainStatusBar::ShowNotice(const QString& text)
{
    showMessage(text, kNoticeMilliseconds);
}

void MainStatusBar::ShowLasting(const QString& text)
{
    m_lasting = text;
    showMessage(text);
}

void MainStatusBar::ClearLasting()
{
    if (!m_lasting.isEmpty() && currentMessage() == m_lasting)
        clearMessage();
    m_lasting.clear();
}

void MainStatusBar::ShowQuoteSource(const QString& text)
{
    m_sourcePane->setText(text);
    m_sourcePane->setAccessibleName(text.isEmpty() ? QStringLiteral("Quote source") : text);
    m_sourcePane->setToolTip(text);
    m_sourcePane->setVisible(!text.isEmpty());
}

QString MainStatusBar::quoteSourceText() const
{
    return m_sourcePane->text();
}

void MainStatusBar::updateLocks()
{
    // A lock the window system does not report stays dimmed, like one that is off.
    const KeyboardLockState state = QueryKeyboardLocks().value_or(KeyboardLockState{});
    ShowLock(m_caps, state.caps);
    ShowLock(m_num, state.num);
    ShowLock(m_scroll, state.scroll);
}

} // namespace orvex::gui
