#include "zuvo_lib/pending_file.h"

#include "zuvo_lib/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// Saving through a symbolic link replaces the file that it points to, and leaves the link.
tqv_string FollowLinks(const tqv_string& FileName) {
    std::error_code Error;
    const std::filesystem::path Resolved = std::filesystem::canonical(FileName.View(), Error);
    return Error ? FileName : Resolved.c_str();
}

} // namespace

pending_file::pending_file(const tqv_string& FileName) : TargetName(FollowLinks(FileName)) {
    struct stat Status = {};
    if (stat(TargetName.GetCString(), &Status) == 0) {
        if (!S_ISREG(Status.st_mode)) {
            TemporaryName = TargetName;
            return;
        }
        // Renaming would get round a write protection.
        if (access(TargetName.GetCString(), W_OK) != 0)
            Fail();
    }

    // The name does not grow from the target's, which may already be as long as a name can be.
    const std::filesystem::path Stem =
        std::filesystem::path(TargetName.View()).replace_filename(".zuvo-saving-");
    constexpr mode_t ReadAndWrite = 0666;
    for (int Attempt = 0; Descriptor < 0; ++Attempt) {
        TemporaryName = tqv_string(Stem.c_str()) + static_cast<int>(getpid()) + "-" + Attempt;
        Descriptor = open(TemporaryName.GetCString(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ReadAndWrite);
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
    const int Written = open(TemporaryName.GetCString(), O_WRONLY | O_CLOEXEC);
    if (Written < 0)
        Fail();
    close(std::exchange(Descriptor, Written));

    // Some file systems have no permissions, which is no reason to refuse the save.
    struct stat Status = {};
    if (stat(TargetName.GetCString(), &Status) == 0)
        fchmod(Descriptor, Status.st_mode & ALLPERMS);

    if (fsync(Descriptor) != 0 || std::rename(TemporaryName.GetCString(), TargetName.GetCString()) != 0)
        Fail();
    close(std::exchange(Descriptor, -1));
}

void pending_file::Fail() const {
    const char* Reason = std::strerror(errno);
    throw file_write_error("The file '" + TargetName + "' could not be written: " + Reason + ".");
}
