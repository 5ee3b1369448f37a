// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Profile.h"

#include "files/AtomicFile.h"
#include "files/FileLock.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orvex {

// The name of the profile whose tickers the Alerts window monitors.
inline constexpr std::string_view kAlertProfileName = "ALERT";

// The largest profiles.dat that is read; anything larger is refused rather than filling the memory.
inline constexpr std::uint64_t kMaxProfilesFileBytes = std::uint64_t{1} << 30;

// What a Load found.
struct LoadResult
{
    enum class Status
    {
        Loaded,
        Missing,    // no file: an empty store, as the file of a first run
        Unreadable, // a file that exists but cannot be read: not an empty store, and never saved over
    };
    Status status = Status::Missing;
    // For Unreadable: "profiles.dat cannot be read: REASON"; for a file read but not cleanly (lines
    // that are not profile lines, bytes that are not text, lines ending in CR alone), what was found
    // and that a copy is kept before the first save, said by the first such load of a store only.
    // Empty otherwise.
    std::string message;

    bool Unreadable() const { return status == Status::Unreadable; }
};

// The profiles of the process by name, the selected profile and the last quote format, kept in
// profiles.dat. Shared by every main window and the Alerts window's thread: one mutex guards the
// map, currentProfile, currentFormat and the fields of the stored profiles' entries, and every access
// goes through a Locked handle. Profiles are shared, so one that leaves the store stays valid for
// whoever still holds it.
//
// profiles.dat is shared too, with other windows' processes and orvex-cli: a change that is to be
// saved is made under a Change, which holds the file's lock (profiles.dat.lock beside it) and first
// reads the file again when another writer replaced it since this store last read or wrote it.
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

    // A change of the store that reaches profiles.dat: while it lives, this process alone writes the
    // file. Made by BeginChange; several may nest on one thread (the outermost holds the lock).
    class Change
    {
    public:
        ~Change();
        Change(const Change&) = delete;
        Change& operator=(const Change&) = delete;

        // Why the change may not go ahead ("profiles.dat cannot be read: REASON"); empty when it may.
        const std::string& Refusal() const { return m_refusal; }
        bool Refused() const { return !m_refusal.empty(); }
        // Another writer had replaced profiles.dat and the store took its profiles: a window shows
        // them anew.
        bool Reloaded() const { return m_reloaded; }

        // Writes the whole store to profiles.dat, as ProfileStore::Save does; 0 when the save was queued
        // (see SetSaveScheduler).
        int Save();

    private:
        friend class ProfileStore;
        explicit Change(ProfileStore& store);

        ProfileStore& m_store;
        std::unique_lock<std::recursive_mutex> m_lock;
        std::string m_refusal;
        bool m_reloaded = false;
    };

    // A store kept in profiles.dat of the program directory.
    ProfileStore() = default;
    // A store kept in the given file (tests, benchmarks).
    explicit ProfileStore(std::string filePath);
    ~ProfileStore();

    ProfileStore(const ProfileStore&) = delete;
    ProfileStore& operator=(const ProfileStore&) = delete;

    // Takes the lock; do not call Load, Save or BeginChange while the handle lives.
    Locked Lock();

    // Takes profiles.dat's lock for a change (see SetLockWaiting) and, when another writer replaced the file since this
    // store last read or wrote it, reads it again: the file's profiles and ticker lists replace those
    // of the store, which keeps its profile objects (a holder such as the Alerts window still has the
    // store's profile), the quote texts and last journal lines of the entries that remain, its
    // currentProfile and currentFormat, and the profiles it made that were never saved. Refused while
    // profiles.dat exists but cannot be read.
    Change BeginChange();

    // Reads profiles.dat into the store (after writing a queued save): profiles of the file replace
    // stored ones of the same name, others stay. A missing file leaves the store as it is with
    // currentFormat "Basic"; so does a file that cannot be read (not a regular file, larger than
    // kMaxProfilesFileBytes, no permission), and the store then refuses to save over it until it can be
    // read again. With a save scheduler set, not to be called under a Change (the queued save it
    // writes first takes the locks in the other order).
    LoadResult Load();

    // Writes the whole store to profiles.dat by replacing the file at once, under the file's lock and
    // after taking another writer's changes as BeginChange does; 1 on success, -1 when it could not be
    // written (the old file is left as it was; LastSaveProblem says why). A file whose load was not
    // clean is first copied to profiles.dat.bak. Changes made before the call without a Change lose
    // to another writer's. 0 when a save scheduler is set: the save is queued.
    int Save();

    // Why the last save returned -1; empty after a save that worked.
    std::string LastSaveProblem() const;
    // "profiles.dat is locked by another program": why a save waits or failed.
    std::string LockedElsewhere() const;

    // Saves on another thread. With a scheduler set, a save (Save, Change::Save) only marks the store
    // as to be saved, keeps profiles.dat's lock for this process and calls schedule, which is to see
    // that WriteQueuedSave runs soon (on any thread; schedule may be called on any thread that saves,
    // and again before that). Without one (the default), saves write at once. Set it before the
    // store is shared or while nothing is saved.
    void SetSaveScheduler(std::function<void()> schedule);
    // Writes the store as it is now if a save was queued, with the file's lock that the change took
    // (released when no further save is queued): 1 written, -1 not (LastSaveProblem says why), 0
    // nothing was queued. The store's lock is held only while its text goes to the new file; changes
    // may go on while that is flushed to the disk.
    int WriteQueuedSave();
    // A save queued and not yet written.
    bool SavePending() const;
    // Whether a change waits for profiles.dat's lock while another program holds it (the default) or
    // goes on in memory at once: the windows, whose thread must not wait. Such a change is unsaved; its
    // queued save waits for the lock in WaitForFileLock (a save written at once fails, "profiles.dat is
    // locked by another program"), then takes what the other program saved as a change does, keeping
    // the profiles changed here. Set it as SetSaveScheduler.
    void SetLockWaiting(FileLock::Wait wait);
    // For a queued save still to be written without profiles.dat's lock (and with alsoUnsaved for an
    // unsaved change too, which the next Save then writes): waits for the lock, without the store's
    // locks, polling until it is free or giveUp says true, and calls waiting once when another program
    // holds it. True when this process has the lock then, or no save needs it.
    bool WaitForFileLock(const std::function<bool()>& giveUp, const std::function<void()>& waiting,
                         bool alsoUnsaved = false);
    // A change of the store did not reach profiles.dat: its save failed or was refused, and no save has
    // worked since. Until one does, the next change keeps the profiles it changed over those another
    // writer saved meanwhile, and takes the others from the file.
    bool Unsaved() const;
    // True once after a queued save that waited for the lock took another program's profiles into the
    // store: the windows show the store anew.
    bool TakeReloadNotice();
    // profiles.dat.recovery beside profiles.dat.
    std::string RecoveryPath() const;
    // Writes the whole store to RecoveryPath, for a program that ends with its change unsaved.
    FileResult WriteRecoveryCopy();

    // The file this store loads and saves.
    std::string FilePath() const;

