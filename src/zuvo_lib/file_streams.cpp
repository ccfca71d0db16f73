/*
 * Implements the reading and writing streams over the C library's FILE. A shared base template
 * owns the handle, the file's name and the count of bytes moved, and turns a failed seek, transfer
 * or close into a tqv_error with aligned lines. The two final classes add opening, each with its
 * own rules, and the transfer itself. Seeking, reading or writing while no file is open fails a
 * check.
 */
#include "zuvo_lib/file_streams.h"

#include "tqv_basics/debug.h"
#include "zuvo_lib/files.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace {

// Positions have 64 bits everywhere, so that a file of 2 GiB or more is refused for its size rather than read
// short: the C library's long has only 32 on Windows.
int SeekIn(std::FILE* File, std::int64_t Amount, int Origin) {
#ifdef _WIN32
    return _fseeki64(File, Amount, Origin);
#else
    return fseeko(File, Amount, Origin);
#endif
}

std::int64_t TellIn(std::FILE* File) {
#ifdef _WIN32
    return _ftelli64(File);
#else
    return ftello(File);
#endif
}

// Asks about the open handle and not the name, so the answer holds for the file that was really
// opened, even if the name has come to mean another since. A failed query counts as not regular.
bool IsRegularFile(std::FILE* File) {
#ifdef _WIN32
    struct _stat64 Status = {};
    return _fstat64(_fileno(File), &Status) == 0 && S_ISREG(Status.st_mode);
#else
    struct stat Status = {};
    return fstat(fileno(File), &Status) == 0 && S_ISREG(Status.st_mode);
#endif
}

/// Why the system would not open a file for reading.
tqv_string DescribeOpenError(int Error) {
    // Each answer is the end of file_open_error's sentence, which adds the full stop itself.
    switch (Error) {
    case ENOENT:
    case ENOTDIR: return "there is no such file";
    case EACCES:
    case EPERM: return "you have no permission to read it";
#ifdef ELOOP
    case ELOOP: return "its links lead round in a loop";
#endif
    case ENAMETOOLONG: return "its name is too long";
    case EISDIR: return "it is a folder, not a file";
    default: return tqv_string("the system says \"") + std::strerror(Error) + "\"";
    }
}

/// Why something that is no regular file is not read.
const char* DescribeKind(unsigned Mode) {
    if (S_ISDIR(Mode))
        return "it is a folder, not a file";
    if (S_ISFIFO(Mode))
        return "it is a pipe, not a file";
    if (S_ISCHR(Mode) || S_ISBLK(Mode))
        return "it is a device, not a file";
    return "it is not a file";
}

constexpr int ReportIndent = 3;

/// One line of a failure report, its value starting in the given column.
tqv_string ReportLine(const tqv_string& Label, int Column, const tqv_string& Value) {
    // Column counts from the start of the line, indent included, and must not be less than Start's
    // length. "Error" takes 3 + 5 + 1 = 9 characters, so column 15 puts 6 blanks after it.
    const tqv_string Start = tqv_string(' ', ReportIndent) + Label + ":";
    return "\n" + Start + tqv_string(' ', Column - Start.GetLength()) + Value;
}

// Each column leaves at least one blank after the longest label used with it: "SeekAmount" takes 3
// + 10 + 1 = 14 characters and needs column 15, while "BytesRead" takes 13 and can do with 14.
constexpr int NarrowReport = 14;
constexpr int UsualReport = 15;
constexpr int WideReport = 16;

// File is null exactly while no file is open; otherwise this object owns it. The parameter is the
// stream interface to implement.
template <class file_stream>
class stdio_file_stream : public file_stream {
public:
    // A destructor must not throw, so a failure to write out the last bytes goes unreported here;
    // a writer that has to know calls CloseFile first.
    ~stdio_file_stream() override {
        if (File)
            std::fclose(File);
    }

    bool IsFileOpen() const final { return File != nullptr; }
    void SeekRelativeToStart(int Amount) final { Seek("SeekRelativeToStart", Amount, SEEK_SET); }
    void SeekRelativeToCurrent(int Amount) final { Seek("SeekRelativeToCurrent", Amount, SEEK_CUR); }
    void SeekRelativeToEnd(int Amount) final { Seek("SeekRelativeToEnd", Amount, SEEK_END); }

protected:
    stdio_file_stream(const char* ReportedClass, const char* ReportedCounter)
        : ClassName(ReportedClass), CounterName(ReportedCounter) {}

    std::FILE* GetFile() const {
        TQV_CHECK(IsFileOpen());
        return File;
    }

    // File becomes null before the result is looked at, so the throw leaves a closed stream and
    // the destructor cannot close the handle twice.
    void Close(int ReportColumn) {
        TQV_CHECK(IsFileOpen());
        // The file is closed even when this fails.
        if (std::fclose(std::exchange(File, nullptr)) != 0)
            Fail("CloseFile", errno, ReportColumn);
    }

    /// Adds the bytes that a read or a write moved, or reports the failure that it had.
    void CountTransfer(bool Failed, const char* Operation, const char* Done, int Column, int Wanted,
                       int Count) {
        if (Failed) {
            // Taken first, since building the strings below may change errno.
            const int Error = errno;
            const tqv_string Actually = tqv_string("BytesActually") + Done;
            // The counts stand two blanks after the longer label's colon.
            const int CountColumn = ReportIndent + Actually.GetLength() + 3;
            Fail(Operation, Error, Column,
                 ReportLine(tqv_string("BytesWanted") + Done, CountColumn, tqv_string(Wanted)) +
                     ReportLine(Actually, CountColumn, tqv_string(Count)));
        }
        // Summed in 64 bits, so that the total reaches CheckLength without overflowing an int. A
        // failed transfer does not get here: its report shows the total before it, and its own
        // bytes as BytesActually.
        BytesTransferred = tqv_string::CheckLength(std::int64_t{BytesTransferred} + Count);
    }

