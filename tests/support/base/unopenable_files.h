#pragma once

#include "support/base/temporary_folder.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

/// A name that a user may give for a file, which cannot be read, and the words that say why.
struct unopenable_file {
    std::string Path;
    std::string Reason;
};

/// One of each kind, in the folder, with names that end in the extension. The first can be read by root,
/// unless file permissions hold (file_permissions.h).
inline std::vector<unopenable_file> MakeUnopenableFiles(const temporary_folder& Folder,
                                                        const std::string& Extension) {
    namespace fs = std::filesystem;
    const auto Place = [&](const char* Name) {
        return std::string((Folder / Name).GetCString()) + Extension;
    };
    const std::vector<unopenable_file> Files = {
        {Place("locked"), "you have no permission to read it"},
        {Place("pipe"), "it is a pipe, not a file"},
        {Place("zeros"), "it is a device, not a file"},
        {Place("folder"), "it is a folder, not a file"},
        {Place("loop"), "its links lead round in a loop"},
        {Place("missing"), "there is no such file"},
    };
    fs::path Locked = Files[0].Path;
    { std::ofstream(Locked) << "locked"; }
    fs::permissions(Locked, fs::perms::none);
    mkfifo(Files[1].Path.c_str(), 0600);
    fs::create_symlink("/dev/zero", Files[2].Path);
    fs::create_directory(Files[3].Path);
    fs::create_symlink(Place("round"), Files[4].Path);
    fs::create_symlink(Files[4].Path, Place("round"));
    return Files;
}
