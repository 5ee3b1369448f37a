// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProfileEdits.h"

#include "ProfileChoice.h"

#include <unordered_set>

namespace orvex {

namespace {

EditResult Refusal(std::string_view message)
{
    return EditResult{std::string(message), SaveOutcome::NotSaved};
}

template <typename Result>
Result Refused(std::string_view message)
{
    Result result;
    result.refusal = message;
    return result;
}

SaveOutcome SaveStore(ProfileStore::Change& change)
{
    const int saved = change.Save();
    return saved == 1 ? SaveOutcome::Saved : (saved == 0 ? SaveOutcome::Queued : SaveOutcome::Failed);
}

std::string NoTicker(std::string_view symbol, std::string_view profileName)
{
    return "No ticker " + std::string(symbol) + " in profile " + std::string(profileName);
}

void Apply(TickerEntry& entry, const EntryFieldValues& values)
{
    const auto set = [](auto& field, const auto& value) {
        if (value) {
            field = *value;
        }
    };
    set(entry.shares, values.shares);
    set(entry.costPerShare, values.costPerShare);
    set(entry.bidLow, values.bidLow);
    set(entry.bidHigh, values.bidHigh);
    set(entry.volumeAlarm, values.volumeAlarm);
    set(entry.spreadLow, values.spreadLow);
    set(entry.spreadHigh, values.spreadHigh);
    set(entry.lastLow, values.lastLow);
    set(entry.lastHigh, values.lastHigh);
}

} // namespace

OpenedStore OpenStore(ProfileStore& store)
{
    // Every change is saved at once, so the file holds the state of the running program.
    const LoadResult loaded = store.Load();
    OpenedStore opened;
    if (loaded.Unreadable()) {
        opened.unreadable = loaded.message;
    } else {
        opened.notice = loaded.message;
    }
    ProfileStore::Locked locked = store.Lock();
    // The ALERT profile made here reaches profiles.dat with the next change or window close.
    opened.alertMadeCurrent = MakeAlertCurrentIfNone(locked);
    for (const auto& [name, profile] : locked) {
        opened.profileNames.push_back(name);
    }
    opened.currentProfile = locked.currentProfile;
    opened.currentFormat = locked.currentFormat;
    return opened;
}

CurrentProfileResult CurrentProfile(ProfileStore& store)
{
    ProfileStore::Locked locked = store.Lock();
    CurrentProfileResult result;
    result.name = locked.currentProfile;
    const std::shared_ptr<Profile> profile = locked.FindCurrent();
    if (profile == nullptr) {
        result.refusal = kNoProfileSelected;
        return result;
    }
    for (TickerEntry& entry : profile->entries) {
        entry.symbol.UpperInPlace();
        result.symbols.push_back(entry.symbol.String());
    }
    return result;
}

ProfileEntriesResult ProfileEntries(ProfileStore& store, std::string_view profileName)
{
    ProfileStore::Locked locked = store.Lock();
    const std::shared_ptr<Profile> profile = locked.Find(profileName);
    if (profile == nullptr) {
        return Refused<ProfileEntriesResult>(kNoProfileSelected);
    }
    ProfileEntriesResult result;
    result.entries = profile->entries;
    return result;
}

AddTickersResult AddTickers(ProfileStore& store, std::string_view profileName, std::string_view text)
{
    const std::vector<TickerEntry> entries = SplitTickers(text, ' ');
    // "+" joins the entries of profiles.dat: such a symbol would come back as several.
    for (const TickerEntry& entry : entries) {
        if (const std::string_view problem = SymbolProblem(entry.symbol); !problem.empty()) {
            return Refused<AddTickersResult>(problem);
        }
    }
    ProfileStore::Change change = store.BeginChange();
    if (change.Refused()) {
        return Refused<AddTickersResult>(change.Refusal());
    }
    AddTickersResult result;
    result.reloaded = change.Reloaded();
    {
        ProfileStore::Locked locked = store.Lock();
        const std::shared_ptr<Profile> profile = locked.Find(profileName);
        if (profile == nullptr) {
            result.refusal = kNoProfileSelected;
            return result;
        }
        std::unordered_set<std::string_view> listed;
        for (const TickerEntry& entry : entries) {
            if (!listed.insert(entry.symbol).second) {
                continue;
            }
            result.symbols.push_back(entry.symbol.String());
            if (profile->Find(entry.symbol) == nullptr) {
                result.added.push_back(entry.symbol.String());
            }
        }
        profile->AddAll(entries);
    }
    result.save = SaveStore(change);
    return result;
}

DeleteTickersResult DeleteTickers(ProfileStore& store, std::string_view profileName,
                                  std::span<const std::string> symbols, MissingProfile missing)
{
    if (symbols.empty()) {
        return Refused<DeleteTickersResult>(kNoTickersSelected);
    }
    ProfileStore::Change change = store.BeginChange();
    if (change.Refused()) {
        return Refused<DeleteTickersResult>(change.Refusal());
    }
    DeleteTickersResult result;
    result.reloaded = change.Reloaded();
    {
        ProfileStore::Locked locked = store.Lock();
        const std::shared_ptr<Profile> profile = locked.Find(profileName);
        if (profile == nullptr && missing == MissingProfile::Refuse) {
            result.refusal = kNoProfileSelected;
            return result;
        }
        for (const std::string& symbol : symbols) {
            if (profile != nullptr && profile->Remove(symbol) >= 0) {
                result.removed.push_back(symbol);
            }
        }
    }
    result.save = SaveStore(change);
    return result;
}

EditResult NewProfile(ProfileStore& store, std::string_view name)
{
    // profiles.dat ends a name at its first "=" and a profile at a line end: refused, not mangled.
    if (const std::string_view problem = ProfileNameProblem(name); !problem.empty()) {
        return Refusal(problem);
    }
    ProfileStore::Change change = store.BeginChange();
    if (change.Refused()) {
        return Refusal(change.Refusal());
    }
    EditResult result;
    result.reloaded = change.Reloaded();
    {
        ProfileStore::Locked locked = store.Lock();
        if (locked.Find(name) != nullptr) {
            result.refusal = kProfileAlreadyExists;
            return result;
        }
        auto profile = std::make_shared<Profile>();
        profile->name = name;
        locked.AddIfAbsent(std::move(profile));
        locked.currentProfile = name;
    }
    result.save = SaveStore(change);
    return result;
}

DeleteProfileResult DeleteProfile(ProfileStore& store, std::string_view name)
{
    ProfileStore::Change change = store.BeginChange();
    if (change.Refused()) {
        return Refused<DeleteProfileResult>(change.Refusal());
    }
    DeleteProfileResult result;
    result.reloaded = change.Reloaded();
    result.deleted = store.Lock().Delete(name);
    result.save = SaveStore(change);
    ProfileStore::Locked locked = store.Lock();
    MakeFirstProfileCurrent(locked);
    result.currentProfile = locked.currentProfile;
    return result;
}

EditResult SelectProfile(ProfileStore& store, std::string_view name, MissingProfile missing)
{
    ProfileStore::Locked locked = store.Lock();
    if (missing == MissingProfile::Refuse && locked.Find(name) == nullptr) {
        return Refusal(kNoProfileSelected);
    }
    locked.currentProfile = name;
    return {};
}

EditResult SetEntryFields(ProfileStore& store, std::string_view profileName, std::string_view symbol,
                          const EntryFieldValues& values)
{
    ProfileStore::Locked locked = store.Lock();
    const std::shared_ptr<Profile> profile = locked.Find(profileName);
    if (profile == nullptr) {
        return Refusal(kNoProfileSelected);
    }
    TickerEntry* entry = profile->Find(symbol);
    if (entry == nullptr) {
        return Refusal(NoTicker(symbol, profileName));
    }
    Apply(*entry, values);
    return {};
}

EditResult SetEntryFields(ProfileStore& store, Profile& profile, std::string_view symbol,
                          const EntryFieldValues& values)
{
    // The entries' fields are guarded by the store's lock even when the profile has left the store.
    ProfileStore::Locked locked = store.Lock();
    TickerEntry* entry = profile.Find(symbol);
    if (entry == nullptr) {
        return Refusal(NoTicker(symbol, profile.name));
    }
    Apply(*entry, values);
    return {};
}

} // namespace orvex
