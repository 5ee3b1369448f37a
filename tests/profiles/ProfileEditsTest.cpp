// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The profile edits shared by the windows and orvex-cli: what each refuses, what it changes and when
// it writes profiles.dat.

#include "profiles/ProfileEdits.h"

#include "../files/TestDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace orvex;

namespace {

using Symbols = std::vector<std::string>;

constexpr const char* kDefaults = " 0 -1.00 -1.00 -1 -1.00 -1.00 -1.00 -1.00   0.00";

class ProfileEdits : public testing::Test
{
protected:
    ProfileEdits() : m_store(FilePath()) {}

    std::string FilePath() const { return m_directory / "profiles.dat"; }
    std::string File() const { return ReadFileBytes(FilePath()); }
    bool FileExists() const { return std::filesystem::exists(FilePath()); }

    // Stores the profile "Tech" with these symbols and makes it current.
    void StoreTech(std::string_view symbols)
    {
        ProfileStore::Locked locked = m_store.Lock();
        locked.Put(std::make_shared<Profile>(Profile{"Tech", SplitTickers(symbols, ' ')}));
        locked.currentProfile = "Tech";
    }

    Symbols SymbolsOf(std::string_view profileName)
    {
        Symbols symbols;
        for (const TickerEntry& entry : ProfileEntries(m_store, profileName).entries) {
            symbols.push_back(entry.symbol.String());
        }
        return symbols;
    }

