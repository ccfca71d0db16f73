#include "support/base/errors.h"
#include "support/base/file_size_limit.h"
#include "support/base/temporary_folder.h"
#include "tqv_basics/array.h"
#include "zuvo_lib/file_streams.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/paths.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

struct files_test : testing::Test {
    temporary_folder Folder;
    const tqv_string Card = Folder / "card.zuvo";
};

TEST_F(files_test, StreamsAppendSeekAndReportShortReads) {
    WriteWholeFile(Card, tqv_string::FromBuffer("a\0b", 3));
    const auto Writer = CreateWriteFileStream();
    Writer->OpenFile(Card);
    Writer->WriteString("cd");
    Writer->CloseFile();

    const auto Reader = CreateReadFileStream();
    Reader->OpenFile(Card);
    EXPECT_EQ(Reader->ReadString(2), tqv_string::FromBuffer("a\0", 2));
    EXPECT_ERROR(Reader->ReadString(2000000000), "read 2000000000 bytes, but only 3 bytes could be read");
    EXPECT_EQ(Reader->ReadString(), "bcd");
    Reader->SeekRelativeToEnd(10);
    EXPECT_EQ(Reader->ReadString(), "");
    EXPECT_ERROR(Reader->SeekRelativeToStart(-1), "\n   SeekAmount: -1\n   FileName:   /");
}

TEST_F(files_test, OnlyRegularFilesAreRead) {
    EXPECT_EQ(ErrorOf([] { ReadWholeFile("missing"); }),
              "stdio_read_file_stream::OpenFile() detected an error.\n"
              "   FileName:  'missing'\n"
              "   BytesRead: 0\n"
              "   Error:     No such file or directory(2)");
    EXPECT_ERROR(ReadWholeFile(Folder.GetPath()), "Is a directory");
    EXPECT_ERROR(ReadWholeFile("/dev/zero"), "OpenFile() detected an error.");
}

TEST_F(files_test, AFullDiskShowsInTheCloseAndNeverInTheDestructor) {
    const auto Stream = CreateWriteFileStream();
    Stream->CreateFile("/dev/full");
    Stream->WriteString("abc");
    EXPECT_ERROR(Stream->CloseFile(),
                 "CloseFile() detected an error.\n   FileName:   /dev/full\n   BytesWrote: 3");
    EXPECT_ERROR(Stream->WriteString("abc"), "IsFileOpen()");

    Stream->CreateFile("/dev/full");
    Stream->WriteString("abc");
    EXPECT_ERROR(
        Stream->WriteString(tqv_string('x', 1 << 20)),
        "WriteData() detected an error.\n   BytesWantedWritten:    1048576\n   BytesActuallyWritten:  ");
}

TEST_F(files_test, AFailedWholeFileWriteLeavesTheOldFileAndNoTemporary) {
    WriteWholeFile(Card, "old");
    {
        const file_size_limit Limit(10);
        EXPECT_ERROR(WriteWholeFile(Card, tqv_string('x', 100)), "card.zuvo");
    }
    EXPECT_THROW(WriteWholeFile(Folder / "missing/card.zuvo", "new"), file_write_error);
    EXPECT_EQ(ReadWholeFile(Card), "old");
    EXPECT_THAT(Folder.List(), ElementsAre("card.zuvo"));
}

TEST_F(files_test, AWriterKilledInMidWriteLeavesTheOldFile) {
    WriteWholeFile(Card, "old");
    const pid_t Child = fork();
    if (Child == 0) {
        // Going past the limit kills the writer on the spot, as a crash or a power cut would.
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit Limit = {10, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &Limit);
        WriteWholeFile(Card, tqv_string('x', 100));
        _exit(0);
    }
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGXFSZ) << Status;

    EXPECT_EQ(ReadWholeFile(Card), "old");
    WriteWholeFile(Card, "newer");
    EXPECT_EQ(ReadWholeFile(Card), "newer");
}

TEST_F(files_test, AWholeFileWriteKeepsPermissionsAndLinks) {
    const tqv_string Link = Folder / "link";
    const auto Private = fs::perms::owner_read | fs::perms::owner_write;
    WriteWholeFile(Card, "old");
    fs::permissions(Card.View(), Private);
    fs::create_symlink(Card.View(), Link.View());

    WriteWholeFile(Link, "newer");
    EXPECT_EQ(GetFileSizeByName(Card), 5);
    EXPECT_EQ(fs::status(Card.View()).permissions(), Private);
    EXPECT_TRUE(fs::is_symlink(Link.View()));
}

