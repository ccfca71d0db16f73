#pragma once

#include "tqv_basics/pointers.h"

/// A shared library. It stays loaded until Unload is called, even when this object is deleted.
class loaded_dll : public base_object {
public:
    /// To be cast to the function's own type.
    using function = void (*)();

    /// Throws when the library has no such function.
    virtual function GetFunction(const tqv_string& Name) const = 0;
    virtual bool Unload() = 0;

protected:
    explicit loaded_dll(tqv_string Path) : FileName(std::move(Path)) {}

    tqv_string FileName;
};

/// Throws when the library cannot be loaded. Those that it needs are also looked for in its own folder.
ownership_pointer<loaded_dll> CreateLoadedDLL(const tqv_string& FileName);
