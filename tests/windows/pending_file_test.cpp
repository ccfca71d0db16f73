// A save on the system replaces the old file only once the new one is complete.

#include "support/base/errors.h"
#include "zuvo_lib/card_folder.h"
#include "zuvo_lib/files.h"

#include <filesystem>

using testing::ElementsAre;

namespace {

struct pending_file_test : card_folder {};

} // namespace

TEST_F(pending_file_test, AWholeFileWriteReplacesTheOldFileAndLeavesNoTemporary) {
    WriteWholeFile(Card, "old");
    WriteWholeFile(Card, "newer");
    // An append would read "oldnewer" here.
    EXPECT_EQ(ReadWholeFile(Card), "newer");
    EXPECT_THAT(Folder.List(), ElementsAre("card.zuvo"));
}

TEST_F(pending_file_test, AFailedWriteLeavesTheOldFile) {
    WriteWholeFile(Card, "old");
    // The folder "missing" does not exist, so no file can be made in it.
    EXPECT_THROW(WriteWholeFile(Folder / "missing/card.zuvo", "new"), file_write_error);

    std::filesystem::permissions(Card.View(), std::filesystem::perms::owner_read);
    EXPECT_ERROR(WriteWholeFile(Card, "new"), "could not be written");
    // Windows refuses to delete a read-only file, so the permission is given back before the test
    // ends.
    std::filesystem::permissions(Card.View(), std::filesystem::perms::owner_all);
    EXPECT_EQ(ReadWholeFile(Card), "old");
    // A temporary left behind by either failed write would be a second name in this list.
    EXPECT_THAT(Folder.List(), ElementsAre("card.zuvo"));
}
