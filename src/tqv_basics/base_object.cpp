/*
 * Builds the texts that describe an object in messages. GetDebugInfo joins the name, the dynamic
 * type, the address and the ID, and the default Duplicate puts the same facts into the check that
 * it fails.
 */
#include "tqv_basics/base_object.h"

#include "tqv_basics/pointers.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace {

// GetName is virtual and may throw; a report about one failure must not be replaced by another.
tqv_string GetNameSafely(const base_object& Object) {
    try {
        return Object.GetName();
    } catch (...) {
        return "(error getting name)";
    }
}

tqv_string GetTypeName(const base_object& Object) {
    const char* Mangled = typeid(Object).name();
    // The demangled name comes from malloc, hence free as the deleter; when demangling fails, the
    // mangled name serves.
    const std::unique_ptr<char, void (*)(void*)> Readable(
        abi::__cxa_demangle(Mangled, nullptr, nullptr, nullptr), std::free);
    return Readable ? Readable.get() : Mangled;
}

} // namespace

tqv_string base_object::GetName() const {
    return "name not set";
}

ownership_pointer<base_object> base_object::Duplicate() const {
    const tqv_string Comment =
        "Attempted to duplicate an object for which no Duplicate() function has been defined. Name='" +
        GetName() + "' DebugInfo=" + GetDebugInfo(this, debug_info_format::WithoutName);
    YoralDebugAssert("false", __FILE__, __LINE__, Comment);
}

tqv_string GetDebugInfo(const base_object* Object, debug_info_format Format) {
    if (!Object)
        return "(NULL)";
    const std::string Address = std::to_string(reinterpret_cast<std::uintptr_t>(Object));
    // Asking for the ID gives the object an identity cell if it had none.
    const tqv_string Identity =
        "Type=" + GetTypeName(*Object) + " Addr=" + Address.c_str() + " ID=" + GetObjectID(Object) + ")";
    if (Format == debug_info_format::WithoutName)
        return " (" + Identity;
    return "(Name='" + GetNameSafely(*Object) + "' " + Identity;
}
