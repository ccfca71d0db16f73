#pragma once

#include "tqv_basics/tqv_string.h"

/// A file that is written under a temporary name, beside its target, and takes the target's place only when
/// it is complete. Without a Commit the temporary is deleted. Failures are file_write_errors; a target that
/// exists and is no regular file (a pipe, a device, a folder) is refused before anything is opened.
class pending_file {
public:
    explicit pending_file(const tqv_string& FileName);
    pending_file(const pending_file&) = delete;
    pending_file& operator=(const pending_file&) = delete;
    ~pending_file();

    /// The file to write and close.
    const tqv_string& GetTemporaryName() const { return TemporaryName; }

    /// Flushes the temporary to the disk and renames it. An existing target's permissions are kept.
    void Commit();

private:
    [[noreturn]] void Fail() const;

    tqv_string TargetName;
    tqv_string TemporaryName;
    /// The temporary, while there is one.
    int Descriptor = -1;
};
