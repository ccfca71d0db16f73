/*
 * Drives the editor with mouse, keys and clipboard, and checks what becomes of the document, the
 * window, the selection and the undo history. A test builds a small document, acts through the
 * input helpers or on Editor() directly, and compares saved bytes, canvas pixels or object state
 * with what it noted earlier. The mouse helpers take window points, which OnCanvas, CentreOf and
 * Grip supply, while an object's location is its centre in document units. A pointer held by a
 * test does not keep its object alive, so IsSet() tells whether the object still exists. Message
 * boxes stay open until a key answers them, so Boxes() is read before Enter is pressed.
 */
#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/effects/art_color_fade.h"
#include "art_engine/effects/art_color_fill.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/art_managed_bitmap.h"
#include "art_engine/images/image_codecs.h"
#include "art_engine/object/art_cache.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/text/art_text_object.h"
#include "support/art/documents.h"
#include "support/editor/editor_test.h"
#include "support/raster/image_magick.h"
#include "zqp/zqp_file.h"
#include "zuvo_lib/files.h"

#include <algorithm>
#include <cstring>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct editing_test : editor_test {
    /// A place inside the object that no handle covers.
    static point2df Grip(const reference_pointer<art_object>& Object) {
        // The offset is in window pixels and does not grow with the zoom, so an object must be
        // shown more than 40 wide and 20 high for this point to fall inside it.
        return CentreOf(Object) + point2df(-20, 10);
    }
    // The negative x puts the click left of the canvas edge, where no object of these tests
    // stands, so it clears the selection whatever the document holds.
    void SelectNothing() { Click(OnCanvas({-80, 200})); }
};

TEST_F(editing_test, ADragIsOneUndoStep) {
    const auto Shape = AddRectangle();
    const std::string Before = DocumentBytes();
    const point2df Start = Shape->GetLocation();
    // Two pixels each way are too few to count as a drag, so the press and release leave the
    // object where it was. Tests that need a drag under way begin it with 4 pixels or more.
    Drag(Grip(Shape), {2, 2});
    EXPECT_EQ(Shape->GetLocation(), Start);

    SelectNothing();
    Drag(Grip(Shape), {40, 10});
    EXPECT_EQ(Shape->GetLocation(), Start + point2df(40, 10));
    EXPECT_TRUE(WindowIsUpToDate());
    const std::string After = DocumentBytes();
    // A single undo must restore the bytes from before both gestures. A drag that recorded a step
    // for each mouse move would stop at a place in between.
    Press("Ctrl+Z");
    EXPECT_EQ(DocumentBytes(), Before);
    Press("Ctrl+Y");
    EXPECT_EQ(DocumentBytes(), After);
}

// An undo of a move brings back the canvas as the history kept it, and shows each object that it moves back
// from what was kept of its drawing: a pixel put into that shows, and nothing else differs from a drawing
// made anew.
TEST_F(editing_test, AnUndoOfAMoveShowsTheObjectFromItsKeptDrawing) {
    // Each kind is made by a function, so that the second object is created only after the first
    // has been tried and deleted, and the two are never in the document together.
    const std::pair<const char*, std::function<reference_pointer<art_object>()>> Kinds[] = {
        {"a shape", [&] { return AddRectangle(); }},
        // A text counts a change as it joins a parent, and the history's copy joins a copy of its own.
        {"a text",
         [&] {
             const auto Text = Editor().CreateTextObject(/*ArtisticText=*/true);
             Text->SetText(tqv_string("Moved back"));
             Text->SetSizeSimple({160, 60});
             return reference_pointer<art_object>(Text);
         }},
    };
    // The mark is opaque, so it reaches the window unblended and can be compared by its exact
    // colour.
    const agg::rgba8 Mark(1, 2, 3, 255);
    for (const auto& [Kind, Add] : Kinds) {
        const auto Object = Add();
        // Zoomed in, the viewer places the canvas off its corner, and the history's copy is put back there.
        Press("Escape");
        Editor().ZoomAbout(2, CentreOf(Object), true);
        Click(Grip(Object));
        const point2df Start = Object->GetLocation();
        Drag(Grip(Object), {40, 10});
        // At a zoom of 2, a drag of 40 by 10 window pixels moves the object by 20 by 5 in the
        // document.
        ASSERT_EQ(Object->GetLocation(), Start + point2df(20, 5)) << Kind;
        const auto Kept = Root().GetArtCache()->GetCachedBitmap(Object);
        ASSERT_TRUE(Kept.IsSet()) << Kind;
        // The bitmap in the cache is changed in place, behind the editor's back. Whatever is later
        // shown from this bitmap carries the mark in its middle, and whatever is drawn anew does
        // not.
        Kept->Bitmap->GetRow(Kept->Bitmap->GetSize().Y / 2)[Kept->Bitmap->GetSize().X / 2] = Mark;

        Press("Ctrl+Z");
        // The window has to be captured before FullRedraw, which draws everything again without
        // the mark and serves as the reference.
        const auto Shown = WindowPicture();
        const auto Drawn = FullRedraw();
        std::vector<agg::rgba8> Differing;
        for (std::size_t Index = 0; Index < Shown->GetPixels().size(); ++Index)
            if (!(Shown->GetPixels()[Index] == Drawn->GetPixels()[Index]))
                Differing.push_back(Shown->GetPixels()[Index]);
        // Exactly one pixel may differ. An empty list would mean that the undo drew the object
        // anew, and more entries would mean that the kept drawing was put back in the wrong place
        // or over a stale background.
        EXPECT_THAT(Differing, ElementsAre(Mark)) << Kind;
        Press("Ctrl+Y");
        EXPECT_TRUE(WindowIsUpToDate()) << Kind;
        Press("Delete");
    }
}

