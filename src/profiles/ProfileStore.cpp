#include "ProfileStore.h"

#include "ProfilesFile.h"

#include "files/AtomicFile.h"
#include "files/Paths.h"
#include "files/ProgramDirectory.h"

namespace orvex {

ProfileStore::Locked::Locked(ProfileStore& store)
    : currentProfile(store.m_currentProfile), currentFormat(store.m_currentFormat), m_lock(store.m_mutex),
      m_store(store)
{}

std::shared_ptr<Profile> ProfileStore::Locked::Find(std::string_view name) const
{
    auto it = m_store.m_profiles.find(name);
    return it == m_store.m_profiles.end() ? nullptr : it->second;
}

std::shared_ptr<Profile> ProfileStore::Locked::FindCurrent() const
{
    return Find(currentProfile);
}

std::shared_ptr<Profile> ProfileStore::Locked::FindAlert() const
{
    return Find(kAlertProfileName);
}

bool ProfileStore::Locked::AddIfAbsent(std::shared_ptr<Profile> profile)
{
    const std::string name = profile->name;
    return m_store.m_profiles.try_emplace(name, std::move(profile)).second;
}

void ProfileStore::Locked::Put(std::shared_ptr<Profile> profile)
{
    const std::string name = profile->name;
    m_store.m_profiles.insert_or_assign(name, std::move(profile));
}

bool ProfileStore::Locked::Delete(std::string_view name)
{
    auto it = m_store.m_profiles.find(name);
    if (it == m_store.m_profiles.end()) {
        return false;
    }
    m_store.m_profiles.erase(it);
    return true;
}

ProfileStore::ProfileStore(std::string filePath) : m_filePath(std::move(filePath)) {}

ProfileStore::Locked ProfileStore::Lock()
{
    return Locked(*this);
}

std::string ProfileStore::FilePath() const
{
    return m_filePath.empty() ? JoinPath(ProgramDirectory(), "profiles.dat") : m_filePath;
}

void ProfileStore::Load()
{
    // The file is read and parsed without the lock, so the Alerts thread waits only for the merge.
    std::string text;
    const bool read = ReadWholeFile(FilePath(), text).ok();
    Locked locked = Lock();
    locked.currentFormat = "Basic";
    if (!read) {
        return;
    }
    ProfilesFileContents contents = ParseProfilesFile(text);
    locked.currentProfile = std::move(contents.currentProfile);
    locked.currentFormat = std::move(contents.currentFormat);
    for (std::shared_ptr<Profile>& profile : contents.profiles) {
        locked.Put(std::move(profile));
    }
}

int ProfileStore::Save()
{
    std::lock_guard saving(m_saveMutex);
    std::string text;
    {
        Locked locked = Lock();
        AppendProfilesFileLine(text, locked.currentProfile);
        AppendProfilesFileLine(text, locked.currentFormat);
        for (const auto& [name, profile] : locked) {
            AppendProfilesFileLine(text, profile->ToLine());
        }
    }
    return WriteFileAtomically(FilePath(), text) ? 1 : -1;
}

} // namespace orvex
