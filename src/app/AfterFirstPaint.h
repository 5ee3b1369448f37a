// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

namespace orvex::gui {

// Runs then from the event loop once the top-level window has been put on the screen and painted
// for the first time (at once from the event loop for a window not made yet). Nothing runs if the
// window goes first.
void RunAfterFirstPaint(QWidget& window, std::function<void()> then);

} // namespace orvex::gui
