#pragma once

#include "tqv_basics/tqv_string.h"

constexpr const char* CurrentFolder = "./";

/// The pieces of a path, which is split at "/" and at "\".
struct path_parts {
    /// With its closing separator; empty when the path names no folder.
    tqv_string Folder;
    /// Everything after the folder.
    tqv_string FileName;
    /// The file name up to its last dot.
    tqv_string Stem;
    /// What follows that dot; empty when there is none.
    tqv_string Extension;
};

path_parts SplitPath(const tqv_string& Path);

/// Puts a "/" between the two, unless the folder is empty or already ends in a separator.
tqv_string JoinPath(const tqv_string& Folder, const tqv_string& FileName);
