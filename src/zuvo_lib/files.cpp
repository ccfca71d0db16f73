/*
 * Reads, writes, measures and lists files by name. Reading goes through a file stream and writing
 * through a pending_file, whose commit gives the bytes their name; sizes and existence come from
 * stat, and a folder's entries from the directory functions.
 */
#include "zuvo_lib/files.h"

#include "tqv_basics/array.h"
#include "zuvo_lib/file_streams.h"
#include "zuvo_lib/pending_file.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

tqv_string ReadWholeFile(const tqv_string& FileName) {
    const auto Stream = CreateReadFileStream();
    Stream->OpenFile(FileName);
    return Stream->ReadString();
}

void WriteWholeFile(const tqv_string& FileName, const tqv_string& Bytes) {
    pending_file NewFile(FileName);
    NewFile.Write(Bytes);
    NewFile.Commit();
}

tqv_string WriteNewFile(const std::function<tqv_string(int Attempt)>& NameOf, const tqv_string& Bytes) {
    // Far more than a folder holds of one name's numbers, so that a name that never changes ends.
    constexpr int MostAttempts = 100000;
    // The bytes are written once and only the commit is repeated under the next name. NameOf is
    // asked for attempt 0 again in the loop, so it must bear repeated calls.
    pending_file NewFile(NameOf(0), pending_file::target::New);
    NewFile.Write(Bytes);
    for (int Attempt = 0; Attempt < MostAttempts; ++Attempt)
        if (tqv_string Name = NameOf(Attempt); NewFile.CommitAsNew(Name))
            return Name;
    throw file_write_error("No free name was found for the file '" + NameOf(0) + "'.");
}

std::int64_t GetSizeOnDisk(const tqv_string& FileName) {
#ifdef _WIN32
    struct _stat64 Status = {};
    const bool Found = _stat64(FileName.GetCString(), &Status) == 0;
#else
    struct stat Status = {};
    const bool Found = stat(FileName.GetCString(), &Status) == 0;
#endif
    return Found && S_ISREG(Status.st_mode) ? Status.st_size : -1;
}

void ListDirectory(const tqv_string& Path, array<tqv_string>* Entries) {
    // One trailing backslash is dropped, "C:\a\" becoming "C:\a", but a drive's root keeps its
    // own, since "C:" alone means the current folder of that drive.
    const bool HasSpareBackslash = Path.EndsWith("\\") && !Path.EndsWith(":\\");
    const tqv_string Folder = HasSpareBackslash ? Path.Left(Path.GetLength() - 1) : Path;
    const auto Fail = [&](const char* Doing) {
        const int Error = errno;
        throw tqv_error(tqv_string("Error ") + Doing + " directory: '" + Folder + "'\nErrno=" + Error);
    };

    // Closes the directory when Fail or Add throws.
    std::unique_ptr<DIR, int (*)(DIR*)> Directory(opendir(Folder.GetCString()), closedir);
    if (!Directory)
        Fail("opening");
    // Only errno tells the end of the list from a failure.
    for (errno = 0; const dirent* Entry = readdir(Directory.get()); errno = 0)
        Entries->Add(Entry->d_name);
    if (errno != 0)
        Fail("reading");
    // Released first, so that the result of closing can be checked without a second close.
    if (closedir(Directory.release()) != 0)
        Fail("closing");
}

bool FileExists(const tqv_string& FileName) {
    struct stat Status = {};
    return stat(FileName.GetCString(), &Status) == 0;
}

int GetFileSizeByName(const tqv_string& FileName) {
    const std::int64_t Size = GetSizeOnDisk(FileName);
    // A folder has size -1 here and so fails like a missing file.
    TQV_CHECK_AS(Size >= 0, "StatRet==0");
    return tqv_string::CheckLength(Size);
}
