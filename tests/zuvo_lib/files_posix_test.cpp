// What only POSIX systems let a test do to a file: fill the disk, kill the writer, link and protect the file.

#include "support/base/errors.h"
#include "support/base/file_permissions.h"
#include "support/base/file_size_limit.h"
#include "support/base/unopenable_files.h"
#include "zuvo_lib/card_folder.h"
#include "zuvo_lib/file_streams.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/pending_file.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <linux/capability.h>
#include <optional>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

struct posix_files_test : card_folder {};

TEST_F(posix_files_test, AFileThatCannotBeOpenedSaysWhyInWords) {
    // Hides the fixture's folder of the same name. The permissions are held by a later local and
    // are therefore released before this folder goes.
    const temporary_folder Folder;
    const file_permissions_hold Permissions;
    for (const auto& [Path, Reason] : MakeUnopenableFiles(Folder, ".zuvo"))
        EXPECT_EQ(ErrorOf([&] { ReadWholeFile(Path.c_str()); }),
                  "The file '" + Path + "' cannot be opened: " + Reason + ".");
}

TEST_F(posix_files_test, AFullDiskShowsInTheCloseAndNeverInTheDestructor) {
    const auto Stream = CreateWriteFileStream();
    // Linux refuses data written to this device as if the disk were full. Three bytes stay in the
    // buffer, so the error first shows when closing flushes them.
    Stream->CreateFile("/dev/full");
    Stream->WriteString("abc");
    EXPECT_ERROR(Stream->CloseFile(),
                 "CloseFile() detected an error.\n   FileName:   /dev/full\n   BytesWrote: 3");
    // The failed close still leaves the stream closed, so it can be opened again below.
    EXPECT_ERROR(Stream->WriteString("abc"), "IsFileOpen()");

    Stream->CreateFile("/dev/full");
    Stream->WriteString("abc");
    // A megabyte does not fit the buffer, so here the write itself fails. The stream is then
    // destroyed while still open, and its destructor must not throw.
    EXPECT_ERROR(
        Stream->WriteString(tqv_string('x', 1 << 20)),
        "WriteData() detected an error.\n   BytesWantedWritten:    1048576\n   BytesActuallyWritten:  ");
}

TEST_F(posix_files_test, AFailedWholeFileWriteLeavesTheOldFileAndNoTemporary) {
    WriteWholeFile(Card, "old");
    {
        // Ends with the block, so the limit no longer holds for the checks that follow.
        const file_size_limit Limit(10);
        // One sentence, which a box can show.
        EXPECT_EQ(ErrorOf([&] { WriteWholeFile(Card, tqv_string('x', 100)); }),
                  ("The file '" + Card + "' could not be written: File too large.").GetCString());
    }
    EXPECT_THROW(WriteWholeFile(Folder / "missing/card.zuvo", "new"), file_write_error);
    EXPECT_EQ(ReadWholeFile(Card), "old");
    // No temporary file may remain from either failure.
    EXPECT_THAT(Folder.List(), ElementsAre("card.zuvo"));
}

TEST_F(posix_files_test, AWriterKilledInMidWriteLeavesTheOldFile) {
    WriteWholeFile(Card, "old");
    // The child is a copy of the whole test process and must not return into the test framework.
    const pid_t Child = fork();
    if (Child == 0) {
        // Going past the limit kills the writer on the spot, as a crash or a power cut would.
        std::signal(SIGXFSZ, SIG_DFL);
        // Only the soft limit is lowered. The write of 100 bytes passes 10 and raises the signal,
        // whose default action ends the process.
        const rlimit Limit = {10, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &Limit);
        WriteWholeFile(Card, tqv_string('x', 100));
        // Reached if the write was not stopped. The parent then sees a normal exit and fails;
        // _exit also skips destructors, so the child does not remove the folder they share.
        _exit(0);
    }
    int Status = 0;
    ASSERT_EQ(waitpid(Child, &Status, 0), Child);
    ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGXFSZ) << Status;

    EXPECT_EQ(ReadWholeFile(Card), "old");
    // Whatever the killed writer left behind must not hinder the next save.
    WriteWholeFile(Card, "newer");
    EXPECT_EQ(ReadWholeFile(Card), "newer");
}

