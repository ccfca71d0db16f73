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

/// Name, "-" and a number of at least four digits that is above all such numbers in the current folder.
tqv_string MakeFreeFileName(const tqv_string& Name);
