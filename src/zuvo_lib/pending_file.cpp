#include "zuvo_lib/pending_file.h"

#include "tqv_basics/ascii.h"
#include "zuvo_lib/files.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

constexpr std::string_view TemporaryPrefix = ".zuvo-saving-";
/// Of the copy of a file that is written in place. It outlives a save that is killed, so that the earlier
/// bytes can still be found, and no later save removes it.
constexpr std::string_view KeptCopyPrefix = ".zuvo-kept-";

enum class name_claim { Taken, InUse, Failed };

/// Saving through a symbolic link replaces the file that it points to, and leaves the link. A link whose
/// file is missing gets that file, as opening it for writing would make it.
tqv_string FollowLinks(const tqv_string& FileName) {
    // As many links in a row as the system itself follows.
    constexpr int MostLinks = 40;
    std::error_code Error;
    const fs::path Resolved = fs::canonical(FileName.View(), Error);
    if (!Error)
        return tqv_string(Resolved.string());
    fs::path Path(FileName.View());
    for (int Link = 0; Link < MostLinks && fs::is_symlink(fs::symlink_status(Path, Error)); ++Link)
        Path = Path.parent_path() / fs::read_symlink(Path, Error);
    return tqv_string(Path.string());
}

#ifdef _WIN32
// Read as well as written: a file whose place the new one cannot take has its bytes copied from it.
constexpr int CreateFlags = _O_RDWR | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
constexpr int RewriteFlags = _O_RDWR | _O_BINARY | _O_NOINHERIT;
constexpr int ReadAndWrite = _S_IREAD | _S_IWRITE;
constexpr int MayWrite = 2;

int GetProcessNumber() {
    return _getpid();
}

/// Whether a process that counts as running has that id.
bool IsRunning(int Process) {
    const HANDLE Handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(Process));
    if (!Handle)
        return GetLastError() != ERROR_INVALID_PARAMETER;
    const bool Running = WaitForSingleObject(Handle, 0) == WAIT_TIMEOUT;
    CloseHandle(Handle);
    return Running;
}

/// The system keeps a file's permissions in its own place, which a replacement takes over.
void KeepPermissions(int, const tqv_string&) {}

/// The system's run-time library counts every file as having one name and takes no owners, so every file's
/// place can be taken.
bool TakesThePlaceWhole(int, const tqv_string&) {
    return true;
}

bool SetLength(int Descriptor, std::int64_t Length) {
    return _chsize_s(Descriptor, Length) == 0;
}

bool FlushToDisk(int Descriptor) {
    return FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(Descriptor)));
}

