/*
 * Works the editor's tool column with simulated mouse and keys, and checks its layout, redraws,
 * tool tips and the lifetime of its controls. Two fixture checks do the measuring: one compares
 * the places of the rows, the other calls it after checking the title, then looks at the redraw
 * and takes a numbered picture. Tests bring up a panel mostly by adding something, which selects
 * it and so changes what the properties show. Fixed coordinates rest on the 800 by 600 window that
 * StartWith opens, with the column's panels from x 600 rightwards.
 */
#include "art_engine/effects/art_outline.h"
#include "art_engine/text/art_text_object.h"
#include "panel_test.h"
#include "zuvo_editor/editor/artwork.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/panels/art_toggle_show_tools.h"
#include "zuvo_editor/panels/property_content.h"
#include "zuvo_editor/widgets/art_pick_list.h"
#include "zuvo_editor/widgets/art_slider.h"
#include "zuvo_editor/widgets/art_tool_tip.h"
#include "zuvo_lib/files.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

class column_test : public panel_test {
protected:
    /// No control is cut off by the window or lies on another, and no panel is blurred between pixels.
    void ExpectTidyRows() {
        // std::remainder gives the signed distance to the nearest whole number, so 12.9999999
        // passes as 13, where a plain fraction of 0.9999999 would fail.
        for (const auto& Panel : FindAll<art_2nd_class_tool>())
            EXPECT_NEAR(std::remainder(GetBoundsOnTop(*Panel).Location.Y, 1), 0, 1e-6);
        // The panels' share of the column: the strip that hides it takes x 590 to 600 and is left
        // out.
        const rectanglef Room = {600, 0, 200, 600};
        for (const auto& Rows : FindAll<art_text_object>(&Column())) {
            std::vector<rectanglef> Taken;
            for (art_object& Child : Rows->GetChildrenIterator()) {
                // Layers and stencils are children as well, but they are not controls in a row, so
                // they may lie on others.
                if (Child.IsLayerObject() || Child.IsStencilObject())
                    continue;
                // Shrunk a little, so that neighbours which just share an edge do not count as
                // overlapping.
                const rectanglef Bounds = GetBoundsOnTop(Child).Grow(-0.25);
                EXPECT_TRUE(Room.Contains(Bounds.Location) && Room.Contains(Bounds.GetEnd()));
                for (const rectanglef& Other : Taken)
                    EXPECT_TRUE(Bounds.Intersect(Other).IsEmpty());
                // A child is compared with those before it only, which covers each pair once.
                Taken.push_back(Bounds);
            }
        }
    }

    void ExpectPanel(const std::string& Expected) {
        SCOPED_TRACE(Expected);
        // The pointer is parked over the canvas, left of the column, so that no control is hovered
        // while the panel is judged.
        MoveTo({300, 540});
        Wait(0.5);
        EXPECT_EQ(Title(), Expected);
        ExpectTidyRows();
        EXPECT_TRUE(WindowIsUpToDate(1));
        // The count is raised before use, so the first picture is number 11. GoogleTest builds a
        // new fixture for each test, and the numbers start again with it.
        Screenshot(tqv_string("column_") + ++Pictures);
    }

    int Pictures = 10;
};

TEST_F(column_test, StandsAtTheRightEdgeUntilItsStripOrTabHidesIt) {
    // The right edge is 590 + 210 = 800, the width of the window.
    const rectanglef Shown = {590, 0, 210, 600};
    EXPECT_EQ(Column().GetBoundsInParent(), Shown);
    EXPECT_THAT(Texts(),
                IsSupersetOf({"Add Objects and Effects", "Colors", "Properties (nothing selected)"}));

    // x 595 is on the strip. Hiding leaves just the strip's 10 pixels in the window, so the column
    // starts at 790 and the canvas grows to that width.
    Click({595, 300});
    EXPECT_EQ(Column().GetBoundsInParent().Location.X, 790);
    EXPECT_EQ(Editor().GetCanvasArea().Size.X, 790);
    EXPECT_TRUE(WindowIsUpToDate(1));
    Press("Tab");
    EXPECT_EQ(Column().GetBoundsInParent(), Shown);

    // Hidden again before the window grows: the strip must follow the new right edge, 900 - 10 =
    // 890, and take the new height.
    Press("Tab");
    Window->Resize(900, 650);
    Tick();
    EXPECT_EQ(GetBoundsOnTop(*FindAll<art_toggle_show_tools>().at(0)), rectanglef(890, 0, 10, 650));
    // Near the bottom of the taller window, which shows that the strip reacts over its new height
    // too. The column comes back at 900 - 210 = 690.
    Click({895, 640});
    EXPECT_EQ(Column().GetBoundsInParent(), rectanglef(690, 0, 210, 650));
}

