/*
 * Holds the rule that a read gives the whole count or throws. ReadString measures what is left by
 * seeking, then fills its buffer through ReadData.
 */
#include "zuvo_lib/streams.h"

#include "tqv_basics/debug.h"
#include "tqv_basics/numbers.h"

#include <memory>

void tqv_read_stream::ReadData(void* Data, int NumBytes) {
    TQV_CHECK(NumBytes>=0);
    const int Delivered = NumBytes == 0 ? 0 : ReadRawData(Data, NumBytes);
    if (Delivered != NumBytes)
        ReportShortRead(NumBytes, Delivered);
}

void tqv_read_stream::ReportShortRead(int Wanted, int Available) {
    throw tqv_error(tqv_string("tqv_read_stream::ReadData() Attempted to read ") + Wanted +
                    " bytes, but only " + Available + " bytes could be read");
}

tqv_string tqv_read_file_stream::ReadString(int NumBytes) {
    const int Remaining = MaxVal(GetFileSize() - GetPosition(), 0);
    const int Count = tqv_string::CheckLength(NumBytes < 0 ? Remaining : NumBytes);
    // Tested before the buffer is allocated, so a count past the end costs no memory.
    if (Count > Remaining)
        ReportShortRead(Count, Remaining);

    // make_unique zeroes the array, so the extra byte ends the text.
    auto Bytes = std::make_unique<char[]>(Count + 1);
    ReadData(Bytes.get(), Count);
    tqv_string Result;
    Result.TakeBuffer(Bytes.release(), Count);
    return Result;
}

int tqv_read_file_stream::GetFileSize() {
    // Measuring moves the position, so it is saved here and put back for the next read.
    const int Saved = GetPosition();
    SeekRelativeToEnd(0);
    const int Size = GetPosition();
    SeekRelativeToStart(Saved);
    return Size;
}