TEST_F(posix_files_test, AWholeFileWriteKeepsPermissionsAndLinks) {
    const tqv_string Link = Folder / "link";
    const auto Private = fs::perms::owner_read | fs::perms::owner_write;
    WriteWholeFile(Card, "old");
    fs::permissions(Card.View(), Private);
    fs::create_symlink(Card.View(), Link.View());

    // Saves through the link. Five bytes in the target show that the new text went there, while
    // the link itself must still be a link.
    WriteWholeFile(Link, "newer");
    EXPECT_EQ(GetFileSizeByName(Card), 5);
    EXPECT_EQ(fs::status(Card.View()).permissions(), Private);
    EXPECT_TRUE(fs::is_symlink(Link.View()));
}

/// While it lives, this thread may not give a file to another owner or group, as an ordinary user may not,
/// even where it runs as root.
class chown_refused {
public:
    chown_refused() {
        syscall(SYS_capget, &Header, Earlier);
        // Changes a copy, as the destructor needs the earlier sets to restore them.
        __user_cap_data_struct Held[2] = {Earlier[0], Earlier[1]};
        // Clears the capability from the effective set alone. It stays in the permitted set,
        // without which the destructor could not raise it again.
        Held[0].effective &= ~(1U << CAP_CHOWN);
        syscall(SYS_capset, &Header, Held);
    }
    chown_refused(const chown_refused&) = delete;
    ~chown_refused() { syscall(SYS_capset, &Header, Earlier); }

private:
    // Process id 0 means the calling thread. This version of the interface splits the sets into
    // two 32-bit words, hence the arrays of two.
    __user_cap_header_struct Header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Earlier[2] = {};
};

// What stat tells about a file apart from its contents. Two names with equal identities, node
// included, lead to one file; Names counts its hard links.
struct file_identity {
    ino_t Node = 0;
    uid_t Owner = 0;
    gid_t Group = 0;
    mode_t Mode = 0;
    nlink_t Names = 0;

    bool operator==(const file_identity&) const = default;
};

file_identity IdentityOf(const tqv_string& FileName) {
    struct stat Status = {};
    // A failed stat is reported but does not end the test; the result is then made of zeros.
    EXPECT_EQ(stat(FileName.GetCString(), &Status), 0) << FileName.View();
    return {Status.st_ino, Status.st_uid, Status.st_gid, Status.st_mode, Status.st_nlink};
}

// A save that renamed its new file into place would leave the other name with the old bytes, and give the
// file to the saver, whose owner then could no longer write it.
TEST_F(posix_files_test, AWholeFileWriteKeepsTheFilesOtherNamesOwnerAndGroup) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another owner";
    const tqv_string Other = Folder / "other.zuvo";
    const struct {
        const char* What;
        bool Linked;
        bool MayChown;
    } Cases[] = {{"a second name", true, true},
                 {"another owner, whom the saver may give the new file", false, true},
                 {"another owner, whom the saver may not give it", false, false}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.What);
        // Removes the second name from the case before, which would otherwise still count as a
        // link to the card. On the first pass there is nothing to remove, which is no error.
        std::filesystem::remove(Other.View());
        WriteWholeFile(Card, "old");
        if (Case.Linked)
            ASSERT_EQ(link(Card.GetCString(), Other.GetCString()), 0);
        else
            ASSERT_EQ(chown(Card.GetCString(), 4242, 4343), 0);
        // Set explicitly because the mode of a newly created file depends on the umask, and chmod
        // does not.
        ASSERT_EQ(chmod(Card.GetCString(), 0664), 0);
        const file_identity Before = IdentityOf(Card);
        {
            // Filled in for the last case alone, and destroyed right after the save so that the
            // checks run with the earlier rights.
            std::optional<chown_refused> Refused;
            if (!Case.MayChown)
                Refused.emplace();
            WriteWholeFile(Card, "newer");
        }
        EXPECT_EQ(ReadWholeFile(Card), "newer");
        // The node is left out of the comparison, since a save may put a new file in place if
        // owner, group, mode and number of names stay the same.
        const file_identity After = IdentityOf(Card);
        EXPECT_EQ(After.Owner, Before.Owner);
        EXPECT_EQ(After.Group, Before.Group);
        EXPECT_EQ(After.Mode, Before.Mode);
        EXPECT_EQ(After.Names, Before.Names);
        std::vector<std::string> Names = {"card.zuvo"};
        if (Case.Linked) {
            // The second name must show the new bytes too, which it would not if the save had
            // replaced the file under the first name.
            EXPECT_EQ(ReadWholeFile(Other), "newer");
            Names.emplace_back("other.zuvo");
        }
        EXPECT_EQ(Folder.List(), Names);
    }
}

