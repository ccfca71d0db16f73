#pragma once

#include "tqv_basics/tqv_string.h"

#include <string>
#include <vector>

/// A fresh folder that is deleted with all that it holds.
class temporary_folder {
public:
    temporary_folder();
    temporary_folder(const temporary_folder&) = delete;
    ~temporary_folder();

    /// Without a closing separator.
    const tqv_string& GetPath() const { return Path; }
    /// The path of something inside the folder.
    tqv_string operator/(const tqv_string& Name) const { return Path + "/" + Name; }
    /// The names of what the folder holds, sorted.
    std::vector<std::string> List() const;

private:
    tqv_string Path;
};
