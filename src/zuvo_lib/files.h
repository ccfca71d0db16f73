#pragma once

#include "tqv_basics/debug.h"

#include <cstdint>
#include <functional>

/// A file could not be written. The earlier file of that name, if any, is as it was.
class file_write_error : public tqv_error {
public:
    using tqv_error::tqv_error;
};

/// A file could not be opened for reading. The message is one sentence that names the file and says why.
class file_open_error : public input_error {
public:
    file_open_error(const tqv_string& FileName, const tqv_string& WhyNot)
        : input_error("The file '" + FileName + "' cannot be opened: " + WhyNot + "."), Reason(WhyNot) {}

    /// Why, as the end of a sentence: "it is a pipe, not a file".
    const tqv_string& GetReason() const { return Reason; }

private:
    tqv_string Reason;
};

/// Throws file_open_error.
tqv_string ReadWholeFile(const tqv_string& FileName);

/// Replaces the file only once all the new bytes are on the disk; throws file_write_error otherwise, whose
/// message is one sentence.
void WriteWholeFile(const tqv_string& FileName, const tqv_string& Bytes);

/// Writes the bytes under the first of the names NameOf(0), NameOf(1), ... that no file has, all in one
/// folder, and answers that name. The name shows the complete file at once, and a file that took one of the
/// names meanwhile, even while the bytes were written, is never replaced. Throws file_write_error.
tqv_string WriteNewFile(const std::function<tqv_string(int Attempt)>& NameOf, const tqv_string& Bytes);

/// Removes the file, if it can; never throws, for it undoes a step on a failure path.
bool RemoveFile(const tqv_string& FileName) noexcept;

/// Appends the name of every entry of a folder, "." and ".." too, in no order.
void ListDirectory(const tqv_string& Path, array<tqv_string>* Entries);

/// Whether anything, a folder too, has that name.
bool FileExists(const tqv_string& FileName);

/// Fails for a missing file.
int GetFileSizeByName(const tqv_string& FileName);
/// The size of a regular file, which may be too large to be read; -1 for anything else, or none.
std::int64_t GetSizeOnDisk(const tqv_string& FileName);
