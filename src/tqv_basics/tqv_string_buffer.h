#pragma once

#include "tqv_basics/tqv_string.h"

/// Collects bytes piece by piece and hands them to a string without a copy. Usable on any one thread.
class tqv_string_buffer {
public:
    tqv_string_buffer() = default;
    tqv_string_buffer(const tqv_string_buffer&) = delete;
    tqv_string_buffer& operator=(const tqv_string_buffer&) = delete;
    ~tqv_string_buffer() { delete[] String; }

    int GetLength() const { return Length; }
    const char* GetCString();

    /// Reallocates, but never to less than the length.
    void SetReservedSize(int NewSize);
    /// Characters that come into the length are not set; shortening keeps the storage.
    void SetLength(int Len);
    void AddCharacter(char Character);
    void AddData(const void* Data, int Count);

    /// Gives the storage, of which there must be some, to Target, and is as new afterwards.
    void MoveToString(tqv_string& Target);

private:
    char* String = nullptr;
    int ReservedSize = 0;
    int Length = 0;
};
