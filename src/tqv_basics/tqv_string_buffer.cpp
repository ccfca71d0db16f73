/*
 * Grows a byte buffer and gives it away as a string. The storage has one byte beyond ReservedSize
 * for a closing zero, which is written only when the text is asked for or handed over.
 */
#include "tqv_basics/tqv_string_buffer.h"

#include "tqv_basics/numbers.h"

#include <algorithm>

const char* tqv_string_buffer::GetCString() {
    if (!String)
        SetReservedSize(Length);
    String[Length] = '\0';
    return String;
}

void tqv_string_buffer::SetReservedSize(int NewSize) {
    NewSize = MaxVal(NewSize, Length);
    char* NewString = new char[static_cast<std::size_t>(NewSize) + 1];
    std::copy_n(String, Length, NewString);
    delete[] std::exchange(String, NewString);
    ReservedSize = NewSize;
}

void tqv_string_buffer::SetLength(int Len) {
    TQV_CHECK(Len>=0);
    if (Len > ReservedSize)
        SetReservedSize(tqv_string::CheckLength(2 * std::int64_t{Len} + 1));
    Length = Len;
}

void tqv_string_buffer::AddCharacter(char Character) {
    SetLength(Length + 1);
    String[Length - 1] = Character;
}

// Data must not lie in this buffer, as SetLength may free the old storage before the copy. Length
// already counts the new bytes by then, hence the subtraction.
void tqv_string_buffer::AddData(const void* Data, int Count) {
    TQV_CHECK(Count>=0);
    SetLength(tqv_string::CheckLength(std::int64_t{Length} + Count));
    std::copy_n(static_cast<const char*>(Data), Count, String + Length - Count);
}

void tqv_string_buffer::MoveToString(tqv_string& Target) {
    TQV_CHECK_AS(String, "StringOP");
    String[Length] = '\0';
    // Must become 0 along with String, or the next SetLength would not allocate.
    ReservedSize = 0;
    Target.TakeBuffer(std::exchange(String, nullptr), std::exchange(Length, 0));
}
