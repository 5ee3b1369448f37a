// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "watch/CWatchDlg.h"

#include "browser/BrowserControl.h"
#include "controls/WindowCascade.h"
#include "dialogs/DialogUnits.h"
#include "dialogs/MessageBox.h"
#include "quotes/QuoteRequest.h"
#include "watch/SettingsWatchIntervalStore.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace orvex::gui {

namespace {

// The window's client size in dialog units: the layout's 440 x 260 and a line for the status below
// the buttons.
constexpr int kWidthUnits = 440;
constexpr int kHeightUnits = 272;
// Margin around the browser and space between it and the controls below, in pixels.
constexpr int kBrowserMargin = 5;
constexpr int kStripSpacing = 10;
// Least space between a label and the control to its right, in pixels.
constexpr int kLabelSpacing = 2;

QPushButton* MakeButton(QWidget* parent, const QString& text, const QString& name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAccessibleName(text);
    // The window has no command for Enter: no button may take it as the default.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const QString& text, const QString& name)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAccessibleName(text);
    return label;
}

void WidenToText(QLabel* label, int rightLimit)
{
    QRect place = label->geometry();
    place.setWidth(
        std::clamp(label->sizeHint().width(), place.width(), std::max(place.width(), rightLimit - place.x())));
    label->setGeometry(place);
}

QString WatchTitle(const QuoteSelection& selection)
{
    QString title = QStringLiteral("Watching ");
    for (const TickerEntry& entry : selection.entries)
        title += QString::fromStdString(entry.symbol.String()) + u' ';
    return title;
}

} // namespace

CWatchDlg::CWatchDlg(QuoteSelection selection, WatchDlgContext context)
    : QDialog(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                           Qt::WindowCloseButtonHint),
      m_selection(std::move(selection)), m_context(std::move(context))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("watchWindow"));
    setWindowTitle(QStringLiteral("Watch"));
    setModal(false);
    if (!m_context.intervalStore)
        m_context.intervalStore = std::make_shared<SettingsWatchIntervalStore>();

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("refreshTimer"));
    connect(m_timer, &QTimer::timeout, this, &CWatchDlg::onTick);

    createControls();
    measureStrip();

    m_interval = BoundedWatchInterval(m_context.intervalStore->refreshSeconds());
    m_intervalEdit->setText(QString::number(m_interval));

    // The control fills a frame of its own, so that it is placed and sized like the other
    // controls. Without a control the window still opens; its reloads then do nothing.
    m_browserFrame = new QWidget(this);
    m_browserFrame->setObjectName(QStringLiteral("browser"));
    m_browserFrame->setAccessibleName(QStringLiteral("Quote page"));
    m_browserFrame->setGeometry(browserPlace(width(), height()));
    m_browser.setForceOlder(m_context.forceOlderBrowser);
    if (m_browser.Create(m_browserFrame, kBrowserControlId))
        m_browser.widget()->setAccessibleName(m_browserFrame->accessibleName());
    connect(&m_browser, &BrowserHost::loadFinished, this, [this](bool ok) {
        // A load given up for the next one (Stop, a reload over it) says nothing of the page.
        if (m_browser.busy())
            return;
        (ok ? m_lastLoaded : m_lastFailed) = QTime::currentTime();
        if (ok)
            m_lastFailed = QTime();
        showStatus();
        if (m_context.loaded)
            m_context.loaded(ok);
    });
    // Enter in the field applies the interval typed, as Restart does.
    connect(m_intervalEdit, &QLineEdit::returnPressed, this, &CWatchDlg::onRestart);

    setWindowTitle(WatchTitle(m_selection));
    ReloadWatch();
    armTimer();
}

CWatchDlg::~CWatchDlg() = default;

CWatchDlg* CWatchDlg::Open(QuoteSelection selection, WatchDlgContext context)
{
    auto* window = new CWatchDlg(std::move(selection), std::move(context));
    // Centred like any dialog of no window, then off the corner of the Watch windows already open.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect place(QPoint(), window->frameGeometry().size());
        place.moveCenter(screen->availableGeometry().center());
        window->move(place.topLeft());
    }
    QList<QWidget*> others;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<CWatchDlg*>(widget) != nullptr && widget != window)
            others.append(widget);
    }
    CascadeWindow(window, others);
    window->show();
    return window;
}

BrowserControl* CWatchDlg::browserControl() const
{
    return qobject_cast<BrowserControl*>(m_browser.widget());
}