    [[noreturn]] void Fail(const char* Operation, int Error, int Column,
                           const tqv_string& FirstLines = {}) const {
        Fail(Operation, std::strerror(Error), FileName, Column, FirstLines);
    }

    [[noreturn]] void Fail(const char* Operation, const tqv_string& ErrorText, const tqv_string& ShownName,
                           int Column, const tqv_string& FirstLines = {}) const {
        // FirstLines follows the headline directly, so it has to begin with a line break, as
        // ReportLine's answer does.
        throw tqv_error(tqv_string(ClassName) + "::" + Operation + "() detected an error." + FirstLines +
                        ReportLine("FileName", Column, ShownName) +
                        ReportLine(CounterName, Column, tqv_string(BytesTransferred)) +
                        ReportLine("Error", Column, ErrorText));
    }

    std::FILE* File = nullptr;
    tqv_string FileName;
    /// Since the file was opened.
    int BytesTransferred = 0;

private:
    void Seek(const char* Operation, int Amount, int Origin) {
        if (SeekIn(GetFile(), Amount, Origin) != 0) {
            const int Error = errno;
            Fail(Operation, Error, UsualReport, ReportLine("SeekAmount", UsualReport, tqv_string(Amount)));
        }
    }

    const char* ClassName;
    const char* CounterName;
};

class stdio_read_file_stream final : public stdio_file_stream<tqv_read_file_stream> {
public:
    stdio_read_file_stream() : stdio_file_stream("stdio_read_file_stream", "BytesRead") {}

    tqv_string GetName() const override { return "stdio Read file stream: " + FileName; }
    // Becomes true only when a read runs into the end: after reading exactly the last byte it is
    // still false until the next read, and a successful seek clears it.
    bool IsEndOfFile() const override { return File && std::feof(File); }
    int GetPosition() const override { return tqv_string::CheckLength(TellIn(GetFile())); }
    void CloseFile() override { Close(NarrowReport); }

    void OpenFile(const tqv_string& NewFileName) override {
        if (IsFileOpen())
            CloseFile();
        FileName = NewFileName;

        // A folder would open and fail later; a pipe or a device might never answer.
        struct stat Status = {};
        if (stat(FileName.GetCString(), &Status) == 0 && !S_ISREG(Status.st_mode))
            throw file_open_error(FileName, DescribeKind(Status.st_mode));
        File = std::fopen(FileName.GetCString(), "rb");
        if (!File)
            FailToOpen(errno);
        // Windows does not tell every device by its name, only once it is open.
        if (!IsRegularFile(File)) {
            // The stream is left closed before the throw. S_IFCHR below merely selects the wording
            // for a device.
            std::fclose(std::exchange(File, nullptr));
            throw file_open_error(FileName, DescribeKind(S_IFCHR));
        }
        BytesTransferred = 0;
    }

private:
    [[noreturn]] void FailToOpen(int Error) const {
        if (Error == ENOMEM)
            throw std::bad_alloc();
        throw file_open_error(FileName, DescribeOpenError(Error));
    }

    int ReadRawData(void* Data, int MaxBytes) override {
        // A short count alone is no failure, as the file may simply end; ferror tells the two
        // apart. With 10 bytes left, a request for 64 answers 10.
        const int Count = static_cast<int>(std::fread(Data, 1, MaxBytes, GetFile()));
        CountTransfer(std::ferror(File) != 0, "ReadData", "Read", WideReport, MaxBytes, Count);
        return Count;
    }
};

class stdio_write_file_stream final : public stdio_file_stream<tqv_write_file_stream> {
public:
    stdio_write_file_stream() : stdio_file_stream("stdio_write_file_stream", "BytesWrote") {}

    tqv_string GetName() const override { return "stdio Write file stream: " + FileName; }
    // "wb" empties an existing file; "ab" keeps its content and puts each write at the end,
    // wherever a seek has gone. Both make a missing file.
    void CreateFile(const tqv_string& NewFileName) override { Open("CreateFile", NewFileName, "wb"); }
    void OpenFile(const tqv_string& NewFileName) override { Open("OpenFile", NewFileName, "ab"); }
    void CloseFile() override { Close(UsualReport); }

    void WriteData(const void* Data, int NumBytes) override {
        TQV_CHECK(NumBytes>=0);
        // Unlike in reading, a short count is a failure. A full count means only that the C
        // library has taken the bytes; as it buffers them, a full disk may not show until
        // CloseFile.
        const int Count = static_cast<int>(std::fwrite(Data, 1, NumBytes, GetFile()));
        CountTransfer(Count < NumBytes, "WriteData", "Written", UsualReport, NumBytes, Count);
    }

private:
    void Open(const char* Operation, const tqv_string& NewFileName, const char* Mode) {
        // The reader closes an earlier file by itself; here the caller must have done so.
        TQV_CHECK(IsFileOpen()==false);
        FileName = NewFileName;
        File = std::fopen(FileName.GetCString(), Mode);
        if (!File && errno == ENOMEM)
            throw std::bad_alloc();
        if (!File)
            Fail(Operation, errno, UsualReport);
        BytesTransferred = 0;
    }
};

} // namespace

ownership_pointer<tqv_read_file_stream> CreateReadFileStream() {
    return MakeOwned<stdio_read_file_stream>();
}

ownership_pointer<tqv_write_file_stream> CreateWriteFileStream() {
    return MakeOwned<stdio_write_file_stream>();
}
