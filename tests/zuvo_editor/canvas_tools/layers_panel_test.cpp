/*
 * Drives the panels of layer icons with a simulated mouse and keyboard, then checks the document,
 * the undo count and the window's pixels. The fixture turns what is on screen back into data that
 * a test can compare: Panels reads the panels as text, IconOf finds where a layer's icon lies, and
 * DragBelow starts a drag that the test must end with ButtonUp. Tests change layers through the
 * editor or directly, and where pixels matter WindowIsUpToDate holds the window against a full
 * redraw.
 */
#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/object/art_draw_parents_custom_fill.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/canvas_tools/art_select_sub_object.h"
#include "zuvo_editor/canvas_tools/art_stack_divider.h"
#include "zuvo_editor/canvas_tools/art_stack_editor.h"
#include "zuvo_editor/canvas_tools/canvas_test.h"

namespace {

/// A layer that counts how often it is drawn.
class counted_layer : public art_object {
public:
    using art_object::art_object;
    int Drawn = 0;

    // A call counts whoever asks for the drawing, the canvas or a panel's miniature. The base
    // class still draws, so the window has a real picture to compare.
    void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                     const agg::trans_affine& Transform) override {
        ++Drawn;
        art_object::DrawContent(Bitmap, Transform);
    }
};

class layers_panel_test : public canvas_test {
protected:
    /// Each panel as its headers and the kinds of its layers, from top to bottom.
    std::vector<std::string> Panels() const {
        std::vector<std::string> All;
        for (const auto& Panel : FindAll<art_stack_editor>()) {
            tqv_string Text;
            for (const auto& Item : Panel->GetItems()) {
                // An item that is no icon has to be a divider, whose label is the header;
                // CheckedCast holds the panel to that.
                const auto Icon = DynamicCast<art_select_sub_object>(Item);
                Text += Icon.IsSet() ? Icon->GetObject()->GetDisplayName()
                                     : CheckedCast<art_stack_divider>(Item)->Label;
                Text += "/";
            }
            All.emplace_back(Text.View());
        }
        return All;
    }

    // Looks through the icons of all panels and takes the first that stands for this very layer.
    // It throws when there is none, since a made-up place would send the click or drag somewhere
    // else; the exception fails the test.
    point2df IconOf(const reference_pointer<art_object>& Layer) const {
        for (const auto& Icon : FindAll<art_select_sub_object>())
            if (Icon->GetObject() == Layer)
                return CentreOf(Icon);
        throw std::runtime_error("The layer has no icon.");
    }

    /// Opens that many overlapping squares, and selects the document, whose panel shows them all.
    void OpenRowOfSquares(int Count) {
        std::string Objects;
        // Each square is 20 wide and starts 2 to the right of the one before, so neighbours
        // overlap by 18.
        for (int Index = 0; Index < Count; ++Index)
            Objects += ObjectXML({Index * 2.0, 10, 20, 20}, StencilXML() + FillXML("ff0000ff"));
        Open(DocumentXML(Objects));
        Select(&Document());
    }

    /// Drags a layer's icon to just below the middle of another's; the button stays down.
    void DragBelow(const reference_pointer<art_object>& Layer, const reference_pointer<art_object>& Other) {
        // Both places are read before the button goes down. BeginDrag takes an offset and not a
        // target, hence the difference of the centres, plus 6 downward to reach the lower half of
        // the other icon.
        BeginDrag(IconOf(Layer), IconOf(Other) - IconOf(Layer) + point2df(0, 6));
    }
};

TEST_F(layers_panel_test, PanelsLeadFromTheRootToTheSelection) {
    const auto Shape = AddRectangle();
    for (const char* Effect : {"<art_gradient_fill/>", "<art_outline/>", "<art_hsbc_filter/>", "<art_blur/>"})
        Shape->AddChild(LoadObject(Effect));
    const auto Shadow = Shape->EmplaceChild<art_shadow>(3.0, point2df(4, 4), 0.0, agg::rgba(0, 0, 0, 0.5));
    Select(Shape);
    Screenshot("layers_kinds");
    Click(IconOf(Shadow));
    EXPECT_EQ(Selected(), Shadow);
    // The first panel lists the document's children, the second those of the rectangle, as the
    // selected shadow is one of them. The expression leaves gaps for the other effects loaded
    // above.
    EXPECT_THAT(Panels(),
                testing::ElementsAre("PARENT LAYERS/INSIDE/Object/Solid Color/",
                                     testing::MatchesRegex("CURRENT LAYERS/EFFECTS/Shadow/.*INSIDE/.*"
                                                           "Gradient/Solid Color/SHAPE/Rectangle/")));
    MoveTo(IconOf(Shape));
    Wait(2);
    // Object stands above Solid Color in its panel and yet is 2 of 2, so the tip counts from the
    // bottom.
    EXPECT_TRUE(Shows("Stack Location: Inside 2/2"));
    EXPECT_TRUE(WindowIsUpToDate());
    Screenshot("layers_tip");
}

