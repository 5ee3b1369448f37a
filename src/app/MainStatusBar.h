// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ClockText.h"

#include <QStatusBar>

class QLabel;
class QTimer;

namespace orvex::gui {

// The main window's status bar: the message line ("Ready" or the prompt of the highlighted
// command), the pane that says where the quotes come from, the clock pane and the CAP, NUM and
// SCRL lock indicators.
class MainStatusBar : public QStatusBar
{
    Q_OBJECT
public:
    MainStatusBar(ClockSource clock, QWidget* parent = nullptr);

    // Formats the clock source's time into the clock pane now.
    void UpdateClock();

    QString clockText() const;
    // The message line's own text: "Ready", or the progress of the page being loaded.
    QString idleText() const;

    // The message line while a page loads: "Loading PLACE… NN%".
    void ShowLoading(const QString& place, int percent);
    // The message line back to "Ready".
    void ShowReady();
    // A word about the command just carried out, over the message line for a while.
    void ShowNotice(const QString& text);
    // Over the message line until ClearLasting: a state that lasts, such as a save waiting for a lock.
    void ShowLasting(const QString& text);
    void ClearLasting();
    // Where the quotes come from: "Simulated quotes", "Live: Finnhub, failing since 14:02:11" ...
    void ShowQuoteSource(const QString& text);
    QString quoteSourceText() const;

private:
    void updateLocks();
    QString m_lasting;
    void setIdleText(const QString& text);

    ClockSource m_clock;
    QLabel* m_idle = nullptr;
    QLabel* m_sourcePane = nullptr;
    QLabel* m_clockPane = nullptr;
    QLabel* m_caps = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_scroll = nullptr;
    // Only where the lock state has to be polled.
    QTimer* m_lockTimer = nullptr;
};

} // namespace orvex::gui
