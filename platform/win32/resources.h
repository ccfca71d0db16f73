#pragma once

#include <map>
#include <string>

#pragma GCC visibility push(default)

namespace win32 {

/// The resources of one library. The build makes one static object of this class from the library's resource
/// script; the names are "STRING/<number>", "VERSION/<name>", "DIALOG/<number>" and "TYPELIB/<identifier>".
class module_resources {
public:
    explicit module_resources(std::map<std::string, std::string> Texts);
    module_resources(const module_resources&) = delete;
    module_resources& operator=(const module_resources&) = delete;
    ~module_resources();

    /// The resources of a loaded library; none when it has no script.
    static const std::map<std::string, std::string>& Of(const void* Module);

private:
    std::map<std::string, std::string> Texts;
};

} // namespace win32

#pragma GCC visibility pop
