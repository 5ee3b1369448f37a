#pragma once

#include "Profile.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace orvex {

// The name of the profile whose tickers the Alerts window monitors.
inline constexpr std::string_view kAlertProfileName = "ALERT";

// The profiles of the process by name, the selected profile and the last quote format, kept in
// profiles.dat. Shared by every main window and the Alerts window's thread: one mutex guards the
// map, currentProfile, currentFormat and the fields of the stored profiles' entries, and every access
// goes through a Locked handle. Profiles are shared, so one that leaves the store stays valid for
// whoever still holds it.
class ProfileStore
{
public:
    using ProfileMap = std::map<std::string, std::shared_ptr<Profile>, std::less<>>;

    // Holds the store's lock for its lifetime; everything it returns is to be used only while it lives
    // (profiles obtained through it stay alive afterwards, but their fields are guarded by this lock).
    class Locked
    {
    public:
        std::string& currentProfile;
        std::string& currentFormat;

        // The profile stored under exactly this name, or nullptr.
        std::shared_ptr<Profile> Find(std::string_view name) const;
        // Find(currentProfile).
        std::shared_ptr<Profile> FindCurrent() const;
        // Find("ALERT").
        std::shared_ptr<Profile> FindAlert() const;
        // Stores the profile unless one of its name is stored; true when it was stored.
        bool AddIfAbsent(std::shared_ptr<Profile> profile);
        // Stores the profile under its name, displacing a profile of that name.
        void Put(std::shared_ptr<Profile> profile);
        // Removes the profile of that name; false when there is none.
        bool Delete(std::string_view name);

        // All (name, profile) pairs, in name order.
        const ProfileMap& Profiles() const { return m_store.m_profiles; }
        ProfileMap::const_iterator begin() const { return m_store.m_profiles.begin(); }
        ProfileMap::const_iterator end() const { return m_store.m_profiles.end(); }

    private:
        friend class ProfileStore;
        explicit Locked(ProfileStore& store);

        std::unique_lock<std::mutex> m_lock;
        ProfileStore& m_store;
    };

    // A store kept in profiles.dat of the program directory.
    ProfileStore() = default;
    // A store kept in the given file (tests, benchmarks).
    explicit ProfileStore(std::string filePath);

    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // Takes the lock; do not call Load or Save while the handle lives.
    Locked Lock();

    // Reads profiles.dat into the store: profiles of the file replace stored ones of the same name,
    // others stay. A missing file leaves the store as it is with currentFormat "Basic".
    void Load();

    // Writes the whole store to profiles.dat by replacing the file at once; 1 on success, -1 when it
    // could not be written (the old file is left as it was).
    int Save();

    // The file this store loads and saves.
    std::string FilePath() const;

private:
    std::string m_filePath; // empty: profiles.dat of the program directory
    std::mutex m_mutex;
    std::mutex m_saveMutex; // keeps concurrent saves in order, so the newest snapshot is the one left
    ProfileMap m_profiles;
    std::string m_currentProfile;
    std::string m_currentFormat;
};

} // namespace orvex
