// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A profile line of few symbols, each repeated very many times, loads in the room of its distinct
// entries: every allocation of this process is counted, and the most held during the load is bounded.

#include "profiles/ProfileStore.h"

#include "CountingAllocator.h"

#include "../files/TestDirectory.h"

#include <gtest/gtest.h>

using namespace orvex;

namespace {

TEST(LongLineMemory, RepeatedSymbolsTakeTheRoomOfTheDistinctOnes)
{
    // Two million entries of three symbols, a few megabytes, the first of each with numbers of its own.
    std::string text = "Big\r\nBasic\r\nBig=A 1+B 2+c 3";
    for (int i = 0; i < 2'000'000; ++i) {
        text += i % 2 == 0 ? "+A 7" : "+b";
    }
    text += "+D 4\r\nSmall=IBM\r\n";
    TestDirectory directory;
    const std::string path = directory / "profiles.dat";
    WriteFileBytes(path, text);

    ProfileStore store(path);
    orvex::bench::ResetHeapPeak();
    const std::size_t before = orvex::bench::HeapInUse();
    const LoadResult loaded = store.Load();
    const std::size_t peak = orvex::bench::HeapPeak() - before;

    ASSERT_EQ(loaded.status, LoadResult::Status::Loaded) << loaded.message;
    ProfileStore::Locked locked = store.Lock();
    const std::shared_ptr<Profile> big = locked.Find("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->ToLine(), "Big=" + TickerEntry::FromText("A 1").ToText() + "+" +
                                 TickerEntry::FromText("B 2").ToText() + "+" + TickerEntry::FromText("C 3").ToText() +
                                 "+" + TickerEntry::FromText("D 4").ToText());
    ASSERT_NE(locked.Find("Small"), nullptr);
    EXPECT_EQ(locked.Find("Small")->entries.size(), 1u);
    // The reader's pieces and a line's text up to its last "+" are held a while; every repeat kept
    // until the end would take tens of times the text.
    const std::size_t bound = text.size() + 16 * 5 * sizeof(TickerEntry);
    RecordProperty("peakHeapBytes", std::to_string(peak));
    EXPECT_LT(peak, bound) << "peak heap " << peak << " bytes for a file of " << text.size();
}

} // namespace