void CWatchDlg::createControls()
{
    const DialogUnits units(font());
    resize(units.toPixelsX(kWidthUnits), units.toPixelsY(kHeightUnits));

    m_closeButton = MakeButton(this, QStringLiteral("Close"), QStringLiteral("closeButton"));
    m_closeButton->setGeometry(units.toPixels(50, 239, 50, 14));
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);

    m_stopButton = MakeButton(this, QStringLiteral("Stop"), QStringLiteral("stopButton"));
    m_stopButton->setGeometry(units.toPixels(116, 239, 50, 14));
    connect(m_stopButton, &QPushButton::clicked, this, &CWatchDlg::onStop);

    m_restartButton = MakeButton(this, QStringLiteral("Restart"), QStringLiteral("restartButton"));
    m_restartButton->setGeometry(units.toPixels(182, 239, 50, 14));
    connect(m_restartButton, &QPushButton::clicked, this, &CWatchDlg::onRestart);

    m_intervalLabel = MakeLabel(this, QStringLiteral("Interval"), QStringLiteral("intervalLabel"));
    m_intervalLabel->setGeometry(units.toPixels(275, 241, 24, 8));

    m_intervalEdit = new QLineEdit(this);
    m_intervalEdit->setObjectName(QStringLiteral("intervalEdit"));
    m_intervalEdit->setAccessibleName(m_intervalLabel->text());
    m_intervalEdit->setGeometry(units.toPixels(307, 238, 40, 14));
    m_intervalLabel->setBuddy(m_intervalEdit);

    m_secondsLabel = MakeLabel(this, QStringLiteral("Seconds"), QStringLiteral("secondsLabel"));
    m_secondsLabel->setGeometry(units.toPixels(355, 241, 33, 8));

    // Whether the window reloads, and when the page last came.
    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(QStringLiteral("statusLine"));
    const QRect line = units.toPixels(0, 258, kWidthUnits, 10);
    m_statusLine->setGeometry(kBrowserMargin, line.top(), width() - 2 * kBrowserMargin, line.height());

    // The desktop's font may be wider than the one the layout was drawn for: a label takes the
    // width its text needs, up to the control to its right.
    WidenToText(m_intervalLabel, m_intervalEdit->x() - kLabelSpacing);
    WidenToText(m_secondsLabel, width() - kBrowserMargin);
}

void CWatchDlg::measureStrip()
{
    const QRect close = m_closeButton->geometry();
    const int height = this->height();
    m_stripHeight = height - close.top() + kStripSpacing;
    m_bottomGap = height - (close.bottom() + 1);
    for (QWidget* control : {static_cast<QWidget*>(m_closeButton), static_cast<QWidget*>(m_stopButton),
                             static_cast<QWidget*>(m_restartButton), static_cast<QWidget*>(m_intervalLabel),
                             static_cast<QWidget*>(m_intervalEdit), static_cast<QWidget*>(m_secondsLabel),
                             static_cast<QWidget*>(m_statusLine)})
        m_strip.push_back({control, close.bottom() - control->geometry().bottom()});

    // Small enough to leave the controls in a row and some of the page in view.
    const QRect seconds = m_secondsLabel->geometry();
    setMinimumSize(seconds.right() + 1 + kBrowserMargin, m_stripHeight + 4 * kStripSpacing);
}

QRect CWatchDlg::browserPlace(int cx, int cy) const
{
    // The same place when opening and after every change of size, so the gap above the
    // controls never changes.
    return QRect(QPoint(kBrowserMargin, kBrowserMargin), QPoint(cx - kBrowserMargin - 1, cy - m_stripHeight - 1));
}

void CWatchDlg::ReloadWatch()
{
    if (m_browser.widget() == nullptr)
        return;
    // The quote service may have moved since the window opened (a new source, a restart).
    const ServiceEndpoints endpoints = m_context.currentEndpoints ? m_context.currentEndpoints() : m_context.endpoints;
    m_browser.Navigate(QString::fromStdString(ComposeRequest(m_selection, endpoints)));
}

void CWatchDlg::armTimer()
{
    m_timer->start(std::chrono::milliseconds(m_interval * m_context.secondLength.count()));
    showStatus();
}

QString CWatchDlg::statusText() const
{
    QString text = m_timer->isActive() ? tr("Running: reloads every %1 seconds.").arg(m_interval) : tr("Stopped.");
    if (m_lastFailed.isValid())
        text += u' ' + tr("The last load failed at %1.").arg(m_lastFailed.toString(QStringLiteral("HH:mm:ss")));
    else if (m_lastLoaded.isValid())
        text += u' ' + tr("Last loaded at %1.").arg(m_lastLoaded.toString(QStringLiteral("HH:mm:ss")));
    else
        text += u' ' + tr("Not loaded yet.");
    return text;
}

void CWatchDlg::showStatus()
{
    const QString text = statusText();
    m_statusLine->setText(text);
    m_statusLine->setAccessibleName(text);
}

void CWatchDlg::onTick()
{
    ReloadWatch();
    // The older control may show a copy from its cache after a navigation; refresh it as well.
    if (m_browser.GetBrowser() != nullptr)
        m_browser.Refresh();
}

void CWatchDlg::onStop()
{
    m_timer->stop();
    showStatus();
}

void CWatchDlg::onRestart()
{
    ReloadWatch();
    const IntervalReading reading = ReadWatchInterval(m_intervalEdit->text());
    if (reading.ok()) {
        m_interval = reading.seconds;
    } else {
        ShowMessage(m_context.dialogs, this, reading.error);
        // The interval in force, shown again and ready to be typed over.
        m_intervalEdit->setText(QString::number(m_interval));
        m_intervalEdit->setFocus();
        m_intervalEdit->selectAll();
    }
    armTimer();
    m_context.intervalStore->setRefreshSeconds(m_interval);
}

void CWatchDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (m_stripHeight < 0)
        return;
    m_statusLine->resize(event->size().width() - 2 * kBrowserMargin, m_statusLine->height());
    const int cx = event->size().width();
    const int cy = event->size().height();
    m_browserFrame->setGeometry(browserPlace(cx, cy));
    m_browserFrame->update();
    for (const StripControl& control : m_strip) {
        const QRect place = control.widget->geometry();
        control.widget->move(place.left(), cy - m_bottomGap - control.rise - place.height());
    }
}

} // namespace orvex::gui
