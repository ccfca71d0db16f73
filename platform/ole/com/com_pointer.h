#pragma once

#include <memory>
#include <objbase.h>

namespace ole {

struct release_interface {
    void operator()(auto* Object) const { Object->Release(); }
};

/// Owns one reference.
template <typename type>
using com_pointer = std::unique_ptr<type, release_interface>;

/// Empty when the object lacks the interface.
template <typename type>
com_pointer<type> Query(IUnknown& Object, REFIID Interface) {
    void* Result = nullptr;
    Object.QueryInterface(Interface, &Result);
    return com_pointer<type>(static_cast<type*>(Result));
}

} // namespace ole
