// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProfileStore.h"

#include "ProfilesFile.h"

#include "files/AtomicFile.h"
#include "files/FileLock.h"
#include "files/Paths.h"
#include "files/ProgramDirectory.h"

#include <cerrno>
#include <chrono>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unordered_map>
#include <utility>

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
        entry.CopyQuoteFrom(*it->second);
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
    // A queued save first: the file is behind the store until it is written, and taking it now would
    // undo the changes it holds.
    WriteQueuedSave();
    std::lock_guard changing(m_changeMutex);
    if (m_savePending && !m_lease) {
        // Still waiting for another program's lock: the store is newer than the file.
        return LoadResult{LoadResult::Status::Loaded, {}};
    }
    const std::string path = FilePath();
    int statError = 0;
    const FileStamp stamp = StampOf(path, statError);
    // The file is read and parsed without the store's lock, so the Alerts thread waits only for the merge.
    ReadProfilesResult read = ReadProfilesFile(path, kMaxProfilesFileBytes);
    LoadResult result;
    m_synced = true;
    m_oddity.clear();
    if (!read.file) {
        Lock().currentFormat = "Basic";
        if (read.file.systemError == ENOENT) {
            // Only a file that is not there is an empty store.
            m_unreadable.clear();
            m_stamp = FileStamp{};
            m_syncedLines.clear();
            return result;
        }
        m_unreadable = read.file.reason;
        result.status = LoadResult::Status::Unreadable;
        result.message = Unreadable(read.file.reason);
        return result;
    }
    m_unreadable.clear();
    m_stamp = stamp;
    m_oddity = std::move(read.oddity);
    ProfilesFileContents& contents = read.contents;
    result.status = LoadResult::Status::Loaded;
    if (!m_oddity.empty() && !m_oddityTold) {
        m_oddityTold = true;
        result.message = FileNameOf(path) + " was not read cleanly (" + m_oddity + "): a copy of it is kept in " +
                         FileNameOf(path) + ".bak before it is saved";
    }
    m_syncedLines.clear();
    Locked locked = Lock();
    locked.currentProfile = std::move(contents.currentProfile);
    locked.currentFormat = std::move(contents.currentFormat);
    for (std::shared_ptr<Profile>& profile : contents.profiles) {
        m_syncedLines.insert_or_assign(profile->name, LineDigest(*profile));
        locked.Put(std::move(profile));
    }
    return result;
}