TEST_F(column_test, EveryKindOfSelectionHasATidyPanel) {
    ExpectPanel("Properties (nothing selected)");
    Add(addition::Rectangle);
    ExpectPanel("Object Properties");

    const std::pair<addition, const char*> Panels[] = {
        {addition::Outline, "Outline Properties"},   {addition::Fill, "Fill Properties"},
        {addition::Gradient, "Gradient Properties"}, {addition::Blur, "Blur Properties"},
        {addition::Shadow, "Shadow Properties"},     {addition::ColorFilter, "Color Filter Properties"},
        {addition::Text, "Text Properties"},         {addition::SymmetricalShape, "Shape Properties"},
        {addition::ClipArt, "Object Properties"},
    };
    // Nothing is reset between the rounds, so each kind is added with the selection that the round
    // before has left.
    for (const auto& [Kind, Expected] : Panels) {
        Add(Kind);
        ExpectPanel(Expected);
    }
    Editor().InsertBitmap(MakeNoise(40, 30));
    ExpectPanel("Bitmap Properties");

    // Stencils have the most rows.
    Add(addition::Rectangle);
    Add(addition::Outline);
    Editor().SetSelectedStackMode(stack_mode::MinusStencil);
    ExpectPanel("Outline Properties");
    Add(addition::Text);
    Editor().SetSelectedStackMode(stack_mode::PlusStencil);
    ExpectPanel("Text Properties");

    Editor().AdvancedMode = false;
    // False drops the document without the question that New(true) raises over unsaved changes.
    Editor().New(false);
    ExpectPanel("Properties (nothing selected)");
}

TEST_F(column_test, AnIdleColumnAsksForNoRedrawShownOrHidden) {
    AddRectangle();
    for (const addition Kind :
         {addition::Outline, addition::Gradient, addition::ColorFilter, addition::Text}) {
        Add(Kind);
        MoveTo({300, 540});
        Editor().SetToolColumnHidden(true);
        // The colour changes while the column is hidden, so the redraws that follow from it must
        // come to an end as well.
        Editor().SetCurrentColor({0.2, 0.4, 0.6, 1});
        for (const bool Hidden : {true, false}) {
            Editor().SetToolColumnHidden(Hidden);
            // Longer than the glow that follows an addition, which is gone after about 7 seconds.
            // A shorter wait would count its redraws as those of an idle column.
            Wait(7.5);
            const auto Changes = Column().GetChangeCount();
            Tick(5);
            EXPECT_EQ(Column().GetChangeCount(), Changes) << Title();
        }
    }
}

TEST_F(column_test, ContentGoesWithItsObjectAndTakesItsListAlong) {
    AddRectangle();
    // This pointer does not keep the content alive: it reads as unset once the content is gone,
    // and the checks below rest on that.
    const auto Content = Control<property_content>(0);
    // Selecting what is selected already must keep the content, not build it anew.
    Editor().SelectArtObject(Selected());
    Tick();
    EXPECT_TRUE(Content.IsSet());

    // The open list belongs to a box of the content, so it has to vanish together with that box.
    OpenListAt(0, "50%");
    Editor().New(false);
    Tick(2);
    EXPECT_FALSE(Content.IsSet());
    EXPECT_EQ(Title(), "Properties (nothing selected)");
    EXPECT_TRUE(FindAll<art_pick_list>().empty());
    EXPECT_TRUE(Editor().HasKeyboardFocus());
}

TEST_F(column_test, TheEditorGetsTheKeysBackFromANameBoxThatIsGone) {
    Editor().UltraMode = true;
    AddRectangle();
    // The text is not committed, so the box still has the keyboard focus when it goes. Box 2 is
    // the name box, which ultra mode adds.
    TypeInto(Box(2), "Unfinished");
    // Called on the editor and not pressed as keys, since the keys would go to the focused box.
    Editor().Undo();
    Tick(2);
    EXPECT_TRUE(Editor().HasKeyboardFocus());
}

TEST_F(column_test, AddingMakesThePropertiesGlowForAWhile) {
    const auto Glow = Properties().FindChildOfType<art_outline>();
    Add(addition::Rectangle);
    // Counted from the addition, the glow is still absent at 0.8 seconds, half risen at 2, full at
    // 4 with an alpha of 0.5, half faded at 6 and gone at 7.1. The waits add up, so a change to
    // one moves all the later checks.
    Wait(0.8);
    EXPECT_FALSE(Glow->IsVisible());
    Wait(1.2);
    EXPECT_NEAR(Glow->GetColor().a, 0.25, 0.03);
    Wait(2);
    EXPECT_EQ(Glow->GetColor().a, 0.5);
    Screenshot("column_glowing");
    Wait(2);
    EXPECT_NEAR(Glow->GetColor().a, 0.25, 0.04);
    Wait(1.1);
    EXPECT_FALSE(Glow->IsVisible());
}

