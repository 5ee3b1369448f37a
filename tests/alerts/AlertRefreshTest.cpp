// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One refresh of the ALERT profile against the real bundled quote service, then the pass on its quotes.

#include "alerts/AlertRefresh.h"
#include "alerts/AlertFiles.h"
#include "alerts/AlertPass.h"
#include "quotes/ParsePrice.h"

#include "../files/TestDirectory.h"
#include "support/SharedQuoteService.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace orvex;

namespace {

class AlertRefresh : public SharedQuoteService<AlertRefresh>
{
public:
    static std::vector<std::string> ServiceArguments() { return {"--seed", "5"}; }

protected:
    void SetUp() override
    {
        files = MakeAlertFiles(home.Path() + "/");
        profile = std::make_shared<Profile>();
        profile->name = "ALERT";
        for (const char* symbol : {"IBM", "SP3", "BRK.B"}) {
            profile->AddUnique(TickerEntry::FromText(symbol));
        }
        store.Lock().Put(profile);
    }

    AlertRefreshRequest Request(bool realtime, const QuoteServiceProcess& at) const
    {
        AlertRefreshRequest request;
        request.realtime = realtime;
        request.endpoints.datekHost = at.baseUrl();
        request.endpoints.yahooHost = at.hostAndPort();
        request.downloadFile = files.downloadFile;
        return request;
    }