/// An open file cannot take another's place here, so the temporary is closed first.
bool Replace(int& Descriptor, const tqv_string& TemporaryName, const tqv_string& TargetName) {
    close(std::exchange(Descriptor, -1));
    if (MoveFileExA(TemporaryName.GetCString(), TargetName.GetCString(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
    unlink(TemporaryName.GetCString());
    return false;
}

/// Moving without the leave to replace fails where the name is taken.
name_claim ClaimName(int& Descriptor, const tqv_string& TemporaryName, const tqv_string& Name) {
    if (Descriptor >= 0)
        close(std::exchange(Descriptor, -1));
    if (MoveFileExA(TemporaryName.GetCString(), Name.GetCString(), MOVEFILE_WRITE_THROUGH))
        return name_claim::Taken;
    const DWORD Error = GetLastError();
    if (Error == ERROR_ALREADY_EXISTS || Error == ERROR_FILE_EXISTS)
        return name_claim::InUse;
    errno = Error == ERROR_ACCESS_DENIED ? EACCES : EIO;
    return name_claim::Failed;
}

int WriteSome(int Descriptor, const char* Bytes, std::size_t Count) {
    constexpr std::size_t LargestWrite = 1 << 30;
    return _write(Descriptor, Bytes, static_cast<unsigned>(std::min(Count, LargestWrite)));
}

int ReadSome(int Descriptor, char* Bytes, std::size_t Count) {
    return _read(Descriptor, Bytes, static_cast<unsigned>(Count));
}

bool Rewind(int Descriptor) {
    return _lseeki64(Descriptor, 0, SEEK_SET) == 0;
}
#else
// Read as well as written: a file whose place the new one cannot take has its bytes copied from it.
constexpr int CreateFlags = O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC;
constexpr int RewriteFlags = O_RDWR | O_CLOEXEC;
constexpr mode_t ReadAndWrite = 0666;
constexpr int MayWrite = W_OK;

int GetProcessNumber() {
    return static_cast<int>(getpid());
}

/// Whether a process that counts as running has that id.
bool IsRunning(int Process) {
    return kill(Process, 0) == 0 || errno != ESRCH;
}

/// Some file systems have no permissions, which is no reason to refuse the save.
void KeepPermissions(int Descriptor, const tqv_string& TargetName) {
    struct stat Status = {};
    if (stat(TargetName.GetCString(), &Status) == 0)
        fchmod(Descriptor, Status.st_mode & ALLPERMS);
}

/// Whether the new file can take the target's place with all that the target has: its other names (hard
/// links) would go on showing the old file, and only an administrator may give a file to another owner, or
/// to a group of which the saver is no member.
bool TakesThePlaceWhole(int Descriptor, const tqv_string& TargetName) {
    struct stat Target = {};
    if (stat(TargetName.GetCString(), &Target) != 0)
        return true;
    if (Target.st_nlink > 1)
        return false;
    struct stat Own = {};
    if (fstat(Descriptor, &Own) != 0)
        return false;
    return (Own.st_uid == Target.st_uid && Own.st_gid == Target.st_gid) ||
           fchown(Descriptor, Target.st_uid, Target.st_gid) == 0;
}

bool SetLength(int Descriptor, std::int64_t Length) {
    return ftruncate(Descriptor, static_cast<off_t>(Length)) == 0;
}

bool FlushToDisk(int Descriptor) {
    return fsync(Descriptor) == 0;
}

bool Replace(int& Descriptor, const tqv_string& TemporaryName, const tqv_string& TargetName) {
    if (std::rename(TemporaryName.GetCString(), TargetName.GetCString()) != 0)
        return false;
    close(std::exchange(Descriptor, -1));
    return true;
}

/// A hard link is made only where the name is free. Some file systems have none; there the name is taken by
/// an empty file first, which only this writer then replaces.
name_claim ClaimName(int& Descriptor, const tqv_string& TemporaryName, const tqv_string& Name) {
    if (link(TemporaryName.GetCString(), Name.GetCString()) == 0) {
        unlink(TemporaryName.GetCString());
        close(std::exchange(Descriptor, -1));
        return name_claim::Taken;
    }
    if (errno == EEXIST)
        return name_claim::InUse;
    const int Claim = open(Name.GetCString(), CreateFlags, ReadAndWrite);
    if (Claim < 0)
        return errno == EEXIST ? name_claim::InUse : name_claim::Failed;
    close(Claim);
    if (Replace(Descriptor, TemporaryName, Name))
        return name_claim::Taken;
    const int Error = errno;
    unlink(Name.GetCString());
    errno = Error;
    return name_claim::Failed;
}

ssize_t WriteSome(int Descriptor, const char* Bytes, std::size_t Count) {
    return write(Descriptor, Bytes, Count);
}

ssize_t ReadSome(int Descriptor, char* Bytes, std::size_t Count) {
    return read(Descriptor, Bytes, Count);
}

bool Rewind(int Descriptor) {
    return lseek(Descriptor, 0, SEEK_SET) == 0;
}
#endif

/// Makes To hold exactly the bytes of From, on the disk; answers false, with errno, when it cannot. Nothing
/// is allocated, since it also puts a file back on a failure.
bool CopyBytes(int From, int To) {
    std::array<char, 1 << 14> Buffer;
    if (!Rewind(From) || !Rewind(To))
        return false;
    std::int64_t Copied = 0;
    for (;;) {
        const auto Read = ReadSome(From, Buffer.data(), Buffer.size());
        if (Read < 0 && errno == EINTR)
            continue;
        if (Read < 0)
            return false;
        if (Read == 0)
            break;
        for (std::size_t Done = 0; Done < static_cast<std::size_t>(Read);) {
            const auto Written = WriteSome(To, Buffer.data() + Done, static_cast<std::size_t>(Read) - Done);
            if (Written < 0 && errno == EINTR)
                continue;
            if (Written <= 0) {
                if (Written == 0)
                    errno = ENOSPC;
                return false;
            }
            Done += static_cast<std::size_t>(Written);
        }
        Copied += Read;
    }
    return SetLength(To, Copied) && FlushToDisk(To);
}

/// Closes the descriptor when it goes, keeping errno for the failure that is being reported.
struct open_file {
    int Descriptor;

    explicit open_file(int Opened) : Descriptor(Opened) {}
    open_file(const open_file&) = delete;
    open_file& operator=(const open_file&) = delete;
    ~open_file() {
        const int Error = errno;
        if (Descriptor >= 0)
            close(Descriptor);
        errno = Error;
    }
};

void RemoveTemporariesOfEndedProcesses(const fs::path& Folder);

/// The temporaries that earlier saves into the folder left behind when they were killed. A name holds the
/// id of the process that made it, and one that still runs may yet rename its file.
void RemoveAbandonedTemporaries(const fs::path& Folder) noexcept {
    // Only tidying, which a save that is short of memory, or whose folder changes meanwhile, goes without.
    try {
        RemoveTemporariesOfEndedProcesses(Folder);
    } catch (...) {
        return;
    }
}

void RemoveTemporariesOfEndedProcesses(const fs::path& Folder) {
    std::error_code Error;
    for (const fs::directory_entry& Entry : fs::directory_iterator(Folder, Error)) {
        const std::string Name = Entry.path().filename().string();
        if (!Name.starts_with(TemporaryPrefix))
            continue;
        const std::string_view Rest = std::string_view(Name).substr(TemporaryPrefix.size());
        int Maker = 0;
        const auto [End, Result] = std::from_chars(Rest.data(), Rest.data() + Rest.size(), Maker);
        const std::string_view Attempt = Rest.substr(End - Rest.data());
        const bool IsOurs = Result == std::errc() && Maker > 0 && Attempt.size() > 1 &&
                            Attempt.front() == '-' && std::ranges::all_of(Attempt.substr(1), IsAsciiDigit);
        if (IsOurs && Maker != GetProcessNumber() && !IsRunning(Maker))
            fs::remove(Entry.path(), Error);
    }
}

} // namespace

pending_file::pending_file(const tqv_string& FileName, target Kind)
    : TargetName(Kind == target::New ? FileName : FollowLinks(FileName)) {
    // Only stat, which never waits: opening a pipe waits for a reader, and a device would swallow the bytes.
    struct stat Status = {};
    if (Kind == target::Replaced && stat(TargetName.GetCString(), &Status) == 0) {
        if (!S_ISREG(Status.st_mode))
            throw file_write_error("Nothing was written to '" + FileName + "', for it is " +
                                   (S_ISDIR(Status.st_mode)    ? "a folder"
                                    : S_ISFIFO(Status.st_mode) ? "a pipe"
                                                               : "a device") +
                                   " and only a regular file can be saved over.");
        // Renaming would get round a write protection.
        if (access(TargetName.GetCString(), MayWrite) != 0)
            Fail();
    }

    const fs::path Folder = fs::path(TargetName.View()).parent_path();
    RemoveAbandonedTemporaries(Folder.empty() ? "." : Folder);
    Descriptor = CreateBesideTarget(TemporaryPrefix, TemporaryName);
}

int pending_file::CreateBesideTarget(std::string_view Prefix, tqv_string& Name) const {
    // The name does not grow from the target's, which may already be as long as a name can be.
    const fs::path Stem = fs::path(TargetName.View()).replace_filename(Prefix);
    for (int Attempt = 0;; ++Attempt) {
        Name = tqv_string(Stem.string()) + GetProcessNumber() + "-" + Attempt;
        if (const int Created = open(Name.GetCString(), CreateFlags, ReadAndWrite); Created >= 0)
            return Created;
        if (errno != EEXIST)
            Fail();
    }
}

pending_file::~pending_file() {
    if (Descriptor >= 0)
        close(Descriptor);
    if (!IsCommitted)
        unlink(TemporaryName.GetCString());
}

void pending_file::Write(const tqv_string& Bytes) {
    const char* Next = Bytes.GetCString();
    for (std::size_t Left = Bytes.GetLength(); Left > 0;) {
        const auto Count = WriteSome(Descriptor, Next, Left);
        if (Count < 0 && errno == EINTR)
            continue;
        // A write that takes nothing would be tried for ever.
        if (Count <= 0) {
            if (Count == 0)
                errno = ENOSPC;
            Fail();
        }
        Next += Count;
        Left -= static_cast<std::size_t>(Count);
    }
}

void pending_file::Flush() {
    if (!std::exchange(IsFlushed, true) && !FlushToDisk(Descriptor))
        Fail();
}

void pending_file::Commit() {
    if (IsCommitted)
        return;
    if (!TakesThePlaceWhole(Descriptor, TargetName))
        return CommitInPlace();
    KeepPermissions(Descriptor, TargetName);
    Flush();
    if (!Replace(Descriptor, TemporaryName, TargetName))
        Fail();
    IsCommitted = true;
}

/// The complete new bytes go into the target itself, which so keeps its names, owner and group. A copy of
/// its earlier bytes is on the disk before it is touched, and is put back when the writing fails.
void pending_file::CommitInPlace() {
    Flush();
    const open_file Target{open(TargetName.GetCString(), RewriteFlags)};
    if (Target.Descriptor < 0)
        Fail();
    tqv_string KeptName;
    const open_file Kept{CreateBesideTarget(KeptCopyPrefix, KeptName)};
    KeepPermissions(Kept.Descriptor, TargetName);
    if (!CopyBytes(Target.Descriptor, Kept.Descriptor)) {
        RemoveFile(KeptName);
        Fail();
    }
    if (!CopyBytes(Descriptor, Target.Descriptor)) {
        const int Error = errno;
        // Where even that fails, the copy stays, and with it the earlier bytes.
        if (CopyBytes(Kept.Descriptor, Target.Descriptor))
            RemoveFile(KeptName);
        errno = Error;
        Fail();
    }
    RemoveFile(KeptName);
    close(std::exchange(Descriptor, -1));
    unlink(TemporaryName.GetCString());
    IsCommitted = true;
}

bool pending_file::CommitAsNew(const tqv_string& Name) {
    TQV_CHECK(!IsCommitted);
    TargetName = Name;
    Flush();
    switch (ClaimName(Descriptor, TemporaryName, Name)) {
    case name_claim::Taken: IsCommitted = true; return true;
    case name_claim::InUse: return false;
    case name_claim::Failed: break;
    }
    Fail();
}

void pending_file::Fail() const {
    const char* Reason = std::strerror(errno);
    throw file_write_error("The file '" + TargetName + "' could not be written: " + Reason + ".");
}