TEST_F(column_test, EveryControlButASliderHasAToolTipBesideTheColumn) {
    AddRectangle();
    for (const addition Kind : {addition::Outline, addition::Gradient, addition::Shadow,
                                addition::ColorFilter, addition::Text, addition::SymmetricalShape}) {
        Add(Kind);
        for (art_object& Child : Control<property_content>(0)->GetTextChild()->GetChildrenIterator()) {
            if (Child.IsLayerObject() || Child.IsStencilObject() || Child.IsTextObject() ||
                dynamic_cast<art_slider*>(&Child))
                continue;
            // The pointer leaves the control and the old tip is cleared, so that a tip found
            // afterwards can only come from the child visited next.
            MoveTo({700, 595});
            art_tool_tip::ClearActiveToolTip(Editor().GetGAL(), tool_tip_group::Hover);
            MoveTo(CentreOf(&Child));
            const auto Tip = art_tool_tip::GetActiveToolTip(Editor().GetGAL(), tool_tip_group::Hover);
            // ASSERT and not EXPECT, because the next line dereferences the tip.
            ASSERT_TRUE(Tip.IsSet()) << Title() << ": " << typeid(Child).name();
            // The panels begin at x 600, so a tip that ends there covers none of their controls.
            EXPECT_LE(GetBoundsOnTop(*Tip).GetEnd().X, 600);
        }
    }
    Wait(1.1);
    Screenshot("column_tool_tip");
}

TEST_F(column_test, InExpressModeOnlyTheTwoLargeButtonsAct) {
    // Kept to show at the end that advanced mode brings back the same buttons in the same order.
    const auto Grid = OfferedAdditions();
    Editor().AdvancedMode = false;
    Wait(0.4);
    EXPECT_THAT(OfferedAdditions(), ElementsAre(addition::LargePhoto, addition::LargeText));
    ExpectTidyRows();
    Screenshot("column_express");

    Add(addition::LargePhoto);
    // The photo button asks for a file first, so it is the dialog that is counted and not a new
    // object.
    EXPECT_EQ(Desktop.FileDialogs().size(), 1u);
    Add(addition::LargeText);
    EXPECT_TRUE(Editor().GetSelectedTextObject().IsSet());

    Editor().AdvancedMode = true;
    Wait(0.4);
    EXPECT_EQ(OfferedAdditions(), Grid);
}

TEST_F(column_test, AnIconsFileWithoutAPieceThatAPanelReadsLeavesThePieceBuiltIn) {
    // The piece is still found by its name but is empty. Removing child 0 until none is left
    // avoids stepping over children that move up.
    const auto Stripped = [](art_object& Piece) {
        while (Piece.GetNumberOfChildren() > 0)
            Piece.RemoveChild(Piece.GetChild(0));
    };
    // The piece is still there, but a search for its name finds nothing.
    const auto Renamed = [](art_object& Piece) { Piece.SetName("Something Else"); };
    const std::pair<const char*, std::function<void(art_object&)>> Damages[] = {
        {"2ndClassTitleBar", Stripped}, {"LineDashUI", Renamed},   {"LineDashUI", Stripped},
        {"LinePreview1", Renamed},      {"LinePreview2", Renamed}, {"LineLeftHandle", Renamed},
        {"LineRightHandle", Renamed},
    };
    for (const auto& [Name, Damage] : Damages) {
        SCOPED_TRACE(Name);
        // Each round damages a new copy of the built-in icons, so the damages do not add up.
        const auto Icons = LoadDocument(std::string(GetBuiltInIconsDocument().View()));
        Damage(*Icons->FindChildByName(Name, true));
        // The file has to be written before StartWith, which starts the editor that is to read it.
        WriteWholeFile("quorvel_icons.zuvo", tqv_string(SaveDocument(*Icons)));
        StartWith("");
        EXPECT_THAT(Texts(), IsSupersetOf({"Add Objects and Effects", "Colors"}));
        Add(addition::Rectangle);
        // The outline panel holds the dash strip, which is built from the line pieces damaged
        // here.
        Add(addition::Outline);
        ExpectPanel("Outline Properties");
    }
}

} // namespace
