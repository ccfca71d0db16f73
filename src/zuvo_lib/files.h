#pragma once

#include "tqv_basics/debug.h"

/// A file could not be written. The earlier file of that name, if any, is as it was.
class file_write_error : public tqv_error {
public:
    using tqv_error::tqv_error;
};

tqv_string ReadWholeFile(const tqv_string& FileName);

/// Replaces the file only once all the new bytes are on the disk; throws file_write_error otherwise.
void WriteWholeFile(const tqv_string& FileName, const tqv_string& Bytes);

/// Appends the name of every entry of a folder, "." and ".." too, in no order.
void ListDirectory(const tqv_string& Path, array<tqv_string>* Entries);

/// Whether anything, a folder too, has that name.
bool FileExists(const tqv_string& FileName);

/// Fails for a missing file.
int GetFileSizeByName(const tqv_string& FileName);
