#pragma once

#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_iterator.h"

/// Walks an array upward by index. It reaches elements that are appended meanwhile, and it is done when the
/// array is gone.
template <class T>
class array_iterator : public tqv_iterator<T> {
public:
    array_iterator() = default;
    explicit array_iterator(array<T>* Walked) : Array(Walked) {}

    void Reset() override { Index = 0; }
    void Next() override { ++Index; }
    virtual void Previous() { --Index; }
    bool NotDone() const override { return Index >= 0 && Index < GetNumberOfElements(); }
    T& Access() final { return (*Array)[Index]; }
    int GetNumberOfElements() const final { return Array.IsSet() ? Array->GetNumberOfElements() : 0; }

    void RemoveAndNext() override { Array->Remove(Index); }
    /// Removes the current element so that the loop's Next reaches the following one.
    virtual void RemoveCurrent() {
        Array->Remove(Index);
        --Index;
    }

    int GetIndex() const { return Index; }
    void SetIndex(int NewIndex) { Index = NewIndex; }

    // Any element of the array, wherever the walk stands.
    T& operator[](int AnyIndex) const { return (*Array)[AnyIndex]; }
    T& Peek(int Offset = -1) const { return Array->Peek(Offset); }

private:
    int Index = 0;
    reference_pointer<array<T>> Array;
};

/// Walks an array downward. A walk from the last element begins with Reset.
template <class T>
class reverse_array_iterator final : public array_iterator<T> {
    using forward = array_iterator<T>;

public:
    using forward::forward;
    reverse_array_iterator(const forward& Position) : forward(Position) {}

    void Reset() override { this->SetIndex(this->GetNumberOfElements() - 1); }
    void Next() override { forward::Previous(); }
    void Previous() override { forward::Next(); }
    bool NotDone() const override { return this->GetIndex() >= 0; }

    void RemoveAndNext() override { forward::RemoveCurrent(); }
    void RemoveCurrent() override { forward::RemoveAndNext(); }
    /// Removes the current element and stands on the one that was walked before it.
    void RemoveAndPrevious() { forward::RemoveAndNext(); }
};
