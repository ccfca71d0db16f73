#pragma once

#include "tqv_basics/base_object.h"

/// A source of bytes. Every failure is a tqv_error.
class tqv_read_stream : public base_object {
public:
    /// Delivers exactly NumBytes bytes, or throws.
    void ReadData(void* Data, int NumBytes);
    virtual bool IsEndOfFile() const { return false; }

protected:
    /// Reads up to MaxBytes bytes and answers how many there were.
    virtual int ReadRawData(void* Data, int MaxBytes) = 0;
    [[noreturn]] static void ReportShortRead(int Wanted, int Available);
};

/// A sink for bytes. Every failure is a tqv_error.
class tqv_write_stream : public base_object {
public:
    /// Writes all the bytes, or throws.
    virtual void WriteData(const void* Data, int NumBytes) = 0;
    /// Writes the string's bytes and nothing else.
    void WriteString(const tqv_string& Text) { WriteData(Text.GetCString(), Text.GetLength()); }
};

/// What reading and writing a file have in common.
template <class stream>
class tqv_file_stream : public stream {
public:
    /// Reading starts at the first byte; writing appends, and creates a missing file.
    virtual void OpenFile(const tqv_string& FileName) = 0;
    /// A small write to a full disk fails only here. The destructor closes too, but cannot report that.
    virtual void CloseFile() = 0;
    virtual bool IsFileOpen() const = 0;

    virtual void SeekRelativeToStart(int Amount) = 0;
    virtual void SeekRelativeToCurrent(int Amount) = 0;
    virtual void SeekRelativeToEnd(int Amount) = 0;

    tqv_string GetStreamName() const { return this->GetName(); }
};

class tqv_read_file_stream : public tqv_file_stream<tqv_read_stream> {
public:
    static constexpr int ToEndOfFile = -1;

    /// Reads exactly NumBytes bytes; a negative count means the rest of the file.
    tqv_string ReadString(int NumBytes = ToEndOfFile);
    int GetFileSize();
    virtual int GetPosition() const = 0;
};

class tqv_write_file_stream : public tqv_file_stream<tqv_write_stream> {
public:
    /// Opens the file empty. What it held is lost at once: WriteWholeFile is the safe way to replace a file.
    virtual void CreateFile(const tqv_string& FileName) = 0;
};
