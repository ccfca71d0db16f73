#pragma once

/// The protocol of a walk that may remove elements, or outlast its container; a plain walk is a range-for.
/// Iterators are values and are never deleted through this class.
template <class T>
class tqv_iterator {
public:
    /// Goes to the first element of the walk.
    virtual void Reset() = 0;
    virtual void Next() = 0;
    virtual bool NotDone() const = 0;
    virtual bool IsDone() const { return !NotDone(); }
    /// The current element; fails when there is none.
    virtual T& Access() = 0;
    /// Takes the place of Next in a loop that removes the current element.
    virtual void RemoveAndNext() = 0;
    /// The size of the whole container; 0 when it is gone.
    virtual int GetNumberOfElements() const = 0;

protected:
    ~tqv_iterator() = default;
};