TEST_F(editing_test, ModifiersConstrainAndSnapADrag) {
    const auto Shape = AddRectangle({60, 60, 100, 50});
    // The key goes down only after the drag has begun and comes up after the button, so it is held
    // at the moment of the drop. The distance counts from the first press, not from the 4 pixels
    // that start the drag. Each call goes on from where the last one left the shape.
    const auto DragWith = [&](std::string_view Key, point2df By) {
        const point2df Start = Grip(Shape);
        BeginDrag(Start, {4, 0});
        Hold(Key);
        MoveTo(Start + By);
        ButtonUp();
        Release(Key);
        return Shape->GetLocation();
    };
    // The shape starts with its centre at 60 + 50 = 110 and 60 + 25 = 85. Shift drops the smaller
    // part of 10 by 4, which gives 120, 85. Alt would reach 132, 98 and lands on 130, 100. Ctrl
    // would reach 152, 145 and lands on 160, 145, so there only x is pulled.
    EXPECT_EQ(DragWith("Shift", {10, 4}), point2df(120, 85));
    EXPECT_EQ(DragWith("Alt", {12, 13}), point2df(130, 100));
    EXPECT_EQ(DragWith("Ctrl", {22, 45}), point2df(160, 145));
}

TEST_F(editing_test, ShiftKeepsADragOnTheNearestAxis) {
    const auto Shape = AddRectangle({60, 60, 100, 50});
    struct drag_case {
        point2df By, Moved;
    };
    // An exact diagonal goes to the axis that the rounded angle names.
    const drag_case Cases[] = {
        {{10, 4}, {10, 0}},   {{4, 10}, {0, 10}},     {{-10, -4}, {-10, 0}},
        {{0, 0}, {0, 0}},     {{-10, 10}, {-10, 0}},  {{10, 10}, {10, 0}},
        {{10, -10}, {10, 0}}, {{-10, -10}, {-10, 0}}, {{-3, -20}, {0, -20}},
    };
    for (const auto& Case : Cases) {
        // The shape is not put back between cases, so each move is measured from where the
        // previous case left it.
        const point2df Home = Shape->GetLocation();
        const point2df Start = Grip(Shape);
        BeginDrag(Start, {4, 0});
        Hold("Shift");
        MoveTo(Start + Case.By);
        ButtonUp();
        Release("Shift");
        EXPECT_EQ(Shape->GetLocation() - Home, Case.Moved) << Case.By.X << ", " << Case.By.Y;
    }
}

// Naming a paragraph text as the target makes the new object a sibling of it under the document.
// That path must leave position and stack mode alone, whereas an insertion with no target adjusts
// both.
TEST_F(editing_test, WhatGoesBesideAParagraphTextAtTheRootIsTakenAsItIs) {
    const auto Paragraph = Editor().CreateTextObject(/*ArtisticText=*/false);
    Press("Escape");
    // A new image is made for each call, since an insertion takes the object over. The odd size
    // matters: half of 41 by 31 is 20.5 by 15.5, so a centre on whole pixels leaves the corner
    // between pixels, and the rounding can be seen.
    const auto Image = [&] {
        return MakeOwned<art_bitmap_object>(
            point2df(), Document().GetBitmapManager()->AddManagedBitmap(
                            MakeOwned<art_managed_bitmap>(MakeNoise(41, 31, 1, /*Opaque=*/true))));
    };
    const auto PostShape = [] {
        return LoadObject(ObjectXML({0, 0, 40, 30}, StencilXML(), "stack_mode='post'"));
    };
    const auto TopLeft = [](const reference_pointer<art_object>& Object) {
        return Object->GetLocation() - Object->GetHandleOffset();
    };

    // Into the root itself, an image stands on whole pixels and a post object turns normal.
    const auto OnCanvas = Editor().InsertObject(Image());
    EXPECT_EQ(TopLeft(OnCanvas), TopLeft(OnCanvas).Round());
    EXPECT_EQ(Editor().InsertObject(PostShape(), {.Pasted = true})->GetStackMode(), stack_mode::Normal);

    const auto Beside = Editor().InsertObject(Image(), {.InsertIntoObject = Paragraph});
    EXPECT_TRUE(Beside->GetParent() == Editor().GetArtFile());
    // The corner still lies between pixels, which shows that nothing rounded it on the way in.
    EXPECT_NE(TopLeft(Beside), TopLeft(Beside).Round());
    const auto Post = Editor().InsertObject(PostShape(), {.InsertIntoObject = Paragraph, .Pasted = true});
    EXPECT_TRUE(Post->GetParent() == Editor().GetArtFile());
    EXPECT_EQ(Post->GetStackMode(), stack_mode::Post);
}