private:
    // The file as last read or written, to see whether another writer replaced it.
    struct FileStamp
    {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const std::string& path, int& error);

    // Takes another writer's changes (under m_changeMutex and the file's lock); the refusal or empty.
    std::string Refresh(bool& reloaded);
    int SaveLocked();
    // A save of the store failed: it holds a change that profiles.dat does not.
    int Failed();
    // Each profile's name with a digest of what its line in profiles.dat holds.
    using SyncedLines = std::map<std::string, std::uint64_t, std::less<>>;
    static std::uint64_t LineDigest(const Profile& profile);
    // The two names a queued save writes.
    struct QueuedNames
    {
        std::string currentProfile;
        std::string currentFormat;
    };
    // A save in two steps (under m_changeMutex both): the checks, the copy of an odd file and the text
    // written to the new file (with the queued save's names when given); then the outcome of its
    // commit taken in.
    bool BeginWrite(AtomicFileWriter& writer, SyncedLines& names, const QueuedNames* queued = nullptr);
    int EndWrite(const FileResult& committed, SyncedLines&& names);
    std::string Unreadable(const std::string& reason) const;

    std::string m_filePath; // empty: profiles.dat of the program directory
    std::mutex m_mutex;
    ProfileMap m_profiles;
    std::string m_currentProfile;
    std::string m_currentFormat;

    // Guarded by m_changeMutex, which also keeps saves of this process in order (the newest snapshot is
    // the one left) and is always taken before m_mutex.
    mutable std::recursive_mutex m_changeMutex;
    int m_changeDepth = 0;
    std::shared_ptr<FileLock> m_fileLock; // the outermost Change's
    bool m_changeLockless = false;        // ... which another program's lock kept out
    FileLock::Wait m_lockWaiting = FileLock::Wait::UntilFree;
    bool m_refreshUnderLease = false;
    bool m_reloadNotice =
        false; // see TakeReloadNotice // the lease was taken after its change: the file may have been replaced
    std::function<void()> m_scheduleSave;
    bool m_savePending = false;
    QueuedNames m_queuedNames;         // currentProfile and currentFormat as the newest queued save found them
    std::shared_ptr<FileLock> m_lease; // the file's lock, kept from a queued save's change to its write
    std::mutex m_writeMutex;           // one queued save written at a time, taken before m_changeMutex
    bool m_synced = false;             // the file was read (or found missing) or written
    FileStamp m_stamp;                 // ... and looked so then
    // The profiles it held then, each with a digest of its line, to tell which ones a change that did not
    // reach the file changed.
    SyncedLines m_syncedLines;
    bool m_unsaved = false;   // see Unsaved
    std::string m_unreadable; // why the file cannot be read; saving over it is refused
    std::string m_oddity;     // the file was not read cleanly: copy it before saving over it
    bool m_oddityTold = false;
    std::string m_lastSaveProblem;
};

} // namespace orvex