std::string ProfileStore::Refresh(bool& reloaded)
{
    reloaded = false;
    const bool waitedLease = m_refreshUnderLease;
    m_refreshUnderLease = false;
    if (!m_synced || (m_lease && !waitedLease)) {
        // A store that never read the file claims nothing about it: the plain save over it. While a
        // queued save holds the file's lock, no one but this store has written the file since its
        // change.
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
    ReadProfilesResult read = ReadProfilesFile(path, kMaxProfilesFileBytes);
    if (!read.file) {
        m_unreadable = read.file.reason;
        return Unreadable(read.file.reason);
    }
    m_unreadable.clear();
    m_stamp = stamp;
    m_oddity = std::move(read.oddity);
    ProfilesFileContents& contents = read.contents;
    std::map<std::string, std::shared_ptr<Profile>, std::less<>> fromFile;
    for (std::shared_ptr<Profile>& profile : contents.profiles) {
        // A later line of the same name wins, as in Load.
        fromFile.insert_or_assign(profile->name, std::move(profile));
    }
    Locked locked = Lock();
    // A change that did not reach the file keeps the profiles it changed (made, altered or deleted) over
    // the other writer's; without one the file's are the newer.
    std::set<std::string> changedHere;
    if (m_unsaved) {
        for (const auto& [name, profile] : m_profiles) {
            const auto synced = m_syncedLines.find(name);
            if (synced == m_syncedLines.end() || synced->second != LineDigest(*profile)) {
                changedHere.insert(name);
            }
        }
        for (const auto& [name, digest] : m_syncedLines) {
            if (m_profiles.find(name) == m_profiles.end()) {
                changedHere.insert(name);
            }
        }
    }
    for (auto it = m_profiles.begin(); it != m_profiles.end();) {
        if (fromFile.find(it->first) == fromFile.end() && m_syncedLines.count(it->first) != 0 &&
            changedHere.count(it->first) == 0) {
            // Deleted by the other writer.
            it = m_profiles.erase(it);
        } else {
            ++it;
        }
    }
    m_syncedLines.clear();
    for (auto& [name, profile] : fromFile) {
        m_syncedLines.insert_or_assign(name, LineDigest(*profile));
        if (changedHere.count(name) != 0) {
            continue;
        }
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
        // A save still queued holds the lock already (a second lock of it would wait for the first).
        m_store.m_changeLockless = false;
        if (m_store.m_lease) {
            m_store.m_fileLock = m_store.m_lease;
        } else {
            auto lock = std::make_shared<FileLock>(FollowLinks(m_store.FilePath()) + ".lock", m_store.m_lockWaiting);
            m_store.m_changeLockless = lock->HeldElsewhere();
            m_store.m_fileLock = m_store.m_changeLockless ? nullptr : std::move(lock);
        }
    }
    if (m_store.m_changeLockless) {
        // Another program has the file: the change goes on with the store as it is, and its save waits.
        return;
    }
    m_refusal = m_store.Refresh(m_reloaded);
}

ProfileStore::Change::~Change()
{
    if (--m_store.m_changeDepth == 0) {
        m_store.m_fileLock.reset();
        m_store.m_changeLockless = false;
    }
}

int ProfileStore::Change::Save()
{
    if (Refused()) {
        m_store.m_lastSaveProblem = m_refusal;
        if (!m_store.m_savePending) {
            // A lock waited for to save this change is of no use to another.
            m_store.m_lease.reset();
        }
        return m_store.Failed();
    }
    if (m_store.m_changeLockless) {
        // Not in the file, whatever the other program saves meanwhile.
        m_store.m_unsaved = true;
        if (!m_store.m_scheduleSave) {
            m_store.m_lastSaveProblem = m_store.LockedElsewhere();
            return -1;
        }
        m_store.m_savePending = true;
        {
            Locked locked = m_store.Lock();
            m_store.m_queuedNames = {locked.currentProfile, locked.currentFormat};
        }
        m_store.m_scheduleSave();
        return 0;
    }
    if (m_store.m_scheduleSave) {
        // Written later by WriteQueuedSave; until then the file's lock stays with this process, so no
        // other writer comes in between this change and its save.
        m_store.m_savePending = true;
        m_store.m_lease = m_store.m_fileLock;
        {
            Locked locked = m_store.Lock();
            m_store.m_queuedNames = {locked.currentProfile, locked.currentFormat};
        }
        m_store.m_scheduleSave();
        return 0;
    }
    return m_store.SaveLocked();
}

bool ProfileStore::BeginWrite(AtomicFileWriter& writer, SyncedLines& names, const QueuedNames* queued)
{
    const std::string path = FilePath();
    if (!m_unreadable.empty()) {
        m_lastSaveProblem = Unreadable(m_unreadable);
        return false;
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
            return false;
        }
        m_oddity.clear();
    }
    // Saves killed in the middle leave their temporary files; no one else will remove them.
    RemoveStaleTemporaryFiles(path);
    if (const FileResult opened = writer.Open(path, 0600); !opened) {
        m_lastSaveProblem = opened.error;
        return false;
    }
    // The store's lock is held while its text goes to the new file (the system's cache), never for
    // the flush to the disk; the text is written in pieces, never held whole.
    FileResult written;
    Locked locked = Lock();
    std::vector<const Profile*> profiles;
    profiles.reserve(m_profiles.size());
    for (const auto& [name, profile] : locked) {
        profiles.push_back(profile.get());
        names.insert_or_assign(name, LineDigest(*profile));
    }
    // A queued save writes the names as they were when it was made: a choice made after it reaches the
    // file with the next save, as it would had the save been written at once.
    const std::string& currentProfile = queued != nullptr ? queued->currentProfile : locked.currentProfile;
    const std::string& currentFormat = queued != nullptr ? queued->currentFormat : locked.currentFormat;
    WriteProfilesText(currentProfile, currentFormat, profiles, [&](std::string_view piece) {
        written = writer.Write(piece);
        return written.ok();
    });
    if (!written) {
        m_lastSaveProblem = written.error;
        return false;
    }
    return true;
}

int ProfileStore::EndWrite(const FileResult& committed, SyncedLines&& names)
{
    if (!committed) {
        m_lastSaveProblem = committed.error;
        return Failed();
    }
    m_lastSaveProblem.clear();
    m_unsaved = false;
    int statError = 0;
    m_stamp = StampOf(FilePath(), statError);
    m_syncedLines = std::move(names);
    m_synced = true;
    return 1;
}

int ProfileStore::SaveLocked()
{
    // A save written at once holds every change, those of a save still queued too.
    m_savePending = false;
    m_lease.reset();
    AtomicFileWriter writer;
    SyncedLines names;
    if (!BeginWrite(writer, names)) {
        return Failed();
    }
    return EndWrite(writer.Commit(), std::move(names));
}

void ProfileStore::SetSaveScheduler(std::function<void()> schedule)
{
    std::lock_guard changing(m_changeMutex);
    m_scheduleSave = std::move(schedule);
}

