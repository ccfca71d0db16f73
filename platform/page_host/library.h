#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <windows.h>

namespace page_host {

inline void Require(bool Condition, const std::string& Complaint) {
    if (!Condition)
        throw std::runtime_error(Complaint);
}

/// A loaded plug-in library. What is missing throws std::runtime_error.
class library {
public:
    explicit library(const std::filesystem::path& Path)
        : Module(LoadLibraryExA(Path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH), FreeLibrary) {
        Require(Module != nullptr,
                "cannot load the plug-in " + Path.stem().string() + " from " + Path.parent_path().string());
    }

    template <typename function>
    function* Find(const char* Name) const {
        const FARPROC Function = GetProcAddress(Module.get(), Name);
        Require(Function != nullptr, std::string("the plug-in lacks ") + Name);
        // By way of the generic function type, which may stand for any other.
        return reinterpret_cast<function*>(reinterpret_cast<void (*)()>(Function));
    }

private:
    std::unique_ptr<HINSTANCE__, decltype(&FreeLibrary)> Module;
};

} // namespace page_host