TEST_F(editing_test, APointIsPickedByItsPixelAndOneOnEachSide) {
    const auto Shape = AddRectangle({60, 60, 100, 50});
    // Looks for the shape among all objects at the point, so that others found there, such as the
    // canvas, do not matter.
    const auto Picks = [&](point2df Point) {
        const auto Found = Editor().GetObjectsAt(Point);
        return std::ranges::find(Found, Shape) != Found.end();
    };
    // The shape covers whole pixels, from the edge at Left to the one at Right, and 25 above them.
    const point2df Left = OnCanvas({60, 85});
    const point2df Right = OnCanvas({160, 85});
    // A point counts as the pixel that it lies in, and the pixels next to the shape still pick it.
    // Left - 1 is the neighbouring pixel, but Left - 1.4 falls into the one beyond. On the right
    // the neighbour begins at the edge itself, so 0.6 past it picks and 1 past it does not. The
    // top edge is 25 above, so 26 picks and 26.4 does not.
    const std::pair<point2df, bool> Cases[] = {
        {Left - point2df(1, 0), true},    {Left - point2df(1.4, 0), false},
        {Right + point2df(0.6, 0), true}, {Right + point2df(1, 0), false},
        {Left + point2df(10, -26), true}, {Left + point2df(10, -26.4), false},
    };
    for (const auto& [Point, Picked] : Cases)
        EXPECT_EQ(Picks(Point), Picked) << Point.X - Left.X << ", " << Point.Y - Left.Y;
}

TEST_F(editing_test, TheBracketsTurnTheSelectionButNeverTheCanvas) {
    const auto Shape = AddRectangle();
    Press("]");
    Press("Shift+]");
    // The two keys turn by different amounts that add up to 16 degrees, and the angle is kept in
    // radians.
    EXPECT_NEAR(Shape->GetAngle(), 16 * Pi / 180, 1e-9);

    const std::string Before = DocumentBytes();
    // Selecting the document once gives its canvas frame, and only the second call reaches the
    // root itself. With one call the keys would be tried on the frame instead.
    Editor().SelectArtObject(Editor().GetArtFile());
    Editor().SelectArtObject(Editor().GetArtFile());
    ASSERT_TRUE(Selected() == Editor().GetArtFile());
    for (const char* Key : {"[", "]", "Shift+["})
        Press(Key);
    EXPECT_EQ(DocumentBytes(), Before);
    EXPECT_TRUE(Selected() == Editor().GetArtFile());
}

TEST_F(editing_test, TheHistoryKeepsFortyNineSteps) {
    AddRectangle();
    for (int I = 0; I < 60; ++I)
        Press("Right");
    // Of 60 nudges by one unit the history holds the last 49, so the oldest 11 can no longer be
    // taken back.
    EXPECT_EQ(Editor().GetUndoCount(), 49);
    for (int I = 0; I < 60; ++I)
        Press("Ctrl+Z");
    // The 49 steps that were kept are undone and the other 11 presses find nothing to undo. The
    // shape therefore stays 60 - 49 = 11 to the right of its first centre at 110, and it still
    // exists and is still selected.
    EXPECT_EQ(Selected()->GetLocation().X, 110 + 11);
}

