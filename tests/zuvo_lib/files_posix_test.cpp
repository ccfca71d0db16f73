// What only POSIX systems let a test do to a file: fill the disk, kill the writer, link and protect the file.

#include "support/base/errors.h"
#include "support/base/file_permissions.h"
#include "support/base/file_size_limit.h"
#include "support/base/unopenable_files.h"
#include "zuvo_lib/card_folder.h"
#include "zuvo_lib/file_streams.h"
#include "zuvo_lib/files.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

struct posix_files_test : card_folder {};

TEST_F(posix_files_test, AFileThatCannotBeOpenedSaysWhyInWords) {
    const temporary_folder Folder;
    const file_permissions_hold Permissions;
    for (const auto& [Path, Reason] : MakeUnopenableFiles(Folder, ".zuvo"))
        EXPECT_EQ(ErrorOf([&] { ReadWholeFile(Path.c_str()); }),
                  "The file '" + Path + "' cannot be opened: " + Reason + ".");
}

TEST_F(posix_files_test, AFullDiskShowsInTheCloseAndNeverInTheDestructor) {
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

TEST_F(posix_files_test, AFailedWholeFileWriteLeavesTheOldFileAndNoTemporary) {
    WriteWholeFile(Card, "old");
    {
        const file_size_limit Limit(10);
        // One sentence, which a box can show.
        EXPECT_EQ(ErrorOf([&] { WriteWholeFile(Card, tqv_string('x', 100)); }),
                  ("The file '" + Card + "' could not be written: File too large.").GetCString());
    }
    EXPECT_THROW(WriteWholeFile(Folder / "missing/card.zuvo", "new"), file_write_error);
    EXPECT_EQ(ReadWholeFile(Card), "old");
    EXPECT_THAT(Folder.List(), ElementsAre("card.zuvo"));
}

TEST_F(posix_files_test, AWriterKilledInMidWriteLeavesTheOldFile) {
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

TEST_F(posix_files_test, AWholeFileWriteKeepsPermissionsAndLinks) {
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

TEST_F(posix_files_test, OnlyARegularFileIsSavedOver) {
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

TEST_F(posix_files_test, ALinkToAMissingFileGetsThatFileAndStays) {
    const tqv_string Link = Folder / "link.zuvo";
    fs::create_directories((Folder / "shared").View());
    fs::create_symlink("shared/card.zuvo", Link.View());
    WriteWholeFile(Link, "new");
    EXPECT_TRUE(fs::is_symlink(Link.View()));
    EXPECT_EQ(ReadWholeFile(Folder / "shared/card.zuvo"), "new");
}

TEST_F(posix_files_test, ASaveRemovesWhatKilledSavesLeftInItsFolder) {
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

} // namespace