    TestDirectory home;
    AlertFiles files;
    ProfileStore store{home / "profiles.dat"};
    std::shared_ptr<Profile> profile;
};

TEST_F(AlertRefresh, FilesOfTheWindowInTheProgramDirectory)
{
    EXPECT_EQ(files.dataDir, home / "data");
    EXPECT_EQ(files.downloadFile, home / "data/___.dat");
    EXPECT_EQ(files.waveFile, home / "alert.wav");
    EXPECT_TRUE(std::filesystem::is_directory(files.dataDir));
}

TEST_F(AlertRefresh, RealtimeQuotesOfEverySymbolReachTheRows)
{
    // Before the reader's mend, SP3 and BRK.B took no quote and the count was 1.
    const AlertRefreshReport report = RefreshAlertQuotes(store, profile, Request(true, *service));
    EXPECT_FALSE(report.Failed()) << report.reason;
    EXPECT_EQ(report.readResult, 3);
    EXPECT_TRUE(std::filesystem::exists(files.downloadFile));

    AlertPassOptions options;
    options.decimal = true;
    const AlertPass pass = UpdateAlertList(store, profile, options, files.dataDir);
    ASSERT_EQ(pass.rows.size(), 3u);
    for (const AlertRow& row : pass.rows) {
        EXPECT_NE(row.columns[0], "N/A") << row.symbol; // the bid, as a decimal price
        EXPECT_GT(ParsePrice(row.columns[2]), 0) << row.symbol;
        EXPECT_TRUE(row.image == IMG_UP || row.image == IMG_DOWN) << row.symbol << " " << row.image;
        EXPECT_EQ(row.columns[6].size(), 8u) << row.symbol; // the volume as the reader rewrote it
    }
}

TEST_F(AlertRefresh, DelayedQuotesBringNoBidOrAsk)
{
    const AlertRefreshReport report = RefreshAlertQuotes(store, profile, Request(false, *service));
    EXPECT_FALSE(report.Failed()) << report.reason;
    EXPECT_EQ(report.readResult, 3);

    AlertPassOptions options;
    options.realtime = false;
    options.decimal = true; // no effect on delayed quotes
    {
        const ProfileStore::Locked locked = store.Lock();
        profile->entries[0].bidLow = 1; // not met: a bid never received is no bid of 0
        profile->entries[0].shares = 100;
    }
    const AlertPass pass = UpdateAlertList(store, profile, options, files.dataDir);
    EXPECT_EQ(pass.title, "Alerts --- Delayed quotes, no bid/ask prices");
    EXPECT_NE(pass.rows[0].image, IMG_ALARM);
    EXPECT_EQ(pass.rows[0].flags & ALERT_MASK, 0u);
    for (const AlertRow& row : pass.rows) {
        EXPECT_EQ(row.columns[0], "") << row.symbol;
        EXPECT_GT(ParsePrice(row.columns[2]), 0) << row.symbol; // the last, as received
    }
    // A long position is worth its bid, which delayed quotes lack: it is valued at the last instead.
    EXPECT_DOUBLE_EQ(pass.totals.value, 100 * ParsePrice(pass.rows[0].columns[2]));
    EXPECT_EQ(pass.totals.atLast, 1u);
    EXPECT_EQ(pass.totals.quoted, pass.totals.tickers);
}

struct FailureCase
{
    const char* name;
    bool realtime;
    bool serviceAnswers; // false: nothing listens at the address
    AlertRefreshOutcome outcome;
    const char* message;
};

class AlertRefreshFailure : public AlertRefresh, public testing::WithParamInterface<FailureCase>
{};

TEST_P(AlertRefreshFailure, SaysWhichServiceFailedAndKeepsTheOldQuotes)
{
    const FailureCase& c = GetParam();
    // A server error page is accepted by the fetch, and then holds no quote row.
    QuoteServiceProcess failing({"--fault", "500"});
    ASSERT_NE(failing.start(), 0) << failing.error();
    if (!c.serviceAnswers) {
        failing.stop();
    }
    {
        const ProfileStore::Locked locked = store.Lock();
        profile->entries[0].MutableQuote().last = "old";
    }
    const AlertRefreshReport report = RefreshAlertQuotes(store, profile, Request(c.realtime, failing));
    EXPECT_EQ(report.outcome, c.outcome);
    EXPECT_EQ(report.message, c.message);
    EXPECT_FALSE(report.reason.empty());
    EXPECT_EQ(report.readerRan, c.serviceAnswers);
    EXPECT_EQ(profile->entries[0].Quote().last, "old");
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AlertRefreshFailure,
    testing::Values(
        FailureCase{"RealtimeRefused", true, false, AlertRefreshOutcome::FetchFailed, "Fail to retrieve Datek quote"},
        FailureCase{"RealtimeNoRows", true, true, AlertRefreshOutcome::NoQuotes, "Fail to retrieve Datek quote"},
        FailureCase{"DelayedRefused", false, false, AlertRefreshOutcome::FetchFailed, "Fail to retrieve Yahoo quote"},
        FailureCase{"DelayedNoLines", false, true, AlertRefreshOutcome::NoQuotes, "Fail to retrieve Yahoo quote"}),
    [](const testing::TestParamInfo<FailureCase>& param) { return std::string(param.param.name); });

TEST_F(AlertRefresh, EmptyProfileFetchesAndDoesNotFail)
{
    {
        const ProfileStore::Locked locked = store.Lock();
        profile->entries.clear();
    }
    for (const bool realtime : {true, false}) {
        std::filesystem::remove(files.downloadFile);
        const AlertRefreshReport report = RefreshAlertQuotes(store, profile, Request(realtime, *service));
        EXPECT_FALSE(report.Failed()) << realtime;
        EXPECT_FALSE(report.readerRan);
        EXPECT_EQ(report.message, "");
        EXPECT_TRUE(std::filesystem::exists(files.downloadFile)); // the fetch still happened
    }
}

TEST_F(AlertRefresh, ProfileDeletedFromTheStoreStaysUsable)
{
    ASSERT_TRUE(store.Lock().Delete("ALERT"));
    const AlertRefreshReport report = RefreshAlertQuotes(store, profile, Request(true, *service));
    EXPECT_EQ(report.readResult, 3);
    EXPECT_EQ(UpdateAlertList(store, profile, {}, files.dataDir).rows.size(), 3u);
}

TEST_F(AlertRefresh, CancelEndsASlowFetchAsAFailure)
{
    QuoteServiceProcess slow({"--fault", "slow/20000"});
    ASSERT_NE(slow.start(), 0) << slow.error();
    AlertRefreshRequest request = Request(true, slow);
    request.fetch.cancelled = [] { return true; };
    WriteFileBytes(request.downloadFile, "the last whole answer");
    const auto start = std::chrono::steady_clock::now();
    const AlertRefreshReport report = RefreshAlertQuotes(store, profile, request);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(report.outcome, AlertRefreshOutcome::FetchFailed);
    EXPECT_TRUE(report.cancelled);
    // The answer cut short is dropped, not kept over the last whole one.
    EXPECT_EQ(ReadFileBytes(request.downloadFile), "the last whole answer");
    for (const auto& file : std::filesystem::directory_iterator(files.dataDir)) {
        EXPECT_EQ(file.path().filename().string().find(".tmp."), std::string::npos) << file.path();
    }
}

TEST_F(AlertRefresh, MainThreadEditsWhileRefreshesRun)
{
    // The worker's refreshes and passes and the main thread's edits meet only under the store's lock
    // (run under ThreadSanitizer in the sanitizer build).
    std::atomic<bool> done = false;
    std::thread worker([&] {
        for (int i = 0; i < 8; ++i) {
            RefreshAlertQuotes(store, profile, Request(i % 2 == 0, *service));
            AlertPassOptions options;
            options.exportQuotes = true;
            UpdateAlertList(store, profile, options, files.dataDir);
        }
        done = true;
    });
    for (int i = 0; !done; ++i) {
        {
            const ProfileStore::Locked locked = store.Lock();
            profile->Find("IBM")->lastHigh = static_cast<float>(i % 200);
            if (i % 2 == 0) {
                profile->AddUnique(TickerEntry::FromText("KO"));
            } else {
                profile->Remove("KO");
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    worker.join();
    EXPECT_NE(profile->Find("IBM")->Quote().last, "");
}

// A realtime and a delayed refresh in one program directory read each other's answer from the one
// "___.dat": 25 of 80 overlapping runs of orvex-cli and a window failed with "Fail to retrieve Datek quote".
TEST_F(AlertRefresh, ConcurrentRealtimeAndDelayedRefreshesEachReadTheirOwnAnswer)
{
    constexpr int kRounds = 60;
    std::atomic<int> failed[2] = {0, 0};
    std::vector<std::thread> refreshers;
    for (const bool realtime : {true, false}) {
        refreshers.emplace_back([&, realtime] {
            // A store and profile of its own, as a window's process and orvex-cli each have.
            ProfileStore own{home / "profiles.dat"};
            const auto alert = std::make_shared<Profile>();
            alert->name = "ALERT";
            for (const char* symbol : {"IBM", "SP3", "BRK.B"}) {
                alert->AddUnique(TickerEntry::FromText(symbol));
            }
            own.Lock().Put(alert);
            for (int round = 0; round < kRounds; ++round) {
                const AlertRefreshReport report = RefreshAlertQuotes(own, alert, Request(realtime, *service));
                if (report.Failed() || report.readResult != 3) {
                    ++failed[realtime ? 0 : 1];
                }
            }
        });
    }
    for (std::thread& refresher : refreshers) {
        refresher.join();
    }
    EXPECT_EQ(failed[0], 0) << "realtime refreshes of " << kRounds;
    EXPECT_EQ(failed[1], 0) << "delayed refreshes of " << kRounds;
    // The last answer is kept under the fixed name, and no refresh's own file is left.
    EXPECT_TRUE(std::filesystem::is_regular_file(files.downloadFile));
    for (const auto& entry : std::filesystem::directory_iterator(files.dataDir)) {
        EXPECT_EQ(entry.path().filename(), "___.dat");
    }
}

} // namespace
