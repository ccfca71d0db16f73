#include "support/base/temporary_folder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

temporary_folder::temporary_folder() {
    std::string Pattern = std::filesystem::temp_directory_path() / "zuvo-test-XXXXXX";
    Path = mkdtemp(Pattern.data());
    TQV_CHECK(!Path.IsEmpty());
}

temporary_folder::~temporary_folder() {
    std::error_code Ignored;
    std::filesystem::remove_all(Path.View(), Ignored);
}

std::vector<std::string> temporary_folder::List() const {
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Path.View()))
        Names.push_back(Entry.path().filename());
    std::sort(Names.begin(), Names.end());
    return Names;
}
