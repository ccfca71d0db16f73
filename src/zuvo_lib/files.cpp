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
    try {
        const auto Stream = CreateWriteFileStream();
        Stream->CreateFile(NewFile.GetTemporaryName());
        Stream->WriteString(Bytes);
        Stream->CloseFile();
    } catch (const tqv_error& Error) {
        // The user knows the file by its real name.
        throw file_write_error(Error.GetMessage().Replace(NewFile.GetTemporaryName(), FileName));
    }
    NewFile.Commit();
}

void ListDirectory(const tqv_string& Path, array<tqv_string>* Entries) {
    const bool HasSpareBackslash = Path.EndsWith("\\") && !Path.EndsWith(":\\");
    const tqv_string Folder = HasSpareBackslash ? Path.Left(Path.GetLength() - 1) : Path;
    const auto Fail = [&](const char* Doing) {
        const int Error = errno;
        if (Error == ENOMEM)
            throw std::bad_alloc();
        throw tqv_error(tqv_string("Error ") + Doing + " directory: '" + Folder + "'\nErrno=" + Error);
    };

    std::unique_ptr<DIR, int (*)(DIR*)> Directory(opendir(Folder.GetCString()), closedir);
    if (!Directory)
        Fail("opening");
    // Only errno tells the end of the list from a failure.
    for (errno = 0; const dirent* Entry = readdir(Directory.get()); errno = 0)
        Entries->Add(Entry->d_name);
    if (errno != 0)
        Fail("reading");
    if (closedir(Directory.release()) != 0)
        Fail("closing");
}

bool FileExists(const tqv_string& FileName) {
    struct stat Status = {};
    return stat(FileName.GetCString(), &Status) == 0;
}

int GetFileSizeByName(const tqv_string& FileName) {
    // Windows' own stat has 32 bits for the size, which would cut a file of 2 GiB or more.
#ifdef _WIN32
    struct _stat64 Status = {};
    const int StatRet = _stat64(FileName.GetCString(), &Status);
#else
    struct stat Status = {};
    const int StatRet = stat(FileName.GetCString(), &Status);
#endif
    TQV_CHECK(StatRet==0);
    return tqv_string::CheckLength(Status.st_size);
}