    TestDirectory m_directory;
    ProfileStore m_store;
};

struct RefusalCase
{
    const char* name;
    std::function<EditResult(ProfileStore&)> edit;
    std::string refusal;
};

class EditRefusals : public ProfileEdits, public testing::WithParamInterface<RefusalCase>
{};

// A refused edit says why, changes nothing in the store and does not write profiles.dat.
TEST_P(EditRefusals, SayWhyChangeNothingAndDoNotSave)
{
    StoreTech("IBM");
    ASSERT_EQ(m_store.Save(), 1);
    const std::string before = File();
    const EditResult result = GetParam().edit(m_store);
    EXPECT_EQ(result.refusal, GetParam().refusal);
    EXPECT_TRUE(result.Refused());
    EXPECT_EQ(result.save, SaveOutcome::NotSaved);
    EXPECT_EQ(File(), before);
    ASSERT_EQ(m_store.Save(), 1);
    EXPECT_EQ(File(), before) << "the store changed";
}

const Symbols kNone;
const Symbols kIbm{"IBM"};

INSTANTIATE_TEST_SUITE_P(
    Edits, EditRefusals,
    testing::Values(RefusalCase{"AddToMissingProfile", [](ProfileStore& s) { return AddTickers(s, "Nope", "MSFT"); },
                                "No profile selected"},
                    RefusalCase{"AddToProfileOfOtherCase",
                                [](ProfileStore& s) { return AddTickers(s, "tech", "MSFT"); }, "No profile selected"},
                    RefusalCase{"AddSymbolWithPlus", [](ProfileStore& s) { return AddTickers(s, "Tech", "MSFT A+B"); },
                                "A symbol cannot contain \"+\""},
                    RefusalCase{"DeleteNoTickers",
                                [](ProfileStore& s) { return DeleteTickers(s, "Tech", kNone, MissingProfile::Accept); },
                                "No tickers selected"},
                    RefusalCase{"DeleteFromMissingProfile",
                                [](ProfileStore& s) { return DeleteTickers(s, "Nope", kIbm, MissingProfile::Refuse); },
                                "No profile selected"},
                    RefusalCase{"NewExistingProfile", [](ProfileStore& s) { return NewProfile(s, "Tech"); },
                                "Profile already exists"},
                    RefusalCase{"NewNameWithEquals", [](ProfileStore& s) { return NewProfile(s, "a=b"); },
                                "A profile name cannot contain \"=\""},
                    RefusalCase{"NewNameWithLineBreak", [](ProfileStore& s) { return NewProfile(s, "a\nb"); },
                                "A profile name cannot contain a line break"},
                    RefusalCase{"SelectMissingProfile",
                                [](ProfileStore& s) { return SelectProfile(s, "Nope", MissingProfile::Refuse); },
                                "No profile selected"},
                    RefusalCase{"SetInMissingProfile",
                                [](ProfileStore& s) { return SetEntryFields(s, "Nope", "IBM", {.shares = 5}); },
                                "No profile selected"},
                    RefusalCase{"SetMissingTicker",
                                [](ProfileStore& s) { return SetEntryFields(s, "Tech", "ibm", {.shares = 5}); },
                                "No ticker ibm in profile Tech"},
                    RefusalCase{"ShowMissingProfile", [](ProfileStore& s) { return ProfileEntries(s, "Nope"); },
                                "No profile selected"}),
    [](const testing::TestParamInfo<RefusalCase>& row) { return row.param.name; });

TEST_F(ProfileEdits, AddTickersAppendsEachSymbolOnceAndSaves)
{
    StoreTech("");
    const AddTickersResult first = AddTickers(m_store, "Tech", "ibm  msft ibm");
    EXPECT_FALSE(first.Refused());
    EXPECT_EQ(first.save, SaveOutcome::Saved);
    EXPECT_EQ(first.symbols, (Symbols{"IBM", "MSFT"}));
    EXPECT_EQ(first.added, (Symbols{"IBM", "MSFT"}));
    EXPECT_EQ(File(), std::string("Tech\r\n\r\nTech=IBM") + kDefaults + "+MSFT" + kDefaults + "\r\n");

    const AddTickersResult second = AddTickers(m_store, "Tech", " intc IBM ");
    EXPECT_EQ(second.symbols, (Symbols{"INTC", "IBM"}));
    EXPECT_EQ(second.added, (Symbols{"INTC"}));
    EXPECT_EQ(SymbolsOf("Tech"), (Symbols{"IBM", "MSFT", "INTC"}));
}

// The dialog can hand back an empty text; the command still saves, as after every add.
TEST_F(ProfileEdits, AddTickersWithNoSymbolsStillSaves)
{
    StoreTech("IBM");
    const AddTickersResult result = AddTickers(m_store, "Tech", "   ");
    EXPECT_EQ(result.save, SaveOutcome::Saved);
    EXPECT_TRUE(result.symbols.empty());
    EXPECT_TRUE(FileExists());
}

// A failed save is reported, not passed off as done; the change stays in the store for a later save.
TEST_F(ProfileEdits, FailedSaveIsReportedAndTheChangeKept)
{
    StoreTech("IBM");
    std::filesystem::create_directory(FilePath());
    const AddTickersResult result = AddTickers(m_store, "Tech", "MSFT");
    EXPECT_FALSE(result.Refused());
    EXPECT_TRUE(result.SaveFailed());
    EXPECT_EQ(SymbolsOf("Tech"), (Symbols{"IBM", "MSFT"}));
}

// Regression: the list upper-cased "é" to "É" while the store kept "é", so deleting the line left the
// entry, which came back with the next switch of profiles.
TEST_F(ProfileEdits, NonAsciiSymbolIsAddedAndDeletedUnderOneName)
{
    StoreTech("IBM");
    const AddTickersResult added = AddTickers(m_store, "Tech", "é ñu");
    EXPECT_EQ(added.symbols, (Symbols{"é", "ñU"}));
    EXPECT_EQ(CurrentProfile(m_store).symbols, (Symbols{"IBM", "é", "ñU"}));
    EXPECT_NE(File().find(std::string("+é") + kDefaults), std::string::npos);

    const DeleteTickersResult deleted = DeleteTickers(m_store, "Tech", added.symbols, MissingProfile::Refuse);
    EXPECT_EQ(deleted.removed, (Symbols{"é", "ñU"}));
    EXPECT_EQ(SymbolsOf("Tech"), kIbm);
    EXPECT_EQ(File(), std::string("Tech\r\n\r\nTech=IBM") + kDefaults + "\r\n");
    ProfileStore reread(FilePath());
    reread.Load();
    EXPECT_EQ(reread.Lock().Find("Tech")->entries.size(), 1u);
}

TEST_F(ProfileEdits, DeleteTickersRemovesExactSymbolsAndSaves)
{
    StoreTech("IBM MSFT INTC");
    const DeleteTickersResult result =
        DeleteTickers(m_store, "Tech", Symbols{"MSFT", "NOPE", "intc"}, MissingProfile::Refuse);
    EXPECT_EQ(result.save, SaveOutcome::Saved);
    EXPECT_EQ(result.removed, (Symbols{"MSFT"}));
    EXPECT_EQ(SymbolsOf("Tech"), (Symbols{"IBM", "INTC"}));
    EXPECT_EQ(File(), std::string("Tech\r\n\r\nTech=IBM") + kDefaults + "+INTC" + kDefaults + "\r\n");
}

// A window's list can outlive its profile (deleted in another window): the lines go, the file is written.
TEST_F(ProfileEdits, DeleteTickersOfAMissingProfileIsAcceptedWhenAsked)
{
    StoreTech("IBM");
    const DeleteTickersResult result = DeleteTickers(m_store, "Gone", kIbm, MissingProfile::Accept);
    EXPECT_FALSE(result.Refused());
    EXPECT_EQ(result.save, SaveOutcome::Saved);
    EXPECT_TRUE(result.removed.empty());
    EXPECT_EQ(SymbolsOf("Tech"), kIbm);
}

TEST_F(ProfileEdits, NewProfileIsStoredEmptyMadeCurrentAndSaved)
{
    StoreTech("IBM");
    const EditResult result = NewProfile(m_store, "tech");
    EXPECT_FALSE(result.Refused());
    EXPECT_EQ(result.save, SaveOutcome::Saved);
    EXPECT_EQ(File(), std::string("tech\r\n\r\nTech=IBM") + kDefaults + "\r\ntech=\r\n");
    EXPECT_EQ(CurrentProfile(m_store).name, "tech");
    EXPECT_TRUE(CurrentProfile(m_store).symbols.empty());

    EXPECT_FALSE(NewProfile(m_store, "").Refused());
    EXPECT_TRUE(File().starts_with("\r\n"));
}

struct DeleteProfileCase
{
    const char* name;
    const char* deleted;
    bool wasStored;
    const char* nowCurrent;
};

class DeleteProfileCases : public ProfileEdits, public testing::WithParamInterface<DeleteProfileCase>
{};

// Whichever name is given, the first stored profile becomes current; the file is saved before that
// choice, so it still names the profile that was current.
TEST_P(DeleteProfileCases, SavesThenMakesTheFirstProfileCurrent)
{
    for (const char* name : {"B", "A", "C"}) {
        ASSERT_FALSE(NewProfile(m_store, name).Refused());
    }
    ASSERT_FALSE(SelectProfile(m_store, "B", MissingProfile::Refuse).Refused());
    const DeleteProfileResult result = DeleteProfile(m_store, GetParam().deleted);
    EXPECT_FALSE(result.Refused());
    EXPECT_EQ(result.save, SaveOutcome::Saved);
    EXPECT_EQ(result.deleted, GetParam().wasStored);
    EXPECT_EQ(result.currentProfile, GetParam().nowCurrent);
    EXPECT_EQ(m_store.Lock().currentProfile, GetParam().nowCurrent);
    EXPECT_TRUE(File().starts_with("B\r\n"));
    EXPECT_EQ(File().find(std::string("\r\n") + GetParam().deleted + "=\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Edits, DeleteProfileCases,
                         testing::Values(DeleteProfileCase{"TheCurrentOne", "B", true, "A"},
                                         DeleteProfileCase{"TheFirstOne", "A", true, "B"},
                                         DeleteProfileCase{"AnotherOne", "C", true, "A"},
                                         DeleteProfileCase{"AMissingName", "Nope", false, "A"}),
                         [](const testing::TestParamInfo<DeleteProfileCase>& row) { return row.param.name; });

TEST_F(ProfileEdits, DeletingTheLastProfileLeavesNoneCurrent)
{
    StoreTech("IBM");
    const DeleteProfileResult result = DeleteProfile(m_store, "Tech");
    EXPECT_TRUE(result.deleted);
    EXPECT_EQ(result.currentProfile, "");
    EXPECT_EQ(File(), "Tech\r\n\r\n");
    EXPECT_TRUE(CurrentProfile(m_store).Refused());
}

// Choosing a profile is not saved: it reaches the file with the next save.
TEST_F(ProfileEdits, SelectProfileChangesTheCurrentProfileWithoutSaving)
{
    StoreTech("IBM");
    m_store.Lock().Put(std::make_shared<Profile>(Profile{"Other", {}}));
    const EditResult result = SelectProfile(m_store, "Other", MissingProfile::Refuse);
    EXPECT_FALSE(result.Refused());
    EXPECT_EQ(result.save, SaveOutcome::NotSaved);
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(CurrentProfile(m_store).name, "Other");

    // A selector entry of a profile deleted in another window still becomes current.
    EXPECT_FALSE(SelectProfile(m_store, "Gone", MissingProfile::Accept).Refused());
    const CurrentProfileResult current = CurrentProfile(m_store);
    EXPECT_EQ(current.refusal, "No profile selected");
    EXPECT_EQ(current.name, "Gone");
    EXPECT_TRUE(current.symbols.empty());
}

TEST_F(ProfileEdits, SetEntryFieldsChangesTheGivenFieldsOnlyAndDoesNotSave)
{
    StoreTech("IBM MSFT");
    const EditResult result =
        SetEntryFields(m_store, "Tech", "IBM",
                       {.shares = 100, .costPerShare = 118.25f, .volumeAlarm = 50000, .lastLow = 110, .lastHigh = 130});
    EXPECT_FALSE(result.Refused());
    EXPECT_EQ(result.save, SaveOutcome::NotSaved);
    EXPECT_FALSE(FileExists());
    const std::vector<TickerEntry> entries = ProfileEntries(m_store, "Tech").entries;
    EXPECT_EQ(entries[0].ToText(), "IBM 100 -1.00 -1.00 50000 -1.00 -1.00 110.00 130.00 118.25");
    EXPECT_EQ(entries[1].ToText(), std::string("MSFT") + kDefaults);
}

// The Alerts window holds its ALERT profile; its settings still apply after the profile left the store.
TEST_F(ProfileEdits, SetEntryFieldsOnAHeldProfile)
{
    StoreTech("IBM");
    const std::shared_ptr<Profile> held = m_store.Lock().Find("Tech");
    DeleteProfile(m_store, "Tech");
    EXPECT_FALSE(SetEntryFields(m_store, *held, "IBM", {.bidLow = 1.5f}).Refused());
    EXPECT_EQ(SetEntryFields(m_store, *held, "MSFT", {.bidLow = 1.5f}).refusal, "No ticker MSFT in profile Tech");
    EXPECT_FLOAT_EQ(held->entries[0].bidLow, 1.5f);
}

// What a window shows is what is stored: a lower-case symbol put in by other means is upper-cased in place.
TEST_F(ProfileEdits, CurrentProfileUpperCasesTheStoredSymbols)
{
    TickerEntry lower;
    lower.symbol = "msft";
    {
        ProfileStore::Locked locked = m_store.Lock();
        locked.Put(std::make_shared<Profile>(Profile{"Tech", {TickerEntry::FromText("IBM"), lower}}));
        locked.currentProfile = "Tech";
    }
    const CurrentProfileResult current = CurrentProfile(m_store);
    EXPECT_EQ(current.name, "Tech");
    EXPECT_EQ(current.symbols, (Symbols{"IBM", "MSFT"}));
    EXPECT_EQ(SymbolsOf("Tech"), (Symbols{"IBM", "MSFT"}));
}

TEST_F(ProfileEdits, OpenStoreWithoutAFileMakesAnEmptyAlertCurrentAndWritesNothing)
{
    const OpenedStore opened = OpenStore(m_store);
    EXPECT_TRUE(opened.alertMadeCurrent);
    EXPECT_EQ(opened.profileNames, (Symbols{"ALERT"}));
    EXPECT_EQ(opened.currentProfile, "ALERT");
    EXPECT_EQ(opened.currentFormat, "Basic");
    EXPECT_FALSE(FileExists());
}

TEST_F(ProfileEdits, OpenStoreKeepsACurrentProfileThatIsStored)
{
    WriteFileBytes(FilePath(), "Tech\r\nChart\r\nTech=IBM\r\nB=\r\n");
    const OpenedStore opened = OpenStore(m_store);
    EXPECT_FALSE(opened.alertMadeCurrent);
    EXPECT_EQ(opened.profileNames, (Symbols{"B", "Tech"}));
    EXPECT_EQ(opened.currentProfile, "Tech");
    EXPECT_EQ(opened.currentFormat, "Chart");
}

TEST_F(ProfileEdits, OpenStoreMakesAlertCurrentWhenTheFileNamesAMissingProfile)
{
    WriteFileBytes(FilePath(), "Gone\r\nChart\r\nTech=IBM\r\n");
    const OpenedStore opened = OpenStore(m_store);
    EXPECT_TRUE(opened.alertMadeCurrent);
    EXPECT_EQ(opened.profileNames, (Symbols{"ALERT", "Tech"}));
    EXPECT_EQ(opened.currentProfile, "ALERT");
}

struct UpperCase
{
    const char* symbol;
    const char* upper;
};

class UpperSymbols : public testing::TestWithParam<UpperCase>
{};

// One byte-wise rule: only a to z change, whatever the process locale, so UTF-8 bytes stay as they are.
TEST_P(UpperSymbols, ChangeOnlyAsciiLetters)
{
    EXPECT_EQ(UpperSymbol(GetParam().symbol), GetParam().upper);
    EXPECT_EQ(TickerEntry::FromText(GetParam().symbol).symbol, GetParam().upper);
}

INSTANTIATE_TEST_SUITE_P(Symbols, UpperSymbols,
                         testing::Values(UpperCase{"ibm", "IBM"}, UpperCase{"Brk.b", "BRK.B"},
                                         UpperCase{"^dji-x_1", "^DJI-X_1"}, UpperCase{"é", "é"},
                                         UpperCase{"straße", "STRAßE"}, UpperCase{"\xE9t\xE9", "\xE9T\xE9"},
                                         UpperCase{"", ""}));

// A symbol longer than 31 bytes is cut before a UTF-8 character, never inside one.
TEST(SymbolLength, LongSymbolsAreCutAtACharacterBoundary)
{
    const std::string ascii(40, 'a');
    EXPECT_EQ(TickerEntry::FromText(ascii).symbol, std::string(31, 'A'));
    EXPECT_EQ(TickerEntry::FromText(std::string(30, 'a') + "éé").symbol, std::string(30, 'A'));
    EXPECT_EQ(TickerEntry::FromText(std::string(29, 'a') + "éé").symbol, std::string(29, 'A') + "é");
    EXPECT_EQ(TickerEntry::FromText(std::string(29, 'a') + "€").symbol, std::string(29, 'A'));
    EXPECT_EQ(TickerEntry::FromText(std::string(28, 'a') + "€€").symbol, std::string(28, 'A') + "€");
}

} // namespace