TEST_F(posix_files_test, AFailedWriteIntoALinkedFilePutsBackItsBytes) {
    const tqv_string Other = Folder / "other.zuvo";
    WriteWholeFile(Card, "old");
    ASSERT_EQ(link(Card.GetCString(), Other.GetCString()), 0);
    {
        pending_file NewFile(Card);
        // Written before the limit applies, so the failure falls into the commit. The limit of 10
        // stops the 100 new bytes but leaves room for putting back the 3 old ones.
        NewFile.Write(tqv_string('x', 100));
        // The new bytes are complete beside the file when the writing into it fails.
        const file_size_limit Limit(10);
        EXPECT_EQ(ErrorOf([&] { NewFile.Commit(); }),
                  ("The file '" + Card + "' could not be written: File too large.").GetCString());
    }
    EXPECT_EQ(ReadWholeFile(Card), "old");
    // Equal nodes show that the two names still belong to one file.
    EXPECT_EQ(IdentityOf(Card), IdentityOf(Other));
    EXPECT_THAT(Folder.List(), ElementsAre("card.zuvo", "other.zuvo"));
}

TEST_F(posix_files_test, OnlyARegularFileIsSavedOver) {
    const tqv_string Pipe = Folder / "pipe.zuvo";
    const tqv_string Null = Folder / "null.zuvo";
    ASSERT_EQ(mkfifo(Pipe.GetCString(), 0600), 0);
    // The link is followed to judge the target, so a link to a device is refused like the device.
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
        // ErrorOf gives the text alone; the second attempt checks the type of the error.
        EXPECT_THROW(WriteWholeFile(Case.Target, "new"), file_write_error);
    }
    char Byte = 0;
    // Zero means that nothing was written and that no writer has the pipe open. With a writer
    // still there, this read would fail instead of returning 0.
    EXPECT_EQ(read(Reader, &Byte, 1), 0);
    close(Reader);
    EXPECT_THAT(Folder.List(), ElementsAre("null.zuvo", "pipe.zuvo"));
}

TEST_F(posix_files_test, ALinkToAMissingFileGetsThatFileAndStays) {
    const tqv_string Link = Folder / "link.zuvo";
    fs::create_directories((Folder / "shared").View());
    // A relative target counts from the folder of the link, not from the working directory, so the
    // save has to resolve it that way.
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
    // Waiting also frees the process id; until then the ended child would still occupy it.
    ASSERT_EQ(waitpid(Gone, nullptr, 0), Gone);
    const std::string Abandoned = ".zuvo-saving-" + std::to_string(Gone) + "-0";
    // The parent of the test process is running, so a file that bears its id may belong to a save
    // in progress and has to stay.
    const std::string Running = ".zuvo-saving-" + std::to_string(getppid()) + "-3";
    for (const std::string& Name : {Abandoned, Running, std::string(".zuvo-saving-notes")})
        WriteWholeFile(Folder / Name.c_str(), "");

    WriteWholeFile(Card, "new");
    // Only the file of the ended process is gone. The one ending in "notes" has the prefix but no
    // process id, so it is kept as well.
    EXPECT_THAT(Folder.List(), ElementsAre(Running, ".zuvo-saving-notes", "card.zuvo"));
}

} // namespace
