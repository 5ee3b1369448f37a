// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BrowserTests.h"

#include "browser/WebEngineSetup.h"
#include "support/TestSandbox.h"

#include <QApplication>
#include <QTest>

#include <memory>
#include <vector>

using namespace orvex;
using namespace orvex::gui;

int main(int argc, char** argv)
{
    // Whatever the engine or Qt keep on disk goes to a directory of this run, never the user's.
    TestSandbox sandbox;
    PrepareWebEngineProcess();
    QApplication app(argc, argv);

    std::vector<QObject* (*)()> tests{makeSelfPostingFormTest, makeHostTest, makeOlderBrowserTest, makePageTextViewTest,
                                      makeLiveQuotesTest};
#ifdef ORVEX_HAVE_WEBENGINE
    tests.push_back(makeCurrentBrowserTest);
#endif
    // "gui_browser_tests OlderBrowserTest [test options]" runs that class alone.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    int failures = 0;
    for (auto make : tests) {
        std::unique_ptr<QObject> test(make());
        if (only.isEmpty() || only.startsWith('-'))
            failures += QTest::qExec(test.get(), argc, argv);
        else if (only == test->metaObject()->className())
            failures += QTest::qExec(test.get(), argc - 1, argv + 1);
    }
    return failures == 0 ? 0 : 1;
}
