#include "zuvo_lib/pending_file.h"

#include "zuvo_lib/files.h"

#include <cerrno>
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

/// Saving through a symbolic link replaces the file that it points to, and leaves the link.
tqv_string FollowLinks(const tqv_string& FileName) {
    std::error_code Error;
    const std::filesystem::path Resolved = std::filesystem::canonical(FileName.View(), Error);
    return Error ? FileName : tqv_string(Resolved.string());
}

#ifdef _WIN32
constexpr int CreateFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT;
constexpr int ReopenFlags = _O_WRONLY | _O_BINARY | _O_NOINHERIT;
constexpr int ReadAndWrite = _S_IREAD | _S_IWRITE;
constexpr int MayWrite = 2;

int GetProcessNumber() {
    return _getpid();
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
#else
constexpr int CreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
constexpr int ReopenFlags = O_WRONLY | O_CLOEXEC;
constexpr mode_t ReadAndWrite = 0666;
constexpr int MayWrite = W_OK;

int GetProcessNumber() {
    return static_cast<int>(getpid());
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
#endif

} // namespace

pending_file::pending_file(const tqv_string& FileName) : TargetName(FollowLinks(FileName)) {
    struct stat Status = {};
    if (stat(TargetName.GetCString(), &Status) == 0) {
        if (!S_ISREG(Status.st_mode)) {
            TemporaryName = TargetName;
            return;
        }
        // Renaming would get round a write protection.
        if (access(TargetName.GetCString(), MayWrite) != 0)
            Fail();
    }

    // The name does not grow from the target's, which may already be as long as a name can be.
    const std::filesystem::path Stem =
        std::filesystem::path(TargetName.View()).replace_filename(".zuvo-saving-");
    for (int Attempt = 0; Descriptor < 0; ++Attempt) {
        TemporaryName = tqv_string(Stem.string()) + GetProcessNumber() + "-" + Attempt;
        Descriptor = open(TemporaryName.GetCString(), CreateFlags, ReadAndWrite);
        if (Descriptor < 0 && errno != EEXIST)
            Fail();
    }
}

pending_file::~pending_file() {
    if (Descriptor < 0)
        return;
    close(Descriptor);
    unlink(TemporaryName.GetCString());
}

void pending_file::Commit() {
    if (Descriptor < 0)
        return;

    // A writer may have made the temporary anew, so it is opened again by its name.
    const int Written = open(TemporaryName.GetCString(), ReopenFlags);
    if (Written < 0)
        Fail();
    close(std::exchange(Descriptor, Written));

    KeepPermissions(Descriptor, TargetName);
    if (!FlushToDisk(Descriptor) || !Replace(Descriptor, TemporaryName, TargetName))
        Fail();
}

void pending_file::Fail() const {
    const char* Reason = std::strerror(errno);
    throw file_write_error("The file '" + TargetName + "' could not be written: " + Reason + ".");
}
