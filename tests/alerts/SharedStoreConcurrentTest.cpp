// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one store of a process, shared by a window's changes and the Alerts refresh on its thread, while
// another process's writer changes profiles.dat too: no update is lost, the Alerts window's profile stays
// the store's, and the refresh keeps reading quotes into it (run under ThreadSanitizer in CI).

#include "alerts/AlertFiles.h"
#include "alerts/AlertPass.h"
#include "alerts/AlertRefresh.h"
#include "profiles/ProfileEdits.h"

#include "../files/TestDirectory.h"
#include "support/QuoteServiceProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace orvex;

namespace {

bool Holds(ProfileStore& store, std::string_view profile, const std::string& symbol)
{
    const ProfileEntriesResult entries = ProfileEntries(store, profile);
    for (const TickerEntry& entry : entries.entries) {
        if (entry.symbol == symbol) {
            return true;
        }
    }
    return false;
}

TEST(SharedStoreConcurrent, WindowOtherWriterAndAlertsRefreshLoseNothing)
{
    QuoteServiceProcess service({"--seed", "3"});
    ASSERT_NE(service.start(), 0) << service.error();
    TestDirectory home;
    const std::string path = home / "profiles.dat";
    WriteFileBytes(path, "ALERT\r\nBasic\r\nALERT=IBM+MSFT\r\nTech=INTC\r\n");

    ProfileStore store(path);
    OpenStore(store);
    const std::shared_ptr<Profile> alert = store.Lock().FindAlert();
    ASSERT_NE(alert, nullptr);

    const AlertFiles files = MakeAlertFiles(home.Path() + "/");
    AlertRefreshRequest request;
    request.endpoints.datekHost = service.baseUrl();
    request.endpoints.yahooHost = service.hostAndPort();
    request.downloadFile = files.downloadFile;

    constexpr int kRounds = 40;
    std::atomic<bool> writersDone{false};
    std::atomic<int> refreshes{0};
    std::atomic<int> failedRefreshes{0};
    std::thread alerts([&] {
        // The Alerts window's thread: refresh and pass over the profile it took at its start, on until
        // two passes after the writers are done.
        for (int after = 0; !writersDone || after++ < 2;) {
            if (RefreshAlertQuotes(store, alert, request).Failed()) {
                ++failedRefreshes;
            }
            UpdateAlertList(store, alert, AlertPassOptions{}, files.dataDir);
            ++refreshes;
        }
    });
    std::thread other([&] {
        // Another process's orvex-cli or window: a store of its own on the same file.
        for (int round = 0; round < kRounds; ++round) {
            ProfileStore elsewhere(path);
            OpenStore(elsewhere);
            AddTickers(elsewhere, "Tech", "O" + std::to_string(round));
            AddTickers(elsewhere, "ALERT", "OA" + std::to_string(round));
        }
    });
    // The window, on this thread: its own changes, its selection and a save as when it closes.
    for (int round = 0; round < kRounds; ++round) {
        AddTickers(store, "ALERT", "W" + std::to_string(round));
        AddTickers(store, "Tech", "WT" + std::to_string(round));
        SelectProfile(store, round % 2 == 0 ? "Tech" : "ALERT", MissingProfile::Accept);
        if (round % 10 == 9) {
            store.Save();
        }
    }
    other.join();
    // The window's loop may end before the other writer's first change: a save takes in what it wrote,
    // as the window's next change would, before the last refreshes.
    EXPECT_EQ(store.Save(), 1);
    writersDone = true;
    alerts.join();
    ASSERT_EQ(store.Save(), 1);

    EXPECT_EQ(failedRefreshes, 0);
    EXPECT_EQ(store.Lock().FindAlert(), alert);
    ProfileStore reader(path);
    reader.Load();
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        const std::string n = std::to_string(round);
        lost += !Holds(reader, "ALERT", "W" + n) + !Holds(reader, "ALERT", "OA" + n);
        lost += !Holds(reader, "Tech", "WT" + n) + !Holds(reader, "Tech", "O" + n);
    }
    EXPECT_EQ(lost, 0) << "of " << 4 * kRounds;
    // The quotes the refresh read are in the store's ALERT profile, the one the window shows.
    const ProfileStore::Locked locked = store.Lock();
    EXPECT_FALSE(alert->Find("IBM")->Quote().last.empty());
    EXPECT_FALSE(alert->Find("OA0")->Quote().last.empty());
}

} // namespace
