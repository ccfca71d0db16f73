#pragma once

#include "tqv_basics/object_cell.h"
#include "tqv_basics/tqv_string.h"

template <class T>
class ownership_pointer;

/// The root class. It gives an object the identity that weak references watch, and a name for messages.
/// A copy is a new object, and assignment leaves identity alone. GUI thread only.
class base_object {
public:
    base_object() = default;
    base_object(const base_object&) {}
    base_object& operator=(const base_object&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)
    virtual ~base_object() {
        if (Cell)
            ReleaseObjectCell(Cell);
    }

    virtual tqv_string GetName() const;

    /// Fails unless a class defines it.
    virtual ownership_pointer<base_object> Duplicate() const;

    /// The identity is made when it is first asked for: most objects, such as the arrays inside others and
    /// the tags of a document that is read, are never referred to, and need none.
    friend const object_cell* GetObjectCell(const base_object* Object) {
        if (!Object->Cell)
            Object->Cell = AcquireObjectCell();
        return Object->Cell;
    }

private:
    mutable object_cell* Cell = nullptr;
};

/// Never 0.
inline int GetObjectID(const base_object* Object) {
    return static_cast<int>(GetObjectCell(Object)->Serial);
}

enum class debug_info_format { Full, WithoutName };

/// Describes an object, which may be null, for messages.
tqv_string GetDebugInfo(const base_object* Object, debug_info_format Format = debug_info_format::Full);
