#include "zuvo_lib/pending_file.h"

#include "tqv_basics/ascii.h"
#include "zuvo_lib/files.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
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
constexpr int CreateFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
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
#else
constexpr int CreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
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
#endif

/// The temporaries that earlier saves into the folder left behind when they were killed. A name holds the
/// id of the process that made it, and one that still runs may yet rename its file.
void RemoveAbandonedTemporaries(const fs::path& Folder) {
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

    // The name does not grow from the target's, which may already be as long as a name can be.
    const fs::path Stem = fs::path(TargetName.View()).replace_filename(TemporaryPrefix);
    RemoveAbandonedTemporaries(Stem.parent_path().empty() ? "." : Stem.parent_path());
    for (int Attempt = 0; Descriptor < 0; ++Attempt) {
        TemporaryName = tqv_string(Stem.string()) + GetProcessNumber() + "-" + Attempt;
        Descriptor = open(TemporaryName.GetCString(), CreateFlags, ReadAndWrite);
        if (Descriptor < 0 && errno != EEXIST)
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
    Flush();
    KeepPermissions(Descriptor, TargetName);
    if (!Replace(Descriptor, TemporaryName, TargetName))
        Fail();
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
