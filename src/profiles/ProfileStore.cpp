#include "ProfileStore.h"

#include "ProfilesFile.h"

#include "files/AtomicFile.h"
#include "files/FileLock.h"
#include "files/Paths.h"
#include "files/ProgramDirectory.h"

#include <cerrno>
#include <sys/stat.h>
#include <unordered_map>

namespace orvex {

namespace {

std::string FileNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Gives the entries of the file the fields that live in memory only, from the stored entry of the
// same symbol.
void KeepMemoryFields(std::vector<TickerEntry>& fromFile, const std::vector<TickerEntry>& stored)
{
    std::unordered_map<std::string_view, const TickerEntry*> bySymbol;
    for (const TickerEntry& entry : stored) {
        bySymbol.try_emplace(entry.symbol, &entry);
    }
    for (TickerEntry& entry : fromFile) {
        const auto it = bySymbol.find(entry.symbol);
        if (it == bySymbol.end()) {
            continue;
        }
        const TickerEntry& old = *it->second;
        entry.bid = old.bid;
        entry.ask = old.ask;
        entry.last = old.last;
        entry.change = old.change;
        entry.high = old.high;
        entry.low = old.low;
        entry.volume = old.volume;
        entry.tick = old.tick;
        entry.lastExportLine = old.lastExportLine;
    }
}

} // namespace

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

ProfileStore::~ProfileStore() = default;

ProfileStore::Locked ProfileStore::Lock()
{
    return Locked(*this);
}

std::string ProfileStore::FilePath() const
{
    return m_filePath.empty() ? JoinPath(ProgramDirectory(), "profiles.dat") : m_filePath;
}

std::string ProfileStore::LastSaveProblem() const
{
    std::lock_guard changing(m_changeMutex);
    return m_lastSaveProblem;
}

std::string ProfileStore::Unreadable(const std::string& reason) const
{
    return FileNameOf(FilePath()) + " cannot be read: " + reason;
}

ProfileStore::FileStamp ProfileStore::StampOf(const std::string& path, int& error)
{
    struct stat status = {};
    if (stat(path.c_str(), &status) != 0) {
        error = errno;
        return {};
    }
    error = 0;
    return FileStamp{true, static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                     static_cast<std::int64_t>(status.st_size),
                     static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

LoadResult ProfileStore::Load()
{
    std::lock_guard changing(m_changeMutex);
    const std::string path = FilePath();
    int statError = 0;
    const FileStamp stamp = StampOf(path, statError);
    // The file is read and parsed without the store's lock, so the Alerts thread waits only for the merge.
    std::string text;
    const FileResult read = ReadRegularFile(path, kMaxProfilesFileBytes, text);
    LoadResult result;
    m_synced = true;
    m_oddity.clear();
    if (!read) {
        Lock().currentFormat = "Basic";
        if (read.systemError == ENOENT) {
            // Only a file that is not there is an empty store.
            m_unreadable.clear();
            m_stamp = FileStamp{};
            m_syncedNames.clear();
            return result;
        }
        m_unreadable = read.reason;
        result.status = LoadResult::Status::Unreadable;
        result.message = Unreadable(read.reason);
        return result;
    }
    m_unreadable.clear();
    m_stamp = stamp;
    m_oddity = ProfilesFileOddity(text);
    ProfilesFileContents contents = ParseProfilesFile(text);
    text = std::string();
    result.status = LoadResult::Status::Loaded;
    if (!m_oddity.empty() && !m_oddityTold) {
        m_oddityTold = true;
        result.message = FileNameOf(path) + " was not read cleanly (" + m_oddity + "): a copy of it is kept in " +
                         FileNameOf(path) + ".bak before it is saved";
    }
    m_syncedNames.clear();
    Locked locked = Lock();
    locked.currentProfile = std::move(contents.currentProfile);
    locked.currentFormat = std::move(contents.currentFormat);
    for (std::shared_ptr<Profile>& profile : contents.profiles) {
        m_syncedNames.insert(profile->name);
        locked.Put(std::move(profile));
    }
    return result;
}

std::string ProfileStore::Refresh(bool& reloaded)
{
    reloaded = false;
    if (!m_synced) {
        // A store that never read the file claims nothing about it: the Part's plain save over it.
        return {};
    }
    const std::string path = FilePath();
    int statError = 0;
    const FileStamp stamp = StampOf(path, statError);
    if (!stamp.exists && statError == ENOENT) {
        // Removed since: the store's profiles are all there is, and the next save writes them.
        m_unreadable.clear();
        m_oddity.clear();
        m_stamp = stamp;
        return {};
    }
    if (m_unreadable.empty() && stamp == m_stamp) {
        return {};
    }
    std::string text;
    const FileResult read = ReadRegularFile(path, kMaxProfilesFileBytes, text);
    if (!read) {
        m_unreadable = read.reason;
        return Unreadable(read.reason);
    }
    m_unreadable.clear();
    m_stamp = stamp;
    m_oddity = ProfilesFileOddity(text);
    ProfilesFileContents contents = ParseProfilesFile(text);
    text = std::string();
    std::map<std::string, std::shared_ptr<Profile>, std::less<>> fromFile;
    for (std::shared_ptr<Profile>& profile : contents.profiles) {
        // A later line of the same name wins, as in Load.
        fromFile.insert_or_assign(profile->name, std::move(profile));
    }
    Locked locked = Lock();
    for (auto it = m_profiles.begin(); it != m_profiles.end();) {
        if (fromFile.find(it->first) == fromFile.end() && m_syncedNames.count(it->first) != 0) {
            // Deleted by the other writer.
            it = m_profiles.erase(it);
        } else {
            ++it;
        }
    }
    m_syncedNames.clear();
    for (auto& [name, profile] : fromFile) {
        m_syncedNames.insert(name);
        if (const std::shared_ptr<Profile> stored = locked.Find(name)) {
            KeepMemoryFields(profile->entries, stored->entries);
            stored->entries = std::move(profile->entries);
        } else {
            locked.Put(std::move(profile));
        }
    }
    reloaded = true;
    return {};
}

ProfileStore::Change ProfileStore::BeginChange()
{
    return Change(*this);
}

ProfileStore::Change::Change(ProfileStore& store) : m_store(store), m_lock(store.m_changeMutex)
{
    if (m_store.m_changeDepth++ == 0) {
        // The lock file sits beside the file itself, also when profiles.dat is a link to it. One that
        // cannot be made (a directory that cannot be written) guards nothing, and the save fails anyway.
        m_store.m_fileLock = std::make_unique<FileLock>(FollowLinks(m_store.FilePath()) + ".lock");
    }
    m_refusal = m_store.Refresh(m_reloaded);
}

ProfileStore::Change::~Change()
{
    if (--m_store.m_changeDepth == 0) {
        m_store.m_fileLock.reset();
    }
}

int ProfileStore::Change::Save()
{
    if (Refused()) {
        m_store.m_lastSaveProblem = m_refusal;
        return -1;
    }
    return m_store.SaveLocked();
}

int ProfileStore::SaveLocked()
{
    const std::string path = FilePath();
    if (!m_unreadable.empty()) {
        m_lastSaveProblem = Unreadable(m_unreadable);
        return -1;
    }
    if (!m_oddity.empty() && m_stamp.exists) {
        // What the reader dropped would be gone with this save: the file as it was is kept first.
        std::string old;
        FileResult kept = ReadRegularFile(path, kMaxProfilesFileBytes, old);
        if (kept) {
            kept = WriteFileAtomically(path + ".bak", old, 0600);
        }
        if (!kept) {
            m_lastSaveProblem = "cannot keep a copy of " + FileNameOf(path) + " before saving: " + kept.error;
            return -1;
        }
        m_oddity.clear();
    }
    // Saves killed in the middle leave their temporary files; no one else will remove them.
    RemoveStaleTemporaryFiles(path);
    std::string text;
    std::set<std::string> names;
    {
        Locked locked = Lock();
        AppendProfilesFileLine(text, locked.currentProfile);
        AppendProfilesFileLine(text, locked.currentFormat);
        for (const auto& [name, profile] : locked) {
            AppendProfilesFileLine(text, profile->ToLine());
            names.insert(name);
        }
    }
    if (const FileResult written = WriteFileAtomically(path, text, 0600); !written) {
        m_lastSaveProblem = written.error;
        return -1;
    }
    m_lastSaveProblem.clear();
    int statError = 0;
    m_stamp = StampOf(path, statError);
    m_syncedNames = std::move(names);
    m_synced = true;
    return 1;
}

int ProfileStore::Save()
{
    Change change = BeginChange();
    return change.Save();
}

} // namespace orvex
