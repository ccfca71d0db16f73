#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace page_host {

enum class host_kind { NPAPI, ActiveX };

/// An attribute of the page's plug-in tag.
struct attribute {
    std::string Name;
    std::string Value;

    bool operator==(const attribute&) const = default;
};

struct options {
    bool ShowHelp = false;
    host_kind Host = host_kind::NPAPI;
    int Width = 1000;
    int Height = 700;
    /// Where the plug-ins lie.
    std::filesystem::path LibraryFolder;
    /// Empty for the library folder.
    std::filesystem::path EngineFolder;
    std::vector<attribute> Attributes;
    /// Absolute paths.
    std::vector<std::string> Files;
};

extern const char* const Usage;

/// Throws std::runtime_error, with one line for the user, for a bad option or a missing file.
options ParseOptions(const std::vector<std::string>& Arguments);

} // namespace page_host