TEST_F(layers_panel_test, ADeepSelectionShowsThePanelsNearestItSideBySide) {
    reference_pointer<art_object> Inner = AddRectangle({20, 20, 300, 300});
    // Each pass nests an object in the last one and goes on from the new one, so the loop stops
    // one level short of MaxObjectDepth.
    while (GetDepthInDocument(*Inner) < MaxObjectDepth - 1)
        Inner = Inner->AddChild(LoadObject(ObjectXML({0, 0, 300, 300}, StencilXML("<art_ellipse/>"))));
    Select(Inner);
    Screenshot("layers_deep");
    // None is pushed over another, or out of the tools' space, and the last is the selection's.
    std::vector<rectanglef> Places;
    for (const auto& Panel : FindAll<art_stack_editor>())
        Places.push_back(Panel->GetBoundsInParent());
    // With a single panel the overlap check below would pass without comparing anything.
    ASSERT_GT(Places.size(), 2U);
    const rectanglef Room = {{}, Tools().GetSize()};
    int Outside = 0;
    int Overlaps = 0;
    for (std::size_t Index = 0; Index < Places.size(); ++Index) {
        // A panel that sticks out differs from its intersection with the room, which adds 1.
        // Pairing it with earlier panels alone compares each pair once and no panel with itself.
        Outside += Places[Index].Intersect(Room) != Places[Index];
        for (std::size_t Other = 0; Other < Index; ++Other)
            Overlaps += Places[Index].Overlaps(Places[Other]);
    }
    EXPECT_EQ(Outside, 0);
    EXPECT_EQ(Overlaps, 0);
    EXPECT_THAT(Panels().back(), testing::StartsWith("CURRENT LAYERS/"));
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(layers_panel_test, AnIconsTipTellsWhereItsLayerMayGo) {
    const auto Shape = AddRectangle();
    const auto Outer = Shape->EmplaceChild<art_shadow>(3.0, point2df(4, 4), 0.0, agg::rgba(0, 0, 0, 0.5));
    const auto Inner = Shape->EmplaceChild<art_shadow>(3.0, point2df(4, 4), 0.0, agg::rgba(0, 0, 0, 0.5));
    // The normal stack mode makes this shadow an inner one, so its tip offers the way back to an
    // outer shadow.
    Inner->ChangeStackMode(stack_mode::Normal);
    Select(Shape);
    const std::pair<reference_pointer<art_object>, const char*> Cases[] = {
        {Outer, "Tip: To change to an Inner-Shadow, drag this icon down"},
        {Inner, "Tip: To change to an Outer-Shadow, drag this icon up to"},
        {Shape->GetChild(0), "Click to round the corners of this rectangle"},
    };
    for (const auto& [Layer, Tip] : Cases) {
        // Going back to the canvas first makes the pointer enter each icon anew.
        MoveTo(OnCanvas({10, 10}));
        MoveTo(IconOf(Layer));
        Wait(2);
        EXPECT_TRUE(Shows(Tip)) << Tip;
    }

    // A text is named by its first 30 characters, on one line.
    Select(&Document());
    Editor().CreateTextObject(false);
    Type("Line one\nLine two runs on for a while now");
    const auto Text = Selected();
    MoveTo(IconOf(Text));
    Wait(2);
    // The line break counts as one character and shows as a space: "Line one " is 9, "Line two "
    // brings it to 18 and "runs on for " to 30, so the dots follow that last space.
    EXPECT_TRUE(Shows("Paragraph Text: Line one Line two runs on for ..."));
}

TEST_F(layers_panel_test, DraggingAnIconReordersInOneStep) {
    const auto Bottom = AddRectangle({20, 20, 100, 100}, "ff0000ff");
    const auto Middle = AddRectangle({60, 60, 100, 100}, "00c000ff");
    const auto Top = AddRectangle({100, 100, 100, 100}, "ffc000ff");
    // A higher child index means a higher place in the stack, the reverse of the order down the
    // panel.
    const auto Index = [&](const auto& Layer) { return Document().GetChildIndex(Layer); };

    ExpectOneStep([&] {
        // This pixel lies beside and below the icon's centre, where the mark for the drop appears.
        // Its plain colour must be read before the drag begins.
        const point2d Line = (IconOf(Middle) + point2df(-22, 19)).ToInt();
        const agg::rgba8 Plain = WindowPicture()->GetPixel(Line.X, Line.Y);
        DragBelow(Top, Middle);
        EXPECT_LT(WindowPicture()->GetPixel(Line.X, Line.Y).r, Plain.r / 2);
        Screenshot("layers_drag");
        ButtonUp();
    });
    EXPECT_TRUE(Index(Bottom) < Index(Top) && Index(Top) < Index(Middle));
    EXPECT_EQ(Count<art_stack_editor>(), 2);

    // Bottom already lies directly below Top, so this drop changes nothing and must not leave an
    // undo step, though it still selects the dragged layer.
    const int Steps = Editor().GetUndoCount();
    DragBelow(Bottom, Top);
    ButtonUp();
    EXPECT_EQ(Editor().GetUndoCount(), Steps);
    EXPECT_EQ(Selected(), Bottom);

    // Going up 90 carries the icon past both Top and Middle.
    ExpectOneStep([&] { Drag(IconOf(Bottom), {0, -90}); });
    EXPECT_GT(Index(Bottom), Index(Middle));
}

TEST_F(layers_panel_test, ALayerTakesTheStackModeOfItsNewSection) {
    const auto Shape = AddRectangle();
    const auto Stencil = Shape->GetChild(0);
    const auto Fill = Shape->GetChild(1);
    const auto Shadow = Shape->EmplaceChild<art_shadow>(3.0, point2df(4, 4), 0.0, agg::rgba(0, 0, 0, 0.5));
    const auto Inner =
        Shape->AddChild(LoadObject(ObjectXML({60, 20, 80, 60}, StencilXML() + FillXML("000000ff"))));
    Select(Shape);

    ExpectOneStep([&] {
        // Inner lies in the section of normal layers, so the shadow dropped below it stops being
        // an outer one and moves above the fill.
        DragBelow(Shadow, Inner);
        ButtonUp();
    });
    EXPECT_EQ(Shadow->GetStackMode(), stack_mode::Normal);
    EXPECT_GT(Shape->GetChildIndex(Shadow), Shape->GetChildIndex(Fill));

    ExpectOneStep([&] {
        DragBelow(Inner, Stencil);
        ButtonUp();
    });
    EXPECT_EQ(Inner->GetStackMode(), stack_mode::PlusStencil);
    // The stencil covers 100 by 50 and Inner, now part of the outline, reaches from (60, 20) to
    // (140, 80); together they stretch the shape to 140 by 80.
    EXPECT_THAT(Shape->GetSize(), IsAt(140, 80));
}

TEST_F(layers_panel_test, TheGlyphsOfArtisticTextStayItsStencil) {
    const auto Text = Editor().CreateTextObject(true);
    Text->SetText("Hi");
    const auto Glyphs = Text->FindChildOfType<art_draw_parents_custom_fill>();
    const auto Fill = Text->FindChildOfType<art_color_fill>();
    Select(Text);
    Tick();

    // Neither the drop into the fill's section nor the explicit request for another mode may turn
    // the glyphs into anything but a plus stencil.
    DragBelow(Glyphs, Fill);
    ButtonUp();
    Select(Glyphs);
    Editor().SetSelectedStackMode(stack_mode::MinusStencil);
    EXPECT_EQ(Glyphs->GetStackMode(), stack_mode::PlusStencil);
    const auto Reloaded = LoadDocument(DocumentBytes());
    EXPECT_TRUE(PicturesMatch(Render(Document()), Render(*Reloaded)));
}

TEST_F(layers_panel_test, MiniaturesFollowTheirLayers) {
    const auto Shape = AddRectangle();
    Drag(CentreOf(Shape), {120, 100});
    EXPECT_TRUE(WindowIsUpToDate());
    // The colour goes to the selected rectangle, so both its place on the canvas and its miniature
    // have to be redrawn.
    Editor().SetCurrentColor({0, 1, 0, 1});
    Tick();
    EXPECT_TRUE(WindowIsUpToDate());
}

// A layer can take far longer to draw than the panel to rebuild, as a text of millions of glyphs does: a
// panel made anew shows an unchanged layer as it was drawn before, and draws it again once it changes.
TEST_F(layers_panel_test, ARebuiltPanelDrawsOnlyTheLayersThatChanged) {
    auto Owned = MakeOwned<counted_layer>(point2df(60, 60), point2df(80, 50));
    // The reference is taken before the move below empties Owned; the document then keeps the
    // layer alive.
    counted_layer& Layer = *Owned;
    Layer.AddColorFill(agg::rgba(0, 0, 1, 1));
    Layer.EmplaceChild<art_draw_parents_custom_fill>();
    Document().AddChild(std::move(Owned));
    Select(&Document());
    Tick(2);
    const int Drawn = Layer.Drawn;
    // Without a first drawing, the equal counts further down would prove nothing.
    ASSERT_GT(Drawn, 0);

    Editor().ToolsNeedRebuild = true;
    Tick(2);
    EXPECT_EQ(Layer.Drawn, Drawn);
    EXPECT_TRUE(WindowIsUpToDate());

    // Both rebuilds are asked for in the same way, so the changed fill alone accounts for the new
    // drawing.
    Layer.FindChildOfType<art_color_fill>()->SetColor(agg::rgba(0, 1, 0, 1));
    Editor().ToolsNeedRebuild = true;
    Tick(2);
    EXPECT_GT(Layer.Drawn, Drawn);
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(layers_panel_test, AnEmptiedTextLeavesNoIcon) {
    const auto Shape = AddRectangle();
    Select(&Document());
    Editor().CreateTextObject(false);
    Press("Backspace");
    Click(IconOf(Shape));
    EXPECT_EQ(Panels()[0], "PARENT LAYERS/INSIDE/Object/Solid Color/");
}

TEST_F(layers_panel_test, ATallPanelScrollsTowardThePointer) {
    OpenRowOfSquares(27);
    const auto Panel = FindAll<art_stack_editor>()[0];
    const double Room = Tools().GetSize().Y;

    // The x of 25 lies over the panel, and 40 above the lower edge is near enough to it to start
    // the scrolling.
    MoveTo(ObjectToTop(Tools(), {25, Room - 40}));
    Wait(1.5);
    // The scrolling ends exactly where the panel's lower edge meets that of the tools, leaving no
    // gap.
    EXPECT_EQ(Panel->GetBoundsInParent().GetEnd().Y, Room);
    Screenshot("layers_scrolled");
    MoveTo(ObjectToTop(Tools(), {25, 20}));
    Wait(1.5);
    EXPECT_EQ(Panel->GetLocation().Y, 0);
}

// Icons far out of sight are not even visited while nothing can have changed them; a layer that goes still
// takes its icon with it.
TEST_F(layers_panel_test, AnIconFarOutOfSightGoesWithItsLayer) {
    OpenRowOfSquares(100);
    const auto Panel = FindAll<art_stack_editor>()[0];
    const int Items = Panel->GetItems().GetNumberOfElements();
    const auto Lowest = CheckedCast<art_select_sub_object>(Panel->GetItems()[Items - 1]);
    // Makes sure that the icon really is out of sight, more than two window heights down.
    ASSERT_GT(GetBoundsOnTop(*Lowest).Location.Y, 2 * Root().GetSize().Y);

    Lowest->GetObject()->MarkForDeletion();
    Tick(2);
    ASSERT_EQ(Count<art_stack_editor>(), 1);
    // The panel is looked up again, as a rebuild may have replaced it. The headers stay, so the
    // count drops by the one icon.
    EXPECT_EQ(FindAll<art_stack_editor>()[0]->GetItems().GetNumberOfElements(), Items - 1);
    EXPECT_TRUE(WindowIsUpToDate());
}

TEST_F(layers_panel_test, TheIconSizeIsASettingThatMustBePositive) {
    // An icon of 48 gives a panel of 70, which is 22 more; the refused settings all give the same
    // 54. The case "nan" matters because a test for zero or less would let it through.
    const std::pair<std::string, double> Cases[] = {{"48", 70}, {"abc", 54}, {"-3", 54}, {"nan", 54}};
    for (const auto& [Setting, Width] : Cases) {
        // The setting has to be in place before Start, so each case starts the editor again and
        // adds its own rectangle.
        Browser.Attributes = {{"StackIconSize", Setting}};
        Start();
        AddRectangle();
        EXPECT_EQ(FindAll<art_stack_editor>()[0]->GetSize().X, Width) << Setting;
    }
}

} // namespace
