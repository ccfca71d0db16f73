/*
 * Starts the editor in different surroundings and reads the outcome from the document, the message
 * boxes, the log and the window's pixels. Attributes, decoder path and window size are set before
 * the start they should affect. Tests that need an unusual start stop the fixture's editor first
 * or drive one of their own.
 */
#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/images/decoder_process.h"
#include "art_engine/object/art_top_object.h"
#include "support/editor/editor_test.h"
#include "support/raster/image_magick.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/zuvo_app_exports.h"

namespace {

using startup_test = editor_test;

TEST_F(startup_test, OnlyTheUserCanDropFiles) {
    WriteWholeFile("private.png", MakeImageFile("-size 8x8 xc:red", "png"));
    Browser.Attributes = {{"dropfilenames", "private.png"}};
    Start();
    EXPECT_EQ(FindAll<art_bitmap_object>(&Document()).size(), 0);
    Browser.Attributes = {};
    // The attributes are cleared first, so this start tries the second route alone: the same name
    // handed over as a start parameter.
    Start("DropFileNames=private.png");
    EXPECT_EQ(FindAll<art_bitmap_object>(&Document()).size(), 0);

    // The same file does arrive when dropped, which shows that the zeros above come from a refusal
    // and not from an unreadable picture.
    Drop({"private.png"});
    EXPECT_EQ(FindAll<art_bitmap_object>(&Document()).size(), 1);
}

TEST(window_size_test, TheEditorWaitsForASizeAndThenFollowsIt) {
    editor_driver User;
    User.Start("", {0, 0});
    EXPECT_ERROR(User.Root(), "IsSet()");
    // A width of 0 with a height of 300 is still a size to follow; only 0 by 0 kept the root
    // unset.
    for (const point2d Size : {point2d(640, 480), point2d(0, 300), point2d(900, 500)}) {
        User.Window->Resize(Size.X, Size.Y);
        User.Tick(2);
        EXPECT_EQ(User.Editor().GetSize(), point2df(Size));
    }
    EXPECT_THAT(User.Boxes(), testing::IsEmpty()) << User.DebugLog();

    // The window's frame darkens its outermost pixels by half.
    const auto Picture = User.WindowPicture();
    // The last size was 900 by 500, so row 499 is the frame and row 498 the first one inside it.
    EXPECT_NEAR(Picture->GetPixel(800, 499).r, Picture->GetPixel(800, 498).r / 2, 1);
}

TEST_F(startup_test, AFailedStartGivesItsReasonAndLeavesNoTimer) {
    Stop();
    win32::headless_window Page(Desktop, 100, 100);
    // No error crosses into the host, which may not be able to catch it: the reason goes to the log.
    for (const auto& [Line, Reason] :
         {std::pair{"sessionID=a;b", "The session id must not contain a control character"},
          {"quorvelurl=http://me:pw@a/", "The address of the web service must not hold a user name"}}) {
        void* Engine = nullptr;
        EXPECT_NO_THROW(Engine = ZuvoAppCreateNewInstance_v2(100, 100, Page.Handle(), nullptr, Line));
        EXPECT_EQ(Engine, nullptr) << Line;
        EXPECT_THAT(DebugLog(), testing::HasSubstr(std::string("ZuvoAppCreateNewInstance_v2: ") + Reason));
    }

    int Messages = 0;
    // Painting comes before the handler is set, so that its messages are not taken for those of a
    // leftover timer.
    Desktop.Paint();
    Page.SetHandler([&](auto...) { return ++Messages; });
    Desktop.Advance(100);
    EXPECT_EQ(Messages, 0);
    // The handler refers to Messages, which is destroyed before Page, so it must be gone by then.
    Page.SetHandler({});
}

} // namespace

namespace {

TEST_F(startup_test, AMissingPictureDecoderIsSaidAtTheStart) {
    Stop();
    UseDecoderProgram("/nowhere/zuvo_picture_decoder");
    Start();
    EXPECT_THAT(Boxes(), testing::ElementsAre("Pictures"));
    EXPECT_THAT(BoxText(),
                testing::HasSubstr("The picture decoder /nowhere/zuvo_picture_decoder is missing"));
    Press("Enter");
    UseDecoderProgram("");
}

} // namespace