TEST_F(files_test, OnlyARegularFileIsSavedOver) {
    const tqv_string Pipe = Folder / "pipe.zuvo";
    const tqv_string Null = Folder / "null.zuvo";
    ASSERT_EQ(mkfifo(Pipe.GetCString(), 0600), 0);
    fs::create_symlink("/dev/null", Null.View());
    // A reader that never waits, so that a writer which opened the pipe would not wait either.
    const int Reader = open(Pipe.GetCString(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(Reader, 0);

    const struct {
        tqv_string Target;
        const char* Reason;
    } Cases[] = {{Pipe, "for it is a pipe"}, {Null, "for it is a device"}, {Folder.GetPath(), "a folder"}};
    for (const auto& Case : Cases) {
        EXPECT_THAT(ErrorOf([&] { WriteWholeFile(Case.Target, "new"); }),
                    testing::AllOf(testing::HasSubstr(Case.Reason), testing::HasSubstr(Case.Target.View())));
        EXPECT_THROW(WriteWholeFile(Case.Target, "new"), file_write_error);
    }
    char Byte = 0;
    EXPECT_EQ(read(Reader, &Byte, 1), 0);
    close(Reader);
    EXPECT_THAT(Folder.List(), ElementsAre("null.zuvo", "pipe.zuvo"));
}

TEST_F(files_test, ALinkToAMissingFileGetsThatFileAndStays) {
    const tqv_string Link = Folder / "link.zuvo";
    fs::create_directories((Folder / "shared").View());
    fs::create_symlink("shared/card.zuvo", Link.View());
    WriteWholeFile(Link, "new");
    EXPECT_TRUE(fs::is_symlink(Link.View()));
    EXPECT_EQ(ReadWholeFile(Folder / "shared/card.zuvo"), "new");
}

TEST_F(files_test, ASaveRemovesWhatKilledSavesLeftInItsFolder) {
    // A process that has ended, and whose id nothing has taken since.
    const pid_t Gone = fork();
    if (Gone == 0)
        _exit(0);
    ASSERT_EQ(waitpid(Gone, nullptr, 0), Gone);
    const std::string Abandoned = ".zuvo-saving-" + std::to_string(Gone) + "-0";
    const std::string Running = ".zuvo-saving-" + std::to_string(getppid()) + "-3";
    for (const std::string& Name : {Abandoned, Running, std::string(".zuvo-saving-notes")})
        WriteWholeFile(Folder / Name.c_str(), "");

    WriteWholeFile(Card, "new");
    EXPECT_THAT(Folder.List(), ElementsAre(Running, ".zuvo-saving-notes", "card.zuvo"));
}

TEST_F(files_test, SizesOfTwoGibibytesAreRefusedRatherThanCut) {
    WriteWholeFile(Card, "");
    fs::resize_file(Card.View(), std::uintmax_t{1} << 31); // Sparse: it takes no room on the disk.
    EXPECT_ERROR(GetFileSizeByName(Card), "too large");
    EXPECT_ERROR(ReadWholeFile(Card), "too large");
}

TEST_F(files_test, ListsAFolder) {
    WriteWholeFile(Card, "");
    array<tqv_string> Names = {"earlier"};
    ListDirectory(Folder.GetPath() + "\\", &Names);
    EXPECT_THAT(std::vector(Names.begin(), Names.end()),
                testing::UnorderedElementsAre("earlier", ".", "..", "card.zuvo"));
    EXPECT_ERROR(ListDirectory("missing", &Names), "Error opening directory: 'missing'\nErrno=2");
}

TEST(paths, SplitAtEitherSeparator) {
    const auto Pieces = [](const char* Path) {
        const path_parts Parts = SplitPath(Path);
        return Parts.Folder + "|" + Parts.Stem + "|" + Parts.Extension;
    };
    EXPECT_EQ(Pieces("a/b\\c.d.zuvo"), "a/b\\|c.d|zuvo");
    EXPECT_EQ(Pieces("a.b/c"), "a.b/|c|");
    EXPECT_EQ(JoinPath("a", "b") + JoinPath(" ./", "c") + JoinPath("", " d"), "a/b ./c d");
}

} // namespace
