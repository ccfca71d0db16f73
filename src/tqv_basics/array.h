#pragma once

#include "tqv_basics/array_iterator.h"
#include "tqv_basics/default_value.h"
#include "tqv_basics/numbers.h"
#include "tqv_basics/pointers.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

tqv_string GetArrayDescription(int NumberOfElements, int ReservedSize);

/// Blocks of colours, which grow as large as pictures: a large one is laid on big pages where the system
/// has them, since faulting in tens of megabytes page by page can cost more than filling them. The contents
/// are whatever the memory held.
void* AllocateColorBlock(std::size_t Bytes);
void FreeColorBlock(void* Block);

/// A growable sequence in one block, with checked indexes. The block is made when it is first needed and
/// grows by a quarter. Elements are passed by value, so they may come from the array itself.
/// Range-for runs over the block: a loop that may change the array uses indexes or GetIterator.
template <class T>
class array : public base_object {
public:
    array() = default;
    explicit array(int InitialReservedSize) : ReservedSize(MaxVal(InitialReservedSize, 1)) {}
    array(std::initializer_list<T> Values) : array(static_cast<int>(Values.size())) {
        for (const T& Value : Values)
            Add(Value);
    }
    array(const array& Other) : array(Other.NumberOfElements) {
        for (const T& Value : Other)
            Add(Value);
    }
    array(array&& Other) noexcept { SwapContents(Other); }
    ~array() override { Clear(); }

    // Assignment keeps the array's identity, so its iterators stay with it.
    array& operator=(const array& Other) {
        if (this != &Other) {
            array Copy(Other);
            Copy.SetReservedSize(Copy.NumberOfElements);
            SwapContents(Copy);
        }
        return *this;
    }
    array& operator=(array&& Other) noexcept {
        array Taken(std::move(Other));
        SwapContents(Taken);
        return *this;
    }

    tqv_string GetName() const override { return GetArrayDescription(NumberOfElements, ReservedSize); }

    // Reading

    int GetNumberOfElements() const { return NumberOfElements; }
    int GetReservedSize() const { return ReservedSize; }
    bool IsEmpty() const { return NumberOfElements == 0; }
    bool IsInArray(int Index) const { return Index >= 0 && Index < NumberOfElements; }

    T& operator[](int Index) { return At(Index); }
    const T& operator[](int Index) const { return At(Index); }
    /// Counts from the end: -1 is the last element.
    T& Peek(int Offset = -1) { return AtEnd(Offset); }
    const T& Peek(int Offset = -1) const { return AtEnd(Offset); }

    T* begin() { return Data; }
    T* end() { return Data + NumberOfElements; }
    const T* begin() const { return Data; }
    const T* end() const { return Data + NumberOfElements; }
    array_iterator<T> GetIterator() { return array_iterator<T>(this); }

    /// The index of the first element that equals Value, or -1.
    template <class U>
    int FindIndex(const U& Value) const {
        const T* Found = std::find(begin(), end(), Value);
        return Found == end() ? -1 : static_cast<int>(Found - begin());
    }
    template <class U>
    bool Contains(const U& Value) const {
        return FindIndex(Value) >= 0;
    }
    bool operator==(const array& Other) const {
        return std::equal(begin(), end(), Other.begin(), Other.end());
    }

    // Adding; Add, Push and AddEmpty answer the new element's index.

    int Add(T Value) {
        const int Index = AddEmpty();
        Data[Index] = std::move(Value);
        return Index;
    }
    /// Add, for an array that serves as a stack.
    int Push(T Value) { return Add(std::move(Value)); }
    int AddEmpty() {
        if (NumberOfElements >= ReservedSize)
            SetReservedSize(SaturateToInt(ReservedSize + MaxVal(1.0, ReservedSize / 4.0)));
        EnsureBlock();
        return NumberOfElements++;
    }
    void Insert(int Index, T Value) {
        TQV_CHECK(IsInArray(Index) || Index==NumberOfElements, this);
        AddEmpty();
        std::move_backward(Data + Index, end() - 1, end());
        Data[Index] = std::move(Value);
    }

    // Removing

    /// Answers the removed element, which therefore dies only after the array is whole again.
    T Remove(int Index) {
        TQV_CHECK(IsInArray(Index), this);
        T Removed = std::move(Data[Index]);
        std::move(Data + Index + 1, end(), Data + Index);
        Data[--NumberOfElements] = DefaultValue<T>();
        return Removed;
    }
    T Pop() {
        TQV_CHECK(NumberOfElements>0, this);
        return Remove(NumberOfElements - 1);
    }
    /// Removes, in one pass, the elements that ShouldGo picks; the others keep their order.
    template <class predicate>
    void RemoveIf(predicate ShouldGo) {
        int Kept = 0;
        for (int I = 0; I < NumberOfElements; ++I) {
            if (!ShouldGo(Data[I]) && Kept++ != I)
                std::swap(Data[Kept - 1], Data[I]);
        }
        SetNumberOfElements(Kept);
    }
    /// Keeps the first of each run of equal neighbours.
    void RemoveAdjacentDuplicates() {
        SetNumberOfElements(static_cast<int>(std::unique(begin(), end()) - begin()));
    }
    /// Removes all elements and frees the block.
    void Clear() {
        NumberOfElements = 0;
        ReservedSize = 1;
        FreeBlock(std::exchange(Data, nullptr));
    }

    // Sizing

