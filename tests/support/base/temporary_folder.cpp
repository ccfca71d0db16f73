/*
 * Creates a uniquely named folder under the system's temporary folder. Path is set once in the
 * constructor, and both the listing and the final deletion work from it.
 */
#include "support/base/temporary_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#ifdef _WIN32
#include <process.h>
#endif

temporary_folder::temporary_folder() {
    const std::filesystem::path Folder = std::filesystem::temp_directory_path();
#ifdef _WIN32
    // Windows has no mkdtemp: names are tried until one is free.
    for (int Attempt = 0; Path.IsEmpty(); ++Attempt) {
        const auto Candidate =
            Folder / ("zuvo-test-" + std::to_string(_getpid()) + "-" + std::to_string(Attempt));
        // False means that the name is already taken, so an existing folder is never adopted;
        // other errors throw.
        if (std::filesystem::create_directory(Candidate))
            Path = tqv_string(Candidate.string());
    }
#else
    std::string Pattern = Folder / "zuvo-test-XXXXXX";
    Path = mkdtemp(Pattern.data());
#endif
    TQV_CHECK(!Path.IsEmpty());
}

temporary_folder::~temporary_folder() {
    // With an error code, a failed deletion does not throw, which in a destructor would end the
    // program.
    std::error_code Ignored;
    std::filesystem::remove_all(Path.View(), Ignored);
}

std::vector<std::string> temporary_folder::List() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Path.View()))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}