int ProfileStore::WriteQueuedSave()
{
    // Queued saves are written one at a time, in order; each writes the store as it is then, so saves
    // queued while one was written are one save.
    std::lock_guard writing(m_writeMutex);
    std::unique_lock changing(m_changeMutex);
    if (!m_savePending) {
        return 0;
    }
    if (!m_lease) {
        // Made while another program held the lock: written now if the lock is free, else still queued.
        auto lock = std::make_shared<FileLock>(FollowLinks(FilePath()) + ".lock", FileLock::Wait::No);
        if (lock->HeldElsewhere()) {
            m_lastSaveProblem = LockedElsewhere();
            return -1;
        }
        m_lease = std::move(lock);
        m_refreshUnderLease = true;
    }
    if (m_refreshUnderLease) {
        // What the other program saved meanwhile is taken first; the profiles changed here stay.
        bool reloaded = false;
        if (const std::string refusal = Refresh(reloaded); !refusal.empty()) {
            m_savePending = false;
            m_lease.reset();
            m_lastSaveProblem = refusal;
            return Failed();
        }
        m_reloadNotice = m_reloadNotice || reloaded;
    }
    m_savePending = false;
    AtomicFileWriter writer;
    SyncedLines names;
    int result = -1;
    const QueuedNames queued = std::move(m_queuedNames);
    if (!BeginWrite(writer, names, &queued)) {
        Failed();
    } else {
        // The flush to the disk is the long part: changes go on meanwhile, under the file's lock that
        // this process still holds, and queue the next save.
        changing.unlock();
        const FileResult committed = writer.Commit();
        changing.lock();
        result = EndWrite(committed, std::move(names));
    }
    if (!m_savePending) {
        // Nothing more to write: other writers may have the file.
        m_lease.reset();
    }
    return result;
}

int ProfileStore::Failed()
{
    m_unsaved = true;
    return -1;
}

std::uint64_t ProfileStore::LineDigest(const Profile& profile)
{
    // The name and each entry's fields in order, not their text: every load and save digests each
    // profile, and writing out millions of numbers only to digest them was most of a large store's load.
    std::uint64_t digest = std::hash<std::string_view>{}(profile.name) ^ profile.entries.size();
    for (const TickerEntry& entry : profile.entries) {
        digest = (digest ^ entry.PersistentDigest()) * 0x9E3779B97F4A7C15;
        digest ^= digest >> 32;
    }
    return digest;
}

std::string ProfileStore::LockedElsewhere() const
{
    return FileNameOf(FilePath()) + " is locked by another program";
}

void ProfileStore::SetLockWaiting(FileLock::Wait wait)
{
    std::lock_guard changing(m_changeMutex);
    m_lockWaiting = wait;
}

bool ProfileStore::WaitForFileLock(const std::function<bool()>& giveUp, const std::function<void()>& waiting,
                                   bool alsoUnsaved)
{
    std::string lockPath;
    {
        std::lock_guard changing(m_changeMutex);
        if (m_lease || !(m_savePending || (alsoUnsaved && m_unsaved))) {
            return true;
        }
        lockPath = FollowLinks(FilePath()) + ".lock";
    }
    bool told = false;
    for (;;) {
        auto lock = std::make_shared<FileLock>(lockPath, FileLock::Wait::No);
        if (!lock->HeldElsewhere()) {
            std::lock_guard changing(m_changeMutex);
            if (!m_lease) {
                m_lease = std::move(lock);
                m_refreshUnderLease = true;
            }
            return true;
        }
        if (!told && waiting) {
            told = true;
            waiting();
        }
        if (giveUp && giveUp()) {
            return false;
        }
        // flock cannot wait with a time limit; the store's locks are free meanwhile.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool ProfileStore::TakeReloadNotice()
{
    std::lock_guard changing(m_changeMutex);
    return std::exchange(m_reloadNotice, false);
}

bool ProfileStore::Unsaved() const
{
    std::lock_guard changing(m_changeMutex);
    return m_unsaved;
}

std::string ProfileStore::RecoveryPath() const
{
    return FilePath() + ".recovery";
}

FileResult ProfileStore::WriteRecoveryCopy()
{
    AtomicFileWriter writer;
    if (FileResult opened = writer.Open(RecoveryPath(), 0600); !opened) {
        return opened;
    }
    FileResult written;
    {
        Locked locked = Lock();
        std::vector<const Profile*> profiles;
        profiles.reserve(m_profiles.size());
        for (const auto& [name, profile] : locked) {
            profiles.push_back(profile.get());
        }
        WriteProfilesText(locked.currentProfile, locked.currentFormat, profiles, [&](std::string_view piece) {
            written = writer.Write(piece);
            return written.ok();
        });
    }
    if (!written) {
        return written;
    }
    return writer.Commit();
}

bool ProfileStore::SavePending() const
{
    std::lock_guard changing(m_changeMutex);
    return m_savePending;
}

int ProfileStore::Save()
{
    Change change = BeginChange();
    return change.Save();
}

} // namespace orvex
