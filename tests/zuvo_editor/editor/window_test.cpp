/*
 * Checks the editor window as a whole: its first picture, icons, zooming, scrolling, resizing, and
 * the label and buttons that change its mode. Input goes through the simulated mouse and keys, and
 * results are read from the window's pixels, from its controls or from where OnCanvas places a
 * canvas point in the window. Because OnCanvas follows zoom and scroll, a point kept from before
 * an action shows how far the view has moved. Several tests end with WindowIsUpToDate.
 */
#include "art_engine/text/art_text_object.h"
#include "support/editor/editor_test.h"
#include "zuvo_editor/editor/artwork.h"
#include "zuvo_editor/editor/bar_controls.h"
#include "zuvo_editor/editor/image_frame_label.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/overlay_logo.h"
#include "zuvo_editor/editor/toggle_customization_mode_button.h"
#include "zuvo_editor/editor/ze_prefs.h"
#include "zuvo_editor/editor/zuvo_editor_main_scroll_bar.h"
#include "zuvo_editor/editor/zuvo_viewer.h"
#include "zuvo_lib/files.h"

namespace {

using testing::HasSubstr;

struct window_test : editor_test {
    zuvo_viewer& Viewer() const { return *Editor().GetViewer(); }

    // The line break at the end enters the number. Without it the text would just stand in the
    // box.
    void TypeZoom(const std::string& Text) {
        Click(CentreOf(FindAll<zoom_text_box>()[0]) - point2df(10, 0));
        Type(Text + "\n");
    }
};

TEST_F(window_test, StartsWithAWhiteCanvasAndThenRests) {
    Wait(2);
    Screenshot("start");
    const auto Picture = WindowPicture();
    const point2d Corner = OnCanvas({}).ToInt();
    EXPECT_EQ(GetBoundsOnTop(Document()).Size, point2df(320, 240));
    // Column 319 is the last of the 320 canvas columns and still white, while column 330 is
    // already the grey around it.
    EXPECT_PIXEL(Picture, Corner.X + 319, Corner.Y + 100, pixel::White);
    EXPECT_PIXEL(Picture, Corner.X + 330, Corner.Y + 100, agg::rgba8(191, 191, 191));
    for (const char* Button : {"New", "Open", "Save", "SaveAs"})
        EXPECT_TRUE(Find(Button).IsSet()) << Button;
    EXPECT_FALSE(Find("ShowLogos").IsSet() || Editor().HasUnsavedChanges() || Editor().IsTransferRunning());
    EXPECT_EQ(FindAll<zoom_text_box>()[0]->GetText(), "100%");
    EXPECT_THAT(Texts(),
                testing::AllOf(testing::Contains(HasSubstr("v0.5.1")), testing::Not(testing::Contains("?"))));

    // Reading the count also resets it, so the second reading covers just the 100 idle ticks. A
    // window at rest must paint nothing.
    Desktop.TakePaintedPixels();
    Tick(100);
    EXPECT_EQ(Desktop.TakePaintedPixels(), 0);
}

TEST_F(window_test, UsesTheBuiltInIconsWhenTheFileIsOfNoUse) {
    std::vector<tqv_string> Names;
    // A std::function, because the lambda has to call itself for the children.
    const std::function<void(const art_object&)> CollectNames = [&](const art_object& Object) {
        if (!Object.GetName().IsEmpty())
            Names.push_back(Object.GetName());
        for (const art_object& Child : Object.GetChildrenIterator())
            CollectNames(Child);
    };
    CollectNames(*LoadDocument(std::string(GetBuiltInIconsDocument().View())));
    // Guards the loops below, which would pass without checking anything if no names were found.
    ASSERT_GE(Names.size(), 96U);

    // The first start finds no file at all.
    for (const char* Damaged : {"", "garbage", "<art_file art_engine_version='9'/>", "<art_file/>"}) {
        if (*Damaged)
            WriteWholeFile("quorvel_icons.zuvo", Damaged);
        Start();
        for (const tqv_string& Name : Names)
            EXPECT_TRUE(Editor().GetIcon(Name.ToUpper(), false).IsSet())
                << Damaged << " " << Name.GetCString();
    }
    EXPECT_FALSE(Editor().GetIcon("no such icon", false).IsSet());
    EXPECT_TRUE(Editor().GetIcon("no such icon", true).IsSet());
}

TEST_F(window_test, TheWheelZoomsAboutThePointer) {
    const point2df Pointer = OnCanvas({100, 50});
    MoveTo(Pointer);
    Wheel(1);
    EXPECT_THAT(Texts(), testing::Contains("Zoom: 110.00% GridSize: 5"));
    // The canvas point that was under the pointer is still there after the zoom, apart from
    // rounding.
    EXPECT_LT((OnCanvas({100, 50}) - Pointer).GetLength(), 1e-6);
    EXPECT_TRUE(WindowIsUpToDate());

    // Control would snap the point to the guides of a selection; with none it only zooms.
    Hold("Ctrl");
    Wheel(-1);
    Release("Ctrl");
    // One step in and one step out cancel each other but for rounding, whereas the middle button
    // below sets the zoom to exactly 1.
    EXPECT_NEAR(Viewer().GetZoom(), 1, 1e-9);
    Wheel(1);

    Click(Pointer, button::Middle);
    EXPECT_EQ(Viewer().GetZoom(), 1);
}

TEST_F(window_test, TheZoomBoxTakesOnlyUsableNumbers) {
    // The rows build on each other: "abc" and "0" are refused and leave the 29% of the first row.
    // The percent sign may be left out, one decimal is shown, and a number too large is cut to
    // 100000%.
    for (const auto& [Typed, Shown] :
         {std::pair("29", "29%"), {"abc", "29%"}, {"0", "29%"}, {"33.33%", "33.3%"}, {"1e9", "100000%"}}) {
        TypeZoom(Typed);
        EXPECT_EQ(FindAll<zoom_text_box>()[0]->GetText(), tqv_string(Shown)) << Typed;
    }
    // The key 9 sets the zoom to 100%, but not while the zoom box is taking the keys.
    Press("9");
    EXPECT_EQ(Viewer().GetZoom(), 1) << "the editor has the keys again";
}

TEST(ze_prefs, IsOneObjectThatLastsToTheEnd) {
    const auto Prefs = ze_prefs::GetPrefs();
    // Stops here if there is no object, since two empty pointers might also compare equal.
    ASSERT_TRUE(Prefs.IsSet());
    EXPECT_TRUE(ze_prefs::GetPrefs() == Prefs);
}

TEST_F(window_test, ScrollingKeepsTheCanvasInSight) {
    const point2df Before = OnCanvas({});
    Drag(OnCanvas({10, 10}), {30, -20}, button::Right);
    EXPECT_EQ(OnCanvas({}), Before + point2df(30, -20));

    // A click beside the canvas selects nothing, so the arrows scroll.
    Click(OnCanvas({-60, 100}));
    Press("Left");
    // The arrow moves the view by one pixel, from 30 to 29. Scrolling isn't an edit, so it leaves
    // no undo step.
    EXPECT_EQ(OnCanvas({}), Before + point2df(29, -20));
    EXPECT_EQ(Editor().GetUndoCount(), 0);

    const auto Bar = FindAll<zuvo_editor_main_scroll_bar>()[0];
    Drag(ObjectToTop(*Bar, Bar->ComputeGeometry().GetCenter()), {-900, 0});
    // The pull of 900 is more than the bar allows. Scrolling stops with the left edge of the
    // canvas three quarters of the way across the view, so that part of the canvas stays in sight.
    EXPECT_NEAR(OnCanvas({}).X, 0.75 * Viewer().GetParentRectangle().Size.X, 0.5);
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(window_test, FollowsItsWindowDownToNothing) {
    AddRectangle();
    // At 100 by 30 and at 1 by 1 there is hardly room for a canvas, and a division by a vanished
    // size would show as a position that isn't finite. The last size makes sure that the window
    // recovers.
    for (const point2d Size : {point2d(500, 400), {100, 30}, {1, 1}, {1200, 800}}) {
        Window->Resize(Size.X, Size.Y);
        Tick(3);
        Press("0");
        EXPECT_TRUE(OnCanvas({}).IsFinite());
        EXPECT_TRUE(WindowIsUpToDate());
    }
    // Of the last width of 1200, the 210 pixels at the right aren't canvas area.
    EXPECT_EQ(Editor().GetCanvasArea().GetEnd().X, 990);
}

TEST_F(window_test, TheLabelSelectsTheCanvasInAdvancedModeOnly) {
    const point2df Label = CentreOf(FindAll<image_frame_label>()[0]);
    Click(Label);
    EXPECT_TRUE(Editor().IsCanvasSelected() && Editor().EditMode == edit_mode::Crop);
    const std::string Before = DocumentBytes();
    // The canvas itself can't be deleted, so the key leaves no step behind.
    Press("Delete");
    EXPECT_EQ(Editor().GetUndoCount(), 0);
    // A nudge of the frame is a step, though the frame stays where it is.
    Press("Right");
    EXPECT_EQ(Editor().GetUndoCount(), 1);
    EXPECT_EQ(DocumentBytes(), Before);

    Click(CentreOf(FindAll<toggle_customization_mode_button>()[0]));
    // Gives the change of mode time to finish before its result is read.
    Wait(0.4);
    EXPECT_FALSE(Editor().AdvancedMode || Selected().IsSet());
    EXPECT_TRUE(FindAll<image_frame_label>().empty());
}

TEST_F(window_test, UltraModeCanFadeTheLogoOut) {
    Start("UltraMode");
    Click(CentreOf(Find("ShowLogos")));
    // The logo fades over time and has to reach exactly zero within this wait.
    Wait(1.1);
    EXPECT_EQ(FindAll<overlay_logo>()[0]->GetOpacity(), 0);
}

} // namespace
