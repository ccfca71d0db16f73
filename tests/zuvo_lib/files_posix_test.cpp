// What only POSIX systems let a test do to a file: fill the disk, kill the writer, link and protect the file.

#include "support/base/errors.h"
#include "support/base/file_size_limit.h"
#include "zuvo_lib/card_folder.h"
#include "zuvo_lib/file_streams.h"
#include "zuvo_lib/files.h"

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

struct posix_files_test : card_folder {};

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
        EXPECT_ERROR(WriteWholeFile(Card, tqv_string('x', 100)), "card.zuvo");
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

} // namespace
