#pragma once

class QObject;

// The browser test classes, run one after the other by the test main.
QObject* makeHostTest();
QObject* makeOlderBrowserTest();
QObject* makePageTextViewTest();
QObject* makeCurrentBrowserTest();
QObject* makeSelfPostingFormTest();
