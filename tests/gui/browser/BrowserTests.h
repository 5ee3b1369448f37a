// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QObject;

// The browser test classes, run one after the other by the test main.
QObject* makeHostTest();
QObject* makeOlderBrowserTest();
QObject* makePageTextViewTest();
QObject* makeCurrentBrowserTest();
QObject* makeSelfPostingFormTest();
QObject* makeLiveQuotesTest();
