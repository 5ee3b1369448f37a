// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// profiles.dat shared by several stores (windows of other processes, orvex-cli): a change takes what
// another writer saved first and keeps what lives in memory only; a file that cannot be read is never
// saved over.

#include "profiles/ProfileEdits.h"
#include "profiles/ProfileStore.h"

#include "../files/FileSizeLimit.h"
#include "../files/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace orvex;

namespace {

class SharedFile : public testing::Test
{
protected:
    std::string FilePath() const { return m_directory / "profiles.dat"; }

    static std::vector<std::string> Symbols(const Profile& profile)
    {
        std::vector<std::string> symbols;
        for (const TickerEntry& entry : profile.entries) {
            symbols.push_back(entry.symbol.String());
        }
        return symbols;
    }

    TestDirectory m_directory;
};

// A window saved its whole store from memory, so what another writer saved meanwhile was lost.
TEST_F(SharedFile, ChangeTakesAnotherWritersProfilesAndKeepsWhatLivesInMemory)
{
    WriteFileBytes(FilePath(), "Tech\r\nChart\r\nALERT=IBM+MSFT\r\nTech=INTC\r\nOld=T\r\n");
    ProfileStore window(FilePath());
    OpenStore(window);
    const std::shared_ptr<Profile> held = window.Lock().FindAlert();
    {
        auto locked = window.Lock();
        held->Find("IBM")->MutableQuote().bid = "118 1/4";
        held->Find("IBM")->MutableQuote().lastExportLine = "IBM,118.25";
        locked.currentFormat = "Detail"; // the window's own choices, not yet saved
        locked.currentProfile = "Tech";
    }

    ProfileStore other(FilePath());
    OpenStore(other);
    ASSERT_EQ(AddTickers(other, "ALERT", "CSCO").save, SaveOutcome::Saved);
    ASSERT_TRUE(DeleteProfile(other, "Old").deleted);
    ASSERT_EQ(NewProfile(other, "Fresh").save, SaveOutcome::Saved);

    const AddTickersResult added = AddTickers(window, "ALERT", "ORCL");
    EXPECT_TRUE(added.reloaded);
    ASSERT_EQ(added.save, SaveOutcome::Saved);

    auto locked = window.Lock();
    // The Alerts window's profile is still the store's, with its quote texts and journal line.
    EXPECT_EQ(locked.FindAlert(), held);
    EXPECT_EQ(Symbols(*held), (std::vector<std::string>{"IBM", "MSFT", "CSCO", "ORCL"}));
    EXPECT_EQ(held->Find("IBM")->Quote().bid, "118 1/4");
    EXPECT_EQ(held->Find("IBM")->Quote().lastExportLine, "IBM,118.25");
    EXPECT_EQ(locked.Find("Old"), nullptr);
    EXPECT_NE(locked.Find("Fresh"), nullptr);
    EXPECT_EQ(locked.currentFormat, "Detail");
    EXPECT_EQ(locked.currentProfile, "Tech");

    ProfileStore reader(FilePath());
    reader.Load();
    EXPECT_EQ(Symbols(*reader.Lock().FindAlert()), (std::vector<std::string>{"IBM", "MSFT", "CSCO", "ORCL"}));
    EXPECT_EQ(reader.Lock().Find("Old"), nullptr);
    EXPECT_NE(reader.Lock().Find("Fresh"), nullptr);
}

TEST_F(SharedFile, ProfileMadeInMemoryAndNeverSavedOutlivesTheReload)
{
    WriteFileBytes(FilePath(), "Gone\r\nBasic\r\nTech=INTC\r\n");
    ProfileStore window(FilePath());
    ASSERT_TRUE(OpenStore(window).alertMadeCurrent);
    const std::shared_ptr<Profile> alert = window.Lock().FindAlert();

    // A writer that opens no ALERT profile of its own.
    ProfileStore other(FilePath());
    other.Load();
    ASSERT_EQ(AddTickers(other, "Tech", "IBM").save, SaveOutcome::Saved);

    // The window closes: its save takes the other writer's ticker first.
    ASSERT_EQ(window.Save(), 1);
    EXPECT_EQ(window.Lock().FindAlert(), alert);
    ProfileStore reader(FilePath());
    reader.Load();
    EXPECT_NE(reader.Lock().FindAlert(), nullptr);
    EXPECT_EQ(Symbols(*reader.Lock().Find("Tech")), (std::vector<std::string>{"INTC", "IBM"}));
}

TEST_F(SharedFile, NoReloadWhenOnlyThisStoreWrote)
{
    ProfileStore window(FilePath());
    OpenStore(window);
    ASSERT_EQ(NewProfile(window, "Tech").save, SaveOutcome::Saved);
    const AddTickersResult added = AddTickers(window, "Tech", "IBM");
    EXPECT_FALSE(added.reloaded);
    EXPECT_EQ(added.save, SaveOutcome::Saved);
}

// Once an unreadable file was an empty store and the next save replaced every profile in it.
TEST_F(SharedFile, UnreadableFileIsNeverSavedOverUntilItCanBeRead)
{
    std::filesystem::create_directory(FilePath());
    ProfileStore window(FilePath());
    const OpenedStore opened = OpenStore(window);
    EXPECT_EQ(opened.unreadable, "profiles.dat cannot be read: it is a directory");

    EXPECT_EQ(NewProfile(window, "Mine").refusal, "profiles.dat cannot be read: it is a directory");
    EXPECT_EQ(window.Lock().Find("Mine"), nullptr);
    EXPECT_EQ(window.Save(), -1);
    EXPECT_EQ(window.LastSaveProblem(), "profiles.dat cannot be read: it is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));

    // The user puts the file right: the next change reads it and keeps both.
    std::filesystem::remove(FilePath());
    WriteFileBytes(FilePath(), "Tech\r\nBasic\r\nTech=INTC\r\n");
    const EditResult made = NewProfile(window, "Mine");
    EXPECT_FALSE(made.Refused()) << made.refusal;
    EXPECT_EQ(made.save, SaveOutcome::Saved);
    ProfileStore reader(FilePath());
    reader.Load();
    EXPECT_NE(reader.Lock().Find("Tech"), nullptr);
    EXPECT_NE(reader.Lock().Find("Mine"), nullptr);
}

// A failed save's change was taken over by another writer's file at the next change, and lost.
TEST_F(SharedFile, FailedChangeIsKeptUnsavedAndWrittenWithTheNextChangeOverAnotherWriters)
{
    WriteFileBytes(FilePath(), "Tech\r\nBasic\r\nALERT=IBM\r\nTech=INTC\r\nOld=T\r\n");
    ProfileStore window(FilePath());
    OpenStore(window);
    {
        const FileSizeLimit fullDisk(16);
        ASSERT_EQ(AddTickers(window, "Tech", "MINE").save, SaveOutcome::Failed);
        ASSERT_EQ(DeleteProfile(window, "Old").save, SaveOutcome::Failed);
    }
    EXPECT_TRUE(window.Unsaved());

    ProfileStore other(FilePath());
    OpenStore(other);
    ASSERT_EQ(NewProfile(other, "Theirs").save, SaveOutcome::Saved);
    ASSERT_EQ(AddTickers(other, "ALERT", "CSCO").save, SaveOutcome::Saved);

    const AddTickersResult added = AddTickers(window, "ALERT", "ORCL");
    EXPECT_TRUE(added.reloaded);
    ASSERT_EQ(added.save, SaveOutcome::Saved);
    EXPECT_FALSE(window.Unsaved());

    ProfileStore reader(FilePath());
    reader.Load();
    auto locked = reader.Lock();
    ASSERT_NE(locked.Find("Tech"), nullptr);
    EXPECT_EQ(Symbols(*locked.Find("Tech")), (std::vector<std::string>{"INTC", "MINE"}));
    EXPECT_EQ(locked.Find("Old"), nullptr);
    EXPECT_NE(locked.Find("Theirs"), nullptr);
    EXPECT_EQ(Symbols(*locked.FindAlert()), (std::vector<std::string>{"IBM", "CSCO", "ORCL"}));
}

// Only the unsaved change wins over the other writer: a change saved before it is taken from the file.
TEST_F(SharedFile, ProfilesSavedBeforeAFailureAreTakenFromAnotherWriter)
{
    WriteFileBytes(FilePath(), "Tech\r\nBasic\r\nALERT=IBM\r\nTech=INTC\r\n");
    ProfileStore window(FilePath());
    OpenStore(window);
    {
        const FileSizeLimit fullDisk(16);
        ASSERT_EQ(NewProfile(window, "Mine").save, SaveOutcome::Failed);
    }
    ProfileStore other(FilePath());
    OpenStore(other);
    ASSERT_EQ(AddTickers(other, "Tech", "CSCO").save, SaveOutcome::Saved);
    ASSERT_TRUE(DeleteProfile(other, "ALERT").deleted);

    ASSERT_EQ(window.Save(), 1);
    ProfileStore reader(FilePath());
    reader.Load();
    auto locked = reader.Lock();
    EXPECT_NE(locked.Find("Mine"), nullptr);
    EXPECT_EQ(Symbols(*locked.Find("Tech")), (std::vector<std::string>{"INTC", "CSCO"}));
    EXPECT_EQ(locked.FindAlert(), nullptr);
}

// The program's end with a change it could not save keeps it beside profiles.dat.
TEST_F(SharedFile, RecoveryCopyHoldsTheStoreAsItIs)
{
    std::filesystem::create_directory(FilePath());
    ProfileStore window(FilePath());
    window.Lock().Put(std::make_shared<Profile>(Profile{"Mine", SplitTickers("IBM", ' ')}));
    EXPECT_EQ(window.Save(), -1);
    EXPECT_TRUE(window.Unsaved());
    const FileResult kept = window.WriteRecoveryCopy();
    ASSERT_TRUE(kept) << kept.error;
    EXPECT_EQ(window.RecoveryPath(), FilePath() + ".recovery");
    ProfileStore reader(window.RecoveryPath());
    reader.Load();
    ASSERT_NE(reader.Lock().Find("Mine"), nullptr);
}

TEST_F(SharedFile, LoadSaysWhatItFound)
{
    ProfileStore store(FilePath());
    EXPECT_EQ(store.Load().status, LoadResult::Status::Missing);
    WriteFileBytes(FilePath(), "T\r\nBasic\r\nT=IBM\r\n");
    const LoadResult clean = store.Load();
    EXPECT_EQ(clean.status, LoadResult::Status::Loaded);
    EXPECT_EQ(clean.message, "");

    WriteFileBytes(FilePath(), "T\r\nBasic\r\nnotes\r\nT=IBM\r\n");
    ProfileStore odd(FilePath());
    EXPECT_EQ(odd.Load().message, "profiles.dat was not read cleanly (a line that is not a profile line): a copy of "
                                  "it is kept in profiles.dat.bak before it is saved");
    // Said once per store.
    EXPECT_EQ(odd.Load().message, "");
    ASSERT_EQ(odd.Save(), 1);
    EXPECT_EQ(ReadFileBytes(FilePath() + ".bak"), "T\r\nBasic\r\nnotes\r\nT=IBM\r\n");
}

} // namespace
