#pragma once

#include "tqv_basics/tqv_string.h"

#include <string_view>

/// A file that is written under a temporary name, beside its target, and takes the target's place only when
/// it is complete. Without a Commit the temporary is deleted. Failures are file_write_errors; a target that
/// exists and is no regular file (a pipe, a device, a folder) is refused before anything is opened.
class pending_file {
public:
    /// What becomes of the target's name.
    enum class target {
        /// An existing file is replaced.
        Replaced,
        /// Only a name that no file has is taken; see CommitAsNew.
        New,
    };

    explicit pending_file(const tqv_string& FileName, target Kind = target::Replaced);
    pending_file(const pending_file&) = delete;
    pending_file& operator=(const pending_file&) = delete;
    ~pending_file();

    /// Writes the bytes into the temporary, as the only writer.
    void Write(const tqv_string& Bytes);

    /// Flushes the temporary to the disk and renames it. An existing target's permissions, owner, group and
    /// other names (hard links) are kept: where the temporary cannot take them, its bytes are written into
    /// the target instead, and a failure there puts the earlier bytes back.
    void Commit();
    /// Gives the complete temporary the name, in the same folder, unless a file has it by now: answers false
    /// then, and the temporary waits for another name. No file is ever replaced, and the name never shows an
    /// incomplete file.
    bool CommitAsNew(const tqv_string& Name);

private:
    /// Opens a new file of the prefix and a free number in the target's folder, for reading and writing.
    int CreateBesideTarget(std::string_view Prefix, tqv_string& Name) const;
    void CommitInPlace();
    void Flush();
    [[noreturn]] void Fail() const;

    tqv_string TargetName;
    tqv_string TemporaryName;
    /// The temporary, while it is open.
    int Descriptor = -1;
    bool IsFlushed = false;
    bool IsCommitted = false;
};
