/*
 * Turns the steps of the panel tests into clicks and keys on a running editor. Controls are looked
 * up in the window at each call, since a change of selection can replace them. Add and TypeInto
 * end with a Tick, so that the panels have caught up before a test looks at them.
 */
#include "panel_test.h"

#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/widgets/art_pick_list.h"
#include "zuvo_editor/widgets/art_text_box_pick_list.h"

#include <algorithm>

void panel_test::StartWith(const std::string& CommandLine) {
    Start(CommandLine, {800, 600});
    // The add panel fades in.
    Wait(0.5);
}

std::vector<addition> panel_test::OfferedAdditions() const {
    std::vector<addition> Kinds;
    for (const auto& Button : FindAll<art_add_shape>())
        Kinds.push_back(Button->GetKind());
    return Kinds;
}

void panel_test::Add(addition Kind) {
    const auto Kinds = OfferedAdditions();
    // The kinds are listed in the order of the buttons, so a position in one is an index into the
    // other. A kind that is not offered gives the index past the end, where at() finds nothing.
    Click(CentreOf(FindAll<art_add_shape>().at(std::ranges::find(Kinds, Kind) - Kinds.begin())));
    Tick();
}

void panel_test::AddWithShift(addition Kind) {
    Hold("Shift");
    Add(Kind);
    Release("Shift");
}

void panel_test::TypeInto(const reference_pointer<art_text_box>& TextBox, const std::string& Text) {
    Click(CentreOf(TextBox));
    // Home and Shift+End select the old text, so that typing replaces it.
    Press("Home");
    Press("Shift+End");
    Type(Text);
    Tick();
}

point2df panel_test::OpenListAt(std::size_t Index, const tqv_string& Preset) {
    const auto Owner = Control<art_text_box_pick_list>(Index);
    Click(CentreOf(Owner->FindChildOfType<art_button>()));
    const auto List = FindAll<art_pick_list>().at(0);
    const int Row = static_cast<int>(std::ranges::find(Owner->Presets, Preset) - Owner->Presets.begin());
    // Scrolls in proportion to the row's place, to bring it into view: row 5 of 10 scrolls half of
    // the limit.
    List->ScrollTo(List->GetScrollLimit() * Row / Owner->Presets.GetNumberOfElements());
    Tick();
    return ObjectToTop(*List, List->GetRowRect(Row).GetCenter());
}

point2df panel_test::PointOf(const reference_pointer<art_object>& Object, point2df Fraction) {
    return ObjectToTop(*Object, Object->GetSize() * Fraction);
}

agg::rgba8 panel_test::PixelUnder(const reference_pointer<art_object>& Object) const {
    const point2d Point = TopToObject(Document(), CentreOf(Object)).ToInt();
    // Rendered from the document alone, so nothing that the window draws on top can change the
    // colour.
    return Editor().RenderDocument()->GetPixel(Point.X, Point.Y);
}

void panel_test::Save() {
    Editor().SaveToDisk("saved", false);
    Tick();
    Press("Enter");
    // A failed ASSERT leaves this function only; the calling test goes on.
    ASSERT_TRUE(Boxes().empty());
    ASSERT_FALSE(Editor().HasUnsavedChanges());
}