    /// Reserves exactly that many slots.
    void SetReservedSize(int NewArraySize) {
        TQV_CHECK(NewArraySize>=0);
        TQV_CHECK(NewArraySize>=NumberOfElements, this);
        if (Data && NewArraySize != ReservedSize) {
            T* NewData = MakeBlock(NewArraySize);
            std::move(begin(), end(), NewData);
            FreeBlock(std::exchange(Data, NewData));
        }
        ReservedSize = NewArraySize;
    }
    /// Drops elements from the end, or appends default ones.
    void SetNumberOfElements(int Count) {
        TQV_CHECK(Count>=0, this);
        if (Count > ReservedSize)
            SetReservedSize(Count);
        if (Count > 0)
            EnsureBlock();
        while (NumberOfElements > Count)
            Data[--NumberOfElements] = DefaultValue<T>();
        NumberOfElements = Count;
    }
    /// Gives an empty array Count elements that hold whatever the memory held, for colours that the caller
    /// writes at once: a large bitmap is not cleared first.
    void SetNumberOfUnsetElements(int Count) requires uninitialised_color<T> {
        TQV_CHECK(Count>=0 && NumberOfElements==0, this);
        FreeBlock(std::exchange(Data, Count > 0 ? static_cast<T*>(AllocateColorBlock(Count * sizeof(T)))
                                                : nullptr));
        ReservedSize = std::max(Count, 1);
        NumberOfElements = Count;
    }
    /// Fill goes into the slots of the dropped elements, not into appended ones.
    void SetNumberOfElements(int Count, T Fill) {
        const int OldCount = NumberOfElements;
        SetNumberOfElements(Count);
        if constexpr (std::is_copy_assignable_v<T>)
            std::fill_n(end(), OldCount - Count, Fill);
        else if (Count < OldCount)
            Data[Count] = std::move(Fill);
    }

    // Reordering

    /// Moves Amount elements from FromIndex so that they start at ToIndex; those between make room.
    void Move(int ToIndex, int FromIndex, int Amount = 1) {
        if (Amount < 1)
            return;
        if (Amount == 1) {
            TQV_CHECK(IsInArray(FromIndex), this);
            TQV_CHECK(IsInArray(ToIndex), this);
        }
        TQV_CHECK_AS(FromIndex <= NumberOfElements - Amount, "FromIndex+Amount<=NumberOfElements");
        TQV_CHECK_AS(ToIndex <= NumberOfElements - Amount, "ToIndex+Amount<=NumberOfElements");
        TQV_CHECK(FromIndex>=0);
        TQV_CHECK(ToIndex>=0);
        if (FromIndex < ToIndex)
            std::rotate(Data + FromIndex, Data + FromIndex + Amount, Data + ToIndex + Amount);
        else
            std::rotate(Data + ToIndex, Data + FromIndex, Data + FromIndex + Amount);
    }
    /// Rotates Amount elements from FirstIndex by Shift places toward the end. A negative Amount means the
    /// elements before FirstIndex.
    void Rotate(int FirstIndex, std::int64_t Amount, int Shift) {
        const std::int64_t First = FirstIndex + MinVal<std::int64_t>(Amount, 0);
        TQV_CHECK_AS(First < NumberOfElements, "FirstIndex<NumberOfElements");
        TQV_CHECK_AS(First >= 0, "FirstIndex>=0");
        const std::int64_t Count = MinVal(Amount < 0 ? -Amount : Amount, NumberOfElements - First);
        if (Count > 1) {
            T* End = Data + First + Count;
            std::rotate(Data + First, End - (Shift % Count + Count) % Count, End);
        }
    }
    /// A stable sort. Compare(A, B) answers a negative number when A goes first, as strcmp does.
    template <class comparison>
    void Sort(comparison Compare) {
        static_assert(std::is_same_v<decltype(Compare(*Data, *Data)), int>);
        std::stable_sort(begin(), end(), [&](const T& A, const T& B) { return Compare(A, B) < 0; });
    }

private:
    static T* MakeBlock(int Slots) {
        if (Slots <= 0)
            return nullptr;
        if constexpr (uninitialised_color<T>) {
            static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
            void* Block = AllocateColorBlock(Slots * sizeof(T));
            std::memset(Block, 0, Slots * sizeof(T)); // Transparent; bitmaps need it fast.
            return static_cast<T*>(Block);
        } else {
            return new T[Slots]();
        }
    }
    static void FreeBlock(T* Block) {
        if constexpr (uninitialised_color<T>)
            FreeColorBlock(Block);
        else
            delete[] Block;
    }
    void EnsureBlock() {
        if (!Data)
            Data = MakeBlock(ReservedSize);
    }
    void SwapContents(array& Other) noexcept {
        std::swap(Data, Other.Data);
        std::swap(ReservedSize, Other.ReservedSize);
        std::swap(NumberOfElements, Other.NumberOfElements);
    }
    bool IsInArrayAssert(int Index) const {
        return static_cast<unsigned>(Index) < static_cast<unsigned>(NumberOfElements);
    }
    T& At(int Index) const {
        TQV_CHECK(IsInArrayAssert(Index), this);
        return Data[Index];
    }
    T& AtEnd(int Offset) const {
        TQV_CHECK(NumberOfElements>0, this);
        TQV_CHECK(Offset<0, this);
        return At(NumberOfElements + Offset);
    }

    T* Data = nullptr;
    int ReservedSize = 1;
    int NumberOfElements = 0;
};
