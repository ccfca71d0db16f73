/*
 * Checks writing, appending, reading, sizing and listing files, and splitting and joining paths.
 * The file tests share a fixture whose `Card` and `Folder` name places that the tests fill
 * themselves before they look at the result. Failures are checked by their message, so a change of
 * wording in the library shows up here.
 */
#include "support/base/errors.h"
#include "tqv_basics/array.h"
#include "zuvo_lib/card_folder.h"
#include "zuvo_lib/file_streams.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/paths.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

struct files_test : card_folder {};

TEST_F(files_test, StreamsAppendSeekAndReportShortReads) {
    // The length is given because a plain C string would end at the zero byte.
    WriteWholeFile(Card, tqv_string::FromBuffer("a\0b", 3));
    const auto Writer = CreateWriteFileStream();
    // Opening keeps the three bytes already there, so writing "cd" makes the file five bytes long.
    Writer->OpenFile(Card);
    Writer->WriteString("cd");
    Writer->CloseFile();

    const auto Reader = CreateReadFileStream();
    Reader->OpenFile(Card);
    EXPECT_EQ(Reader->ReadString(2), tqv_string::FromBuffer("a\0", 2));
    // Two of the five bytes are read, so three remain. A refused read must not move the position,
    // or the next line would not get "bcd".
    EXPECT_ERROR(Reader->ReadString(2000000000), "read 2000000000 bytes, but only 3 bytes could be read");
    EXPECT_EQ(Reader->ReadString(), "bcd");
    Reader->SeekRelativeToEnd(10);
    EXPECT_EQ(Reader->ReadString(), "");
    EXPECT_ERROR(Reader->SeekRelativeToStart(-1),
                 "\n   SeekAmount: -1\n   FileName:   " + std::string(Card.View()));
}

TEST_F(files_test, OnlyRegularFilesAreRead) {
    EXPECT_EQ(ErrorOf([] { ReadWholeFile("missing"); }),
              "The file 'missing' cannot be opened: there is no such file.");
    EXPECT_ERROR(ReadWholeFile(Folder.GetPath()), "cannot be opened: it is a folder, not a file.");
#ifdef _WIN32
    constexpr const char* Device = "NUL";
#else
    constexpr const char* Device = "/dev/zero";
#endif
    EXPECT_ERROR(ReadWholeFile(Device), "cannot be opened: it is a device, not a file.");
}

TEST_F(files_test, SizesOfTwoGibibytesAreRefusedRatherThanCut) {
    WriteWholeFile(Card, "");
    // One byte more than a signed 32-bit size can hold, 2147483647. The shift is done in a wide
    // type because it would overflow an `int`.
    fs::resize_file(Card.View(), std::uintmax_t{1} << 31); // Sparse: it takes no room on the disk.
    EXPECT_ERROR(GetFileSizeByName(Card), "too large");
    EXPECT_ERROR(ReadWholeFile(Card), "too large");
}

TEST_F(files_test, ANewFileTakesTheFirstFreeNameAndReplacesNone) {
    // What another writer made after the names were chosen, a link to nothing too.
    WriteWholeFile(Folder / "a-1", "other");
    std::error_code Unsupported;
    // Some systems or accounts may not create links; then "a-2" stays free and the expected names
    // and counts below are one lower.
    fs::create_symlink((Folder / "missing").View(), (Folder / "a-2").View(), Unsupported);
    // Attempts count from 0, so the first name tried is "a-1".
    const auto Names = [&](int Attempt) { return Folder / ("a-" + tqv_string(Attempt + 1)); };
    const tqv_string Expected = Folder / (Unsupported ? "a-2" : "a-3");
    EXPECT_EQ(WriteNewFile(Names, "new"), Expected);
    EXPECT_EQ(ReadWholeFile(Expected), "new");
    EXPECT_EQ(ReadWholeFile(Folder / "a-1"), "other");
    EXPECT_EQ(Folder.List().size(), Unsupported ? 2U : 3U);
    EXPECT_EQ(WriteNewFile(Names, "newer"), Folder / (Unsupported ? "a-3" : "a-4"));
    // With no folder to write into, no attempt can succeed, so this must end in an error and not
    // go on asking for names.
    EXPECT_ERROR(WriteNewFile([&](int) { return Folder / "missing/a"; }, "new"), "could not be written");
}

TEST_F(files_test, ListsAFolder) {
    WriteWholeFile(Card, "");
    // The entry already in the array must survive, because listing appends.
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
    // The last separator of either kind ends the folder, which keeps it, and the last dot after
    // that starts the extension. A dot within the folder does not count.
    EXPECT_EQ(Pieces("a/b\\c.d.zuvo"), "a/b\\|c.d|zuvo");
    EXPECT_EQ(Pieces("a.b/c"), "a.b/|c|");
    // A slash is added only where the folder is neither empty nor already ends in one.
    EXPECT_EQ(JoinPath("a", "b") + JoinPath(" ./", "c") + JoinPath("", " d"), "a/b ./c d");
}

} // namespace
