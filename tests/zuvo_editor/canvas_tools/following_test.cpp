#include "art_engine/shapes/art_custom_shape.h"
#include "zuvo_editor/canvas_tools/art_select_sub_object.h"
#include "zuvo_editor/canvas_tools/art_stack_divider.h"
#include "zuvo_editor/canvas_tools/art_stack_editor.h"
#include "zuvo_editor/canvas_tools/art_vertex_handle.h"
#include "zuvo_editor/canvas_tools/canvas_test.h"
#include "zuvo_editor/panels/art_add_shape.h"
#include "zuvo_editor/panels/art_object_props_tool.h"
#include "zuvo_editor/widgets/art_text_box.h"

#include <sstream>

namespace {

/// The tools hold on to what they worked out for the document at rest. Whatever the user changes must show in
/// the tick of the change, as a fresh build of the tools would show it.
class following_test : public canvas_test {
protected:
    /// Every handle and panel, where it stands, and what the panels list, from top to bottom.
    std::string DescribeTools() const {
        std::ostringstream Text;
        for (const auto& Tool : FindAll<art_edit_handle>(&Tools())) {
            const rectanglef Box = GetBoundsOnTop(*Tool);
            Text << typeid(*Tool).name() << " at " << Box.Location.X << "," << Box.Location.Y << " "
                 << Box.Size.X << "x" << Box.Size.Y << "\n";
            if (const auto Panel = DynamicCast<art_stack_editor>(Tool); Panel.IsSet())
                for (const auto& Item : Panel->GetItems()) {
                    const auto Icon = DynamicCast<art_select_sub_object>(Item);
                    Text << "  "
                         << (Icon.IsSet() ? Icon->GetObject()->GetDisplayName()
                                          : CheckedCast<art_stack_divider>(Item)->Label)
                                .View()
                         << (Icon.IsSet() && Icon->IsChecked() ? " (checked)" : "") << "\n";
                }
        }
        return Text.str();
    }

    /// The tools as the tick of a change left them, against those that a rebuild makes for the same document.
    void ExpectToolsAsIfBuiltAnew(const std::string& Change) {
        const std::string Shown = DescribeTools();
        EXPECT_TRUE(WindowIsUpToDate()) << Change;
        Editor().RebuildTools();
        Tick();
        EXPECT_EQ(Shown, DescribeTools()) << Change;
    }

    void Rename(const std::string& Name) {
        const auto Properties = FindAll<art_object_props_tool>().at(0);
        // The name comes after the opacity and the lock mode.
        Click(CentreOf(FindAll<art_text_box>(&*Properties).at(2)));
        Press("Home");
        Press("Shift+End");
        Type(Name + "\n");
    }

    void Add(addition Kind) {
        for (const auto& Button : FindAll<art_add_shape>())
            if (Button->GetKind() == Kind)
                return Click(CentreOf(Button));
        FAIL() << "The add panel offers no such object.";
    }
};

TEST_F(following_test, HandlesAndLayersFollowEachChangeInItsTick) {
    Editor().UltraMode = true;
    std::string Objects;
    for (const rectanglef Box :
         {rectanglef(20, 20, 80, 60), rectanglef(70, 50, 100, 70), rectanglef(150, 30, 60, 90)})
        Objects += ObjectXML(Box, StencilXML() + FillXML("ff0000ff"));
    Open(DocumentXML(Objects, {320, 240}));
    Select(Document().GetChild(2));
    const std::string AtRest = DescribeTools();

    const std::pair<const char*, std::function<void()>> Changes[] = {
        {"another selected", [&] { Press("/"); }},
        {"moved down in the draw order", [&] { Press("PageDown"); }},
        {"moved to the top", [&] { Press("End"); }},
        {"renamed", [&] { Rename("Frame"); }},
        {"added", [&] { Add(addition::Ellipse); }},
        {"deleted", [&] { Press("Delete"); }},
        {"the canvas selected", [&] { Press("Escape"); }},
        {"added to the canvas", [&] { Add(addition::Rectangle); }},
    };
    for (const auto& [Change, Make] : Changes) {
        Make();
        ExpectToolsAsIfBuiltAnew(Change);
    }
    EXPECT_NE(DescribeTools(), AtRest);
}

// The frame of the selection's parent lies where nothing else is drawn: a stale one would stay there.
TEST_F(following_test, TheParentsFrameFollowsItsOutlineAndItsPlaceInTheirTick) {
    array<art_path_point> Corners;
    for (const point2df Corner : {point2df(0, 0), point2df(1, 0), point2df(1, 1), point2df(0, 1)})
        Corners.Add(MakeCornerPoint(Corner));
    const auto Shape = AddRectangle({60, 60, 140, 100});
    Shape->SetShape(MakeOwned<art_custom_shape>(Corners));
    Tick();
    // In Shape mode the outline is selected, and its owner's frame shows without the marching ants.
    ChooseMode(edit_mode::Shape);
    Wait(0.5);
    // What lies on a level line through the point is what lies ten pixels above it.
    const auto ExpectNoFrameAt = [&](point2df WindowPoint, const char* Change) {
        const point2d Where = WindowPoint.ToInt();
        const auto Shown = WindowPicture();
        for (int Y = Where.Y - 1; Y <= Where.Y + 1; ++Y)
            EXPECT_EQ(Shown->GetPixel(Where.X, Y), Shown->GetPixel(Where.X, Where.Y - 10))
                << Change << " " << Y;
        EXPECT_TRUE(WindowIsUpToDate()) << Change;
    };

    // The top right corner moves inward, and the owner's box stays where it was.
    const point2df Place = Shape->GetLocation();
    Drag(PlaceOf<art_vertex_handle>(1), {-30, 0});
    Screenshot("following_outline");
    EXPECT_EQ(Shape->GetLocation(), Place);
    ExpectNoFrameAt(OnCanvas({190, 60}), "outline changed");

    // The owner moves on the screen, and nothing in the document changes.
    const point2df Edge = OnCanvas({120, 60});
    Editor().SetZoom(2.5);
    Tick();
    Screenshot("following_zoomed");
    ExpectNoFrameAt(Edge, "zoomed");
}

} // namespace