TEST_F(editing_test, ANudgeOfTheCanvasFrameIsAStepThatMovesNothing) {
    const std::string Before = DocumentBytes();
    Editor().SelectArtObject(Editor().GetArtFile());
    ASSERT_TRUE(Editor().IsCanvasSelected() && Selected() != Editor().GetArtFile());
    Press("Right");
    // The nudge is counted although the saved document is byte for byte the same, so the undo
    // count alone does not tell whether something changed.
    EXPECT_EQ(Editor().GetUndoCount(), 1);
    EXPECT_EQ(DocumentBytes(), Before);

    // The document root itself takes no step.
    Editor().SelectArtObject(Editor().GetArtFile());
    ASSERT_TRUE(Selected() == Editor().GetArtFile());
    Press("Right");
    EXPECT_EQ(Editor().GetUndoCount(), 1);
    EXPECT_EQ(DocumentBytes(), Before);
}

TEST_F(editing_test, UndoInTheMiddleOfADragEndsIt) {
    // The comma makes sure that the rectangle exists before the pixels are read, so the picture to
    // return to includes it.
    const auto Before = (AddRectangle(), CanvasPixels());
    BeginDrag(Grip(Selected()), {30, 30});
    Hold("Space");
    // The undo arrives with the button and Space still down. It takes back the drag and not the
    // rectangle, and it has to finish the drag as well: otherwise the move and release below would
    // carry the shape on to the new point.
    Press("Ctrl+Z");
    MoveTo(OnCanvas({10, 10}));
    ButtonUp();
    EXPECT_EQ(CanvasPixels(), Before);
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(editing_test, ClicksAtOneSpotGoDownTheStack) {
    const auto Lower = AddRectangle({40, 40, 100, 100});
    const auto Upper = AddRectangle({60, 60, 120, 120}, "0000ffff");
    SelectNothing();
    // The point 75, 110 lies in both squares, which span 40 to 140 and 60 to 180 across and down,
    // so the clicks have two objects to go through.
    const point2df Spot = OnCanvas({75, 110});
    Click(Spot);
    EXPECT_TRUE(Selected() == Upper);
    // The outline of what was clicked comes first.
    for (int Clicks = 0; Clicks < 2 && Selected() != Lower; ++Clicks)
        Click(Spot);
    EXPECT_TRUE(Selected() == Lower);
}

TEST_F(editing_test, AClickThatArrivesWithItsMoveSelectsWhatIsThere) {
    const auto Lower = AddRectangle({40, 40, 100, 100});
    const auto Upper = AddRectangle({210, 170, 80, 50}, "0000ffff");
    SelectNothing();
    Click(CentreOf(Lower));
    ASSERT_TRUE(Selected() == Lower);
    // A quick hand: the move, the press and the release all reach the engine within one tick.
    const point2d Spot = CentreOf(Upper).ToInt();
    // The window gets the events directly, with a single tick after them, because the point under
    // the mouse has to change in the same tick as the press. An editor that went by what was under
    // the mouse a tick ago would keep Lower, which the two shapes' separate places make visible.
    Window->MoveMouse(Spot.X, Spot.Y);
    Window->PressButton(button::Left);
    Window->ReleaseButton(button::Left);
    Tick();
    EXPECT_TRUE(Selected() == Upper);
}

TEST_F(editing_test, ADragWhoseLastMoveArrivesWithItsReleaseEndsWhereItWasReleased) {
    const auto Shape = AddRectangle();
    const point2df Start = Shape->GetLocation();
    const point2df From = Grip(Shape);
    // The drag has shown the shape 20 to the right before the last move comes. If the release were
    // handled with that older position, the shape would stop at 20, 0.
    BeginDrag(From, {20, 0});
    // The last move and the release reach the engine within one tick, and a key after them.
    const point2d End = (From + point2df(30, 15)).ToInt();
    Window->MoveMouse(End.X, End.Y);
    Window->ReleaseButton(button::Left);
    Window->KeyDown("Right");
    Window->KeyUp("Right");
    Tick();
    // The nudge comes after the drag's end, as it was pressed.
    EXPECT_EQ(Shape->GetLocation(), Start + point2df(31, 15));
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(editing_test, AClickGoesThroughAPicturesHole) {
    const auto Shape = AddRectangle({0, 0, 320, 240});
    // The border of 20 makes the picture 100 by 100 with a clear square of 60 in the middle. Copy
    // is needed because ImageMagick would otherwise lay the image over the border colour and so
    // fill the hole with blue.
    WriteWholeFile("frame.png",
                   MakeImageFile("-size 60x60 xc:none -compose Copy -bordercolor blue -border 20", "png"));
    Drop({"frame.png"});
    const auto Frame = Selected();
    SelectNothing();
    Click(CentreOf(Frame));
    EXPECT_TRUE(Selected() == Shape);
    SelectNothing();
    // The hole reaches 30 from the centre and the picture 50, so 40 is in the middle of the blue
    // border.
    Click(CentreOf(Frame) + point2df(40, 0));
    EXPECT_TRUE(Selected() == Frame);
}

TEST_F(editing_test, TheQuestionAboutALostObjectConcernsThatObject) {
    const auto Kept = AddRectangle({200, 180, 60, 40});
    const auto Lost = AddRectangle();
    Drag(Grip(Lost), {0, -150});
    EXPECT_THAT(Boxes(), ElementsAre("Object Outside of Canvas"));
    // Another object is selected while the question is open. An answer that went by the current
    // selection would delete Kept instead of Lost.
    Editor().SelectArtObject(Kept);
    Press("Enter");
    EXPECT_TRUE(Kept.IsSet() && !Lost.IsSet());

    // Once the object has left the document, the answer concerns nothing.
    SelectNothing();
    Drag(Grip(Kept), {0, 150});
    ASSERT_THAT(Boxes(), ElementsAre("Object Outside of Canvas"));
    // The undo goes straight to the editor, since a key would go to the open box. The bytes are
    // read after it, so that they show the state that Enter must leave alone.
    const std::string Restored = (Editor().Undo(), DocumentBytes());
    Press("Enter");
    EXPECT_EQ(DocumentBytes(), Restored);
}

TEST_F(editing_test, DraggingIntoADropInAreaAndOutAgainKeepsTheSize) {
    const auto Area = AddRectangle({180, 20, 120, 200});
    Area->DropInEnabled = true;
    const auto Shape = AddRectangle({20, 60, 80, 50}, "0000ffff");
    // The centre goes from 60 to 230, which is within the area's 180 to 300, so the shape becomes
    // a child of the area.
    Drag(Grip(Shape), {170, 0});
    EXPECT_TRUE(Shape->GetParent() == Area);
    Drag(Grip(Shape), {-170, 0});
    EXPECT_TRUE(Shape->GetParent() == &Document());
    // Going in and out must undo itself exactly. Any fitting to the area on the way in, or a wrong
    // conversion between the two parents' coordinates, would show in these bounds.
    EXPECT_EQ(Shape->GetBoundsInParent(), rectanglef(20, 60, 80, 50));
}

TEST_F(editing_test, DuringADragTheWheelRestacksAndTheRightButtonStamps) {
    const auto Other = AddRectangle({20, 20, 200, 200});
    const auto Shape = AddRectangle({60, 60, 100, 50}, "0000ffff");
    const auto Inner =
        Shape->AddChild(LoadObject(ObjectXML({0, 0, 100, 50}, StencilXML() + FillXML("00ff00ff"))));
    BeginDrag(Grip(Shape), {10, 10});
    // Counted once the drag is under way, so that only what the right button adds makes a
    // difference.
    const int Children = Document().GetNumberOfChildren();
    for (int Twice = 0; Twice < 2; ++Twice) {
        ButtonDown(button::Right);
        ButtonUp(button::Right);
    }
    // Two clicks of the right button at the same spot leave one copy, not two on top of each
    // other.
    EXPECT_EQ(Document().GetNumberOfChildren(), Children + 1);

    Hold("Ctrl");
    Wheel(1);
    // One notch with Ctrl puts the shape into the rectangle below it while the drag goes on, and
    // its own child goes along as it was.
    EXPECT_TRUE(Shape->GetParent() == Other && Inner->GetParent() == Shape);
}

TEST_F(editing_test, TheWheelMovesADraggedObjectPastParagraphText) {
    const auto Box = AddRectangle({20, 20, 200, 200});
    const auto Text = Editor().CreateTextObject(false);
    Press("Escape");
    const auto Shape = AddRectangle({60, 60, 100, 50}, "0000ffff");
    // The text has to lie under the middle of the shape, or the wheel would have nothing to pass
    // and the test would prove nothing.
    ASSERT_TRUE(Text->GetBoundsInParent().Contains(Shape->GetBoundsInParent().GetCenter()));
    BeginDrag(Grip(Shape), {10, 10});
    Hold("Ctrl");
    Wheel(1);
    Release("Ctrl");
    ButtonUp();
    // Paragraph text flows only what stands in its runs; anything else inside it would lose its place.
    EXPECT_TRUE(Shape->GetParent() == Box) << Shape->GetParent()->GetTypeName().GetCString();
    // The document must look the same after it is saved and loaded, which would not hold if the
    // shape stood somewhere that the file cannot express.
    EXPECT_TRUE(PicturesMatch(Render(Document()), Render(*LoadDocument(DocumentBytes())), 2));
}

TEST_F(editing_test, ADragCutShortLeavesNothingDrawnInexactly) {
    AddRectangle();
    BeginDrag(Grip(Selected()), {10, 10});
    // The drag's engine goes with the button still down; the next one zooms the view by fractions.
    Start();
    MoveTo({500, 300});
    Wheel(1);
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(editing_test, ADropKeepsTheDrawingThatTheDragMovedByWholePixels) {
    const auto Text = Editor().CreateTextObject(/*ArtisticText=*/true);
    Text->SetText(tqv_string("Kept as drawn"));
    Text->SetSizeSimple({160, 60});
    Press("Escape");
    Click(Grip(Text));
    // The cache is asked again on each call, because a new drawing would be a new bitmap, and a
    // pointer fetched once would not show that.
    const auto Kept = [&] { return Text->GetTopObject()->GetArtCache()->GetCachedBitmap(Text); };
    ASSERT_TRUE(Kept().IsSet());
    BeginDrag(Grip(Text), {30, 20});
    const auto Moved = Kept();
    ButtonUp();
    // Compares the bitmaps by identity: the one in use during the drag must also be the one after
    // the drop. Equal pixels would not be enough, since a second drawing could produce them too.
    EXPECT_TRUE(Kept() == Moved) << "drawn anew where it landed";
    EXPECT_TRUE(WindowIsUpToDate());

    // The view zoomed during the drag.
    BeginDrag(Grip(Text), {10, 10});
    // Zooming during a drag changes the scale at which the text was drawn, so here only the
    // window's correctness is checked and not that the bitmap is kept.
    Wheel(1);
    MoveTo(Grip(Text) + point2df(7, 3));
    ButtonUp();
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(editing_test, CommandsLeaveTheDocumentRootAlone) {
    Editor().SelectArtObject(&Document());
    Editor().SelectArtObject(&Document());
    ASSERT_TRUE(Selected() == &Document());
    for (const char* Key : {"Home", "/", "]", "Delete", "Left"})
        Press(Key);
    Editor().StampSelection();
    EXPECT_TRUE(Selected() == &Document());
    EXPECT_FALSE(Editor().HasUnsavedChanges());
    EXPECT_EQ(FindAll<art_file>(&Editor()).size(), 2U) << "the document and the logo";
}

TEST_F(editing_test, ACopiedPictureOutlivesItsDocument) {
    WriteWholeFile("photo.png", MakeImageFile("-size 50x40 xc:blue", "png"));
    Drop({"photo.png"});
    const auto WithPhoto = CanvasPixels();
    Press("Ctrl+C");
    Editor().New(false);
    Press("Ctrl+V");
    // The new document is opened again from its own bytes, so the picture must have been stored in
    // it and not merely be still in memory from the old one.
    Open(DocumentBytes());
    EXPECT_EQ(CanvasPixels(), WithPhoto);
}

/// A document of 60 by 40 with the objects, whose store holds image 0: a picture of 6 by 4 in that colour.
std::string DocumentWithPicture(const std::string& Objects, const agg::rgba8& Color) {
    return SavedDocumentWithPicture(Objects, MakeOwned<art_bitmap>(6, 4, Color), 0);
}

/// The first tag of that name within the tag.
reference_pointer<zqp_tag> FindTag(const reference_pointer<zqp_tag>& Tag, const tqv_string& Name) {
    for (const auto& Child : Tag->GetTags())
        if (const auto Found =
                Child->GetName() == Name ? reference_pointer<zqp_tag>(Child) : FindTag(Child, Name);
            Found.IsSet())
            return Found;
    return {};
}

// A later version's object names its picture by an id of its document's store, which means another picture,
// or none, in the document that it is pasted into.
TEST_F(editing_test, APastedObjectOfAnUnknownKindTakesItsPictureAlong) {
    const std::string Later = "<later_kind><part bitmap_id='0'/></later_kind>";
    Open(DocumentWithPicture(Later, pixel::Red));
    Editor().SelectArtObject(Document().GetChild(0));
    ASSERT_EQ(Selected()->GetDisplayName(), "Unknown Object Type: later_kind");
    Press("Ctrl+C");
    // This document has its own picture 0, in blue. A pasted object that kept its id 0 would now
    // name the blue one.
    Open(DocumentWithPicture("<art_bitmap bitmap_id='0' x_val='30' y_val='20' w_val='24' h_val='16'/>",
                             pixel::Blue));
    const auto Shown = CanvasPixels();
    Press("Ctrl+V");
    Press("Ctrl+V");
    // An object of an unknown kind is not drawn, so the picture cannot show whether the paste
    // worked. The saved tags are searched for that below.
    EXPECT_EQ(CanvasPixels(), Shown);

    // The second round repeats the checks on the document that the first one opened from its saved
    // bytes, so the new ids must survive saving, and saving again must give the same bytes.
    for (int Round = 0; Round < 2; ++Round) {
        SCOPED_TRACE(Round == 0 ? "pasted" : "saved and opened again");
        const std::string Saved = DocumentBytes();
        const auto File = zqp_file::LoadZQPData(tqv_string(Saved));
        int Pasted = 0;
        for (const auto& Tag : FindTag(File->GetRootTag(), "children")->GetTags()) {
            if (Tag->GetName() != "later_kind")
                continue;
            // The id stands on the inner tag and not on the object's own, so it is only right if
            // the paste also renumbered ids further down.
            const int ID = Tag->GetFirstTag()->GetAttributeText("bitmap_id").ToInt();
            const auto Image = Document().GetBitmapManager()->GetManagedBitmap(ID);
            ASSERT_TRUE(Image.IsSet()) << ID;
            EXPECT_EQ(Image->GetFullSizeBitmap()->GetPixel(0, 0), pixel::Red) << ID;
            ++Pasted;
        }
        EXPECT_EQ(Pasted, 2);
        Open(Saved);
        EXPECT_EQ(CanvasPixels(), Shown);
        EXPECT_EQ(DocumentBytes(), Saved);
    }
}

TEST_F(editing_test, PastePrefersAPictureThenAnObjectThenText) {
    Desktop.SetClipboardText("words");
    Press("Ctrl+V");
    EXPECT_TRUE(Selected()->IsTextObject());

    const auto Original = AddRectangle();
    Press("Ctrl+C");
    // A picture that cannot be read must not block the paste: the copied object is used in its
    // place.
    Desktop.SetClipboardBytes(win32::clipboard_format::Picture, "damaged");
    Press("Ctrl+V");
    const point2df First = Selected()->GetLocation();
    Press("Ctrl+V");
    EXPECT_EQ(Selected()->GetSize(), Original->GetSize());
    // Each further paste of the same object lands 10 to the right of and below the last, so that
    // the copies do not cover each other.
    EXPECT_EQ(Selected()->GetLocation(), First + point2df(10, 10));

    Desktop.SetClipboardPicture({3, 2, win32::screen_pixels(6, 0x0000ff)});
    Press("Ctrl+V");
    EXPECT_EQ(Selected()->GetSize(), point2df(3, 2));
}

TEST_F(editing_test, ATextTooLargeForADocumentIsRefusedBeforeItIsLaidOut) {
    const std::string Huge(20'000'000, 'x');
    Desktop.SetClipboardText(Huge);
    // The first round pastes with no text being edited, which would create a text object. The
    // second pastes into the text that T begins. They take different ways in and must refuse
    // alike.
    for (const bool InText : {false, true}) {
        if (InText)
            Press("T");
        Press("Ctrl+V");
        EXPECT_THAT(Boxes(), testing::ElementsAre("Paste Failure"));
        EXPECT_EQ(BoxText(),
                  "The text on the clipboard is too large to paste: a Zuvo holds less than 10 MiB of text "
                  "and pictures.");
        Press("Enter");
    }
    // The one text object is the one that T made: the first refusal created none, and the second
    // left its placeholder as it was.
    EXPECT_THAT(FindAll<art_text_object>(&Document()), testing::SizeIs(1));
    EXPECT_EQ(Editor().GetSelectedTextObject()->GetText(), "(enter text)");

    Desktop.SetClipboardText(Huge.substr(0, 1'000'000));
    Press("Ctrl+V");
    // The length is that of the pasted text alone, so the placeholder was replaced and not added
    // to.
    EXPECT_EQ(Editor().GetSelectedTextObject()->GetTextLength(), 1'000'000);
    EXPECT_THAT(Boxes(), testing::IsEmpty());
}

TEST_F(editing_test, APastedPictureHasTheSizeLimitOfAnImportedOne) {
    // A header of 16000 by 16000 pixels of 32 bits, which asks for a gigabyte before any row is read.
    std::string Header(40, '\0');
    // Only the first entry spells out its pair, which gives the list its type for the braced ones.
    // The last value fills two fields of 16 bits at once: one plane in the low half and 32 bits
    // per pixel in the high half. No pixel data follows the 40 bytes.
    for (const auto& [Offset, Value] : {std::pair(0, 40), {4, 16000}, {8, 16000}, {12, 1 | 32 << 16}})
        std::memcpy(Header.data() + Offset, &Value, sizeof Value);
    Desktop.SetClipboardBytes(win32::clipboard_format::Picture, Header);
    const int Children = Document().GetNumberOfChildren();
    Press("Ctrl+V");
    EXPECT_THAT(Boxes(), testing::ElementsAre("Paste Failure"));
    EXPECT_EQ(BoxText(), "The picture is too large.");
    Press("Enter");
    EXPECT_EQ(Document().GetNumberOfChildren(), Children);
    // The picture was turned away before the document's store took it, so id 0 is still free.
    EXPECT_FALSE(Document().GetBitmapManager()->GetManagedBitmap(0).IsSet());
}

TEST_F(editing_test, AClipboardOwnerThatDoesNotAnswerPastesNothingAndIsNamed) {
    Desktop.SilenceClipboardOwner(true);
    for (const bool InText : {false, true}) {
        if (InText)
            Press("T");
        for (const bool Picture : {false, true}) {
            if (Picture)
                Desktop.SetClipboardPicture({3, 2, win32::screen_pixels(6, 0x0000ff)});
            else
                Desktop.SetClipboardText("words");
            // Noted after T, so that the text object it adds does not count as a change made by
            // the paste.
            const std::string Before = DocumentBytes();
            Press("Ctrl+V");
            EXPECT_THAT(Boxes(), testing::ElementsAre("Paste Failure"));
            EXPECT_EQ(BoxText(), "The program that holds the clipboard did not answer.");
            Press("Enter");
            EXPECT_EQ(DocumentBytes(), Before);
        }
    }
}

TEST_F(editing_test, AnEffectGoesToTheOneOfItsKind) {
    const auto Shape = AddRectangle();
    const auto Solid = Shape->FindChildOfType<art_color_fill>();
    // The call returns the fill that the shape already had, not the new one passed in, so the
    // caller must go on with the result.
    EXPECT_TRUE(Editor().InsertObject(MakeOwned<art_color_fill>(agg::rgba(0, 0, 1)),
                                      {.ReuseExistingEffect = true}) == Solid);
    Editor().InsertObject(LoadObject("<art_gradient_fill/>"), {.ReuseExistingEffect = true});
    EXPECT_FALSE(Solid.IsSet());
    // A gradient takes the place of the solid fill, whose pointer is now unset. The shape keeps
    // two children, its outline and one fill.
    EXPECT_EQ(Shape->GetNumberOfChildren(), 2);

    Editor().CreateTextObject(false);
    const int Steps = Editor().GetUndoCount();
    // A paragraph text takes no fill. The refusal returns an empty pointer, shows a box and
    // records no undo step.
    EXPECT_FALSE(Editor().InsertObject(MakeOwned<art_color_fill>(agg::rgba(0, 0, 1))).IsSet());
    EXPECT_THAT(Boxes(), ElementsAre("Can't Add Fill"));
    EXPECT_EQ(Editor().GetUndoCount(), Steps);
}

TEST_F(editing_test, AnObjectWithoutSizeIsInsertedWithoutFitting) {
    const auto Dot = Editor().InsertObject(LoadObject(ObjectXML({0, 0, 0, 0}, StencilXML())));
    Tick();
    EXPECT_EQ(Dot->GetSize(), point2df(0, 0));
    // With a size of 0 there is no ratio to scale by. A division by it would give an infinite or
    // undefined number, which this would catch in the location.
    EXPECT_TRUE(Dot->GetLocation().IsFinite());
}

TEST_F(editing_test, AnObjectGoesWithItsLastOutline) {
    const auto Shape = AddRectangle();
    Editor().SetEditMode(edit_mode::Shape);
    Press("Delete");
    EXPECT_FALSE(Shape.IsSet());
    EXPECT_THAT(Boxes(), IsEmpty());
}

TEST_F(editing_test, APastedCanvasFrameMakesNoSecondFrame) {
    // Looks only at direct children of the document, so the outlines inside shapes are not
    // counted.
    const auto CountFrames = [&] {
        int Frames = 0;
        for (const art_object& Child : Document().GetChildrenIterator())
            Frames += Child.IsStencilObject();
        return Frames;
    };
    Editor().SelectArtObject(Editor().GetArtFile());
    ASSERT_TRUE(Editor().IsCanvasSelected() && Selected() != Editor().GetArtFile());
    const auto Frame = Selected();
    ASSERT_EQ(CountFrames(), 1);
    const std::string Before = DocumentBytes();
    Press("Ctrl+C");
    // The paste is tried with the canvas selected and with nothing selected, as the target is
    // chosen from the selection. In both cases it must leave neither a change nor an undo step.
    for (const bool CanvasSelected : {true, false}) {
        if (!CanvasSelected)
            SelectNothing();
        Press("Ctrl+V");
        EXPECT_EQ(CountFrames(), 1);
        EXPECT_EQ(DocumentBytes(), Before);
        EXPECT_EQ(Editor().GetUndoCount(), 0);
    }
    // The canvas is still entered at its own frame.
    Editor().SelectArtObject(Editor().GetArtFile());
    EXPECT_TRUE(Selected() == Frame);
}

} // namespace
