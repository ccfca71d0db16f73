#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/checks.h"

#include <cstddef>
#include <type_traits>
#include <utility>

template <class U, class T>
concept usable_as = std::is_convertible_v<U*, T*>;

/// The one owner of an object. As a member it accepts a class that is only declared.
template <class T>
class ownership_pointer {
public:
    ownership_pointer() = default;
    ownership_pointer(std::nullptr_t) {}
    explicit ownership_pointer(T* Object) : Pointer(Object) {}
    ownership_pointer(ownership_pointer&& Other) noexcept : Pointer(Other.Release()) {}
    template <usable_as<T> U>
    ownership_pointer(ownership_pointer<U>&& Other) noexcept : Pointer(Other.Release()) {}
    ~ownership_pointer() { Set(nullptr); }

    /// The source may live inside the object that is replaced.
    ownership_pointer& operator=(ownership_pointer&& Other) noexcept {
        Set(Other.Release());
        return *this;
    }

    /// Holds Object, then deletes what was held before: a dying object finds its owner already changed.
    void Set(T* Object) noexcept {
        // The comparison is only there to need the whole class: sizeof of a declared class fails to compile.
        // NOLINTNEXTLINE(bugprone-sizeof-expression)
        static_assert(sizeof(T) > 0, "An object can only be deleted where its class is defined.");
        if (Object != Pointer)
            delete std::exchange(Pointer, Object);
    }

    /// Hands the object to the caller without deleting it.
    [[nodiscard]] T* Release() noexcept { return std::exchange(Pointer, nullptr); }

    bool IsSet() const { return Pointer != nullptr; }
    T* Access() const { return Pointer; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        TQV_CHECK_AS(IsSet(), "Pointer!=NULL", GetNullOwnershipPointerText());
        return Pointer;
    }

private:
    T* Pointer = nullptr;
};

template <class T, class... argument_types>
ownership_pointer<T> MakeOwned(argument_types&&... Arguments) {
    return ownership_pointer<T>(new T(std::forward<argument_types>(Arguments)...));
}

/// What an empty reference watches: a cell that never holds its serial.
inline constexpr object_cell NoObjectCell;

/// A weak reference to a base_object: it is set exactly until the target's base_object destructor has run,
/// whatever takes the target's place in memory. Trivially copyable; as a member it accepts a class that is
/// only declared. GUI thread only.
template <class T>
class reference_pointer {
public:
    reference_pointer() = default;
    reference_pointer(std::nullptr_t) {}
    reference_pointer(T* Object) : Pointer(Object) {
        if (Object) {
            Cell = GetObjectCell(Object);
            Serial = Cell->Serial;
        }
    }
    template <usable_as<T> U>
    reference_pointer(const ownership_pointer<U>& Owner) : reference_pointer(Owner.Access()) {}
    template <usable_as<T> U>
    reference_pointer(const reference_pointer<U>& Other) : reference_pointer(Other.Access()) {}

    bool IsSet() const { return Cell->Serial == Serial; }
    /// The target, or null.
    T* Access() const { return IsSet() ? Pointer : nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        TQV_CHECK_COMMENT(IsSet(), GetNullReferencePointerText());
        return Pointer;
    }

    // A reference whose target is gone equals only other unset references.
    template <class U>
    bool operator==(const reference_pointer<U>& Other) const {
        return Access() == Other.Access();
    }
    template <class U>
    bool operator==(const ownership_pointer<U>& Owner) const {
        return Access() == Owner.Access();
    }
    template <class U>
    bool operator==(const U* Object) const {
        return Access() == Object;
    }

private:
    T* Pointer = nullptr;
    const object_cell* Cell = &NoObjectCell;
    std::uint64_t Serial = 1;
};

/// A reference to the object as a T; empty when there is no object or it is of another class.
template <class T, class U>
reference_pointer<T> DynamicCast(U* Object) {
    return dynamic_cast<T*>(Object);
}

template <class T, class U>
reference_pointer<T> DynamicCast(const reference_pointer<U>& Reference) {
    return DynamicCast<T>(Reference.Access());
}

template <class T, class U>
reference_pointer<T> DynamicCast(const ownership_pointer<U>& Owner) {
    return DynamicCast<T>(Owner.Access());
}

/// A reference to the target as a T. An empty reference stays empty; a target of another class fails.
template <class T, class U>
reference_pointer<T> CheckedCast(const reference_pointer<U>& BO) {
    const reference_pointer<T> Result = DynamicCast<T>(BO);
    TQV_CHECK_AS(Result.IsSet() == BO.IsSet(), "this->IsSet()==BO.IsSet()");
    return Result;
}

/// Takes the object over as a T. An object of another class fails, and is deleted.
template <class T, class U>
ownership_pointer<T> CheckedCast(ownership_pointer<U> BO) {
    TQV_CHECK_AS(BO.IsSet() == (dynamic_cast<T*>(BO.Access()) != nullptr), "BO.IsSet() == (O!=NULL)");
    return ownership_pointer<T>(dynamic_cast<T*>(BO.Release()));
}
