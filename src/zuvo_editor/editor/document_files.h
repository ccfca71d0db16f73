#pragma once

#include "tqv_basics/tqv_string.h"

// The names of the files that the editor reads and writes.

constexpr const char* FileExtension = "zuvo";

/// Whether the name ends in ".zuvo", in any case.
bool HasFileExtension(const tqv_string& Path);

/// That, or ".xml".
bool IsDocumentFileName(const tqv_string& Path);

/// The name without its folder and without ".zuvo".
tqv_string GetDocumentName(const tqv_string& Path);

/// The text with every character that is not safe in a file name on any system replaced by "_": what is
/// left are ASCII letters and digits and "-_.,+=@&", never at the start a dot, which would hide the file.
tqv_string MakeSafeFileName(const tqv_string& Text);

/// The folder with its closing separator; the current one for a bare name.
tqv_string GetPathDirectory(const tqv_string& Path);

/// Writes the bytes into the current folder as Name, "-", a number of at least four digits and ".",
/// Extension, and answers that file's name. The number is above all such numbers in the folder, or where the
/// folder cannot be listed the first one that is free; a file that takes the name meanwhile, as another
/// editor's export may, is never replaced, and the next number is taken. Throws file_write_error.
tqv_string WriteUnderFreeName(const tqv_string& Name, const tqv_string& Extension, const tqv_string& Bytes);
