// The profile subcommands: each loads the store as a main window does when it opens, does what the
// window's command does and saves where that command saves.

#include "Commands.h"

#include "profiles/EntryFields.h"
#include "profiles/ProfileChoice.h"
#include "profiles/ProfileStore.h"

#include <array>
#include <charconv>
#include <cmath>
#include <ostream>
#include <variant>

namespace orvex::cli {

namespace {

constexpr std::string_view kNoProfileSelected = "No profile selected";
constexpr std::string_view kNoTickersSelected = "No tickers selected";
constexpr std::string_view kProfileExists = "Profile already exists";

// Loads profiles.dat and, as a new main window does, makes an empty ALERT profile current when the
// file names no stored profile.
void LoadStore(ProfileStore& store)
{
    store.Load();
    ProfileStore::Locked locked = store.Lock();
    MakeAlertCurrentIfNone(locked);
}

// Saves the store; a file that cannot be written is a refusal, never a silent success.
int SaveStore(CliContext& context, ProfileStore& store)
{
    if (store.Save() != 1) {
        return Refuse(context, "Cannot write " + store.FilePath());
    }
    return kExitOk;
}

int UsageOf(CliContext& context, std::string_view name)
{
    return UsageError(context, *FindCommand(name));
}

// A setting of the set command: which field a key names.
using EntryField = std::variant<std::int32_t TickerEntry::*, float TickerEntry::*>;

struct SettableField
{
    std::string_view key;
    EntryField field;
};

constexpr std::array kSettableFields{
    SettableField{"shares", &TickerEntry::shares},           SettableField{"costPerShare", &TickerEntry::costPerShare},
    SettableField{"bidLow", &TickerEntry::bidLow},           SettableField{"bidHigh", &TickerEntry::bidHigh},
    SettableField{"volumeAlarm", &TickerEntry::volumeAlarm}, SettableField{"spreadLow", &TickerEntry::spreadLow},
    SettableField{"spreadHigh", &TickerEntry::spreadHigh},   SettableField{"lastLow", &TickerEntry::lastLow},
    SettableField{"lastHigh", &TickerEntry::lastHigh},
};

// Parses the whole of text into the field of the entry; false when the key is unknown or the text is
// not one number the field can hold (out of the 32-bit range, infinite or nan).
bool SetField(TickerEntry& entry, std::string_view key, std::string_view text)
{
    for (const SettableField& settable : kSettableFields) {
        if (settable.key != key) {
            continue;
        }
        return std::visit(
            [&](auto member) {
                auto value = entry.*member;
                bool parsed = false;
                if constexpr (std::is_same_v<decltype(value), float>) {
                    EntryFieldReader reader(text);
                    parsed = reader.ReadFloat(value) && reader.AtEnd() && std::isfinite(value);
                } else {
                    // Unlike the file's reader, which clamps, a number out of range is refused here.
                    const char* end = text.data() + text.size();
                    const auto [stop, error] = std::from_chars(text.data(), end, value);
                    parsed = error == std::errc{} && stop == end;
                }
                if (!parsed) {
                    return false;
                }
                entry.*member = value;
                return true;
            },
            settable.field);
    }
    return false;
}

enum class Saving
{
    Save,
    DontSave
};

// Loads the store, runs the operation under its lock and, when it succeeds, saves (if asked to).
template <typename Operation>
int WithStore(CliContext& context, Saving saving, Operation operation)
{
    if (const int status = RequireProgramDirectory(context); status != kExitOk) {
        return status;
    }
    ProfileStore store;
    LoadStore(store);
    {
        ProfileStore::Locked locked = store.Lock();
        if (const int status = operation(locked); status != kExitOk) {
            return status;
        }
    }
    return saving == Saving::Save ? SaveStore(context, store) : kExitOk;
}

// WithStore for an operation on the profile of that name, refused when there is none.
template <typename Operation>
int WithProfile(CliContext& context, const std::string& name, Saving saving, Operation operation)
{
    return WithStore(context, saving, [&](ProfileStore::Locked& locked) {
        const std::shared_ptr<Profile> profile = locked.Find(name);
        return profile == nullptr ? Refuse(context, kNoProfileSelected) : operation(locked, *profile);
    });
}

} // namespace

int RunNewProfile(CliContext& context, CliArgs args)
{
    if (args.size() != 1) {
        return UsageOf(context, "new-profile");
    }
    const std::string& name = args[0];
    if (std::string_view problem = ProfileNameProblem(name); !problem.empty()) {
        return Refuse(context, problem);
    }
    return WithStore(context, Saving::Save, [&](ProfileStore::Locked& locked) {
        if (locked.Find(name) != nullptr) {
            return Refuse(context, kProfileExists);
        }
        auto profile = std::make_shared<Profile>();
        profile->name = name;
        locked.AddIfAbsent(std::move(profile));
        locked.currentProfile = name;
        return kExitOk;
    });
}

int RunDeleteProfile(CliContext& context, CliArgs args)
{
    if (args.size() != 1) {
        return UsageOf(context, "delete-profile");
    }
    // A name that is not stored removes nothing; the first profile becomes current all the same. The
    // window saves before it picks the new current profile and keeps the choice for its next save;
    // this one-shot tool has no next save, so it saves once the choice is made.
    return WithStore(context, Saving::Save, [&](ProfileStore::Locked& locked) {
        locked.Delete(args[0]);
        MakeFirstProfileCurrent(locked);
        return kExitOk;
    });
}

int RunSelect(CliContext& context, CliArgs args)
{
    if (args.size() != 1) {
        return UsageOf(context, "select");
    }
    return WithProfile(context, args[0], Saving::Save, [&](ProfileStore::Locked& locked, Profile&) {
        locked.currentProfile = args[0];
        return kExitOk;
    });
}

int RunAddTickers(CliContext& context, CliArgs args)
{
    if (args.size() != 2) {
        return UsageOf(context, "add-tickers");
    }
    const std::vector<TickerEntry> entries = SplitTickers(args[1], ' ');
    for (const TickerEntry& entry : entries) {
        if (std::string_view problem = SymbolProblem(entry.symbol); !problem.empty()) {
            return Refuse(context, problem);
        }
    }
    return WithProfile(context, args[0], Saving::Save, [&](ProfileStore::Locked&, Profile& profile) {
        profile.AddAll(entries);
        return kExitOk;
    });
}

int RunDeleteTickers(CliContext& context, CliArgs args)
{
    if (args.empty()) {
        return UsageOf(context, "delete-tickers");
    }
    if (args.size() == 1) {
        return Refuse(context, kNoTickersSelected);
    }
    return WithProfile(context, args[0], Saving::Save, [&](ProfileStore::Locked&, Profile& profile) {
        for (const std::string& symbol : args.subspan(1)) {
            profile.Remove(symbol);
        }
        return kExitOk;
    });
}

int RunSet(CliContext& context, CliArgs args)
{
    if (args.size() < 3) {
        return UsageOf(context, "set");
    }
    return WithProfile(context, args[0], Saving::Save, [&](ProfileStore::Locked&, Profile& profile) {
        TickerEntry* found = profile.Find(args[1]);
        if (found == nullptr) {
            return Refuse(context, "No ticker " + args[1] + " in profile " + args[0]);
        }
        // All settings or none: a bad one leaves the entry as it was.
        TickerEntry entry = *found;
        for (const std::string& setting : args.subspan(2)) {
            const std::size_t equals = setting.find('=');
            if (equals == std::string::npos || !SetField(entry, std::string_view(setting).substr(0, equals),
                                                         std::string_view(setting).substr(equals + 1))) {
                context.err << "orvex-cli: bad setting " << setting << '\n';
                return UsageOf(context, "set");
            }
        }
        *found = std::move(entry);
        return kExitOk;
    });
}

int RunShow(CliContext& context, CliArgs args)
{
    if (args.size() != 1) {
        return UsageOf(context, "show");
    }
    return WithProfile(context, args[0], Saving::DontSave, [&](ProfileStore::Locked&, Profile& profile) {
        for (const TickerEntry& entry : profile.entries) {
            context.out << entry.ToText() << '\n';
        }
        return kExitOk;
    });
}

} // namespace orvex::cli
