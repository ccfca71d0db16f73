/*
 * Fills the layers panels and keeps them cheap to update. RefreshStackEditor adds only the first
 * panel; getting its parent makes a panel build its column, and the icon on the way to the
 * selection opens the next panel beside it, which does the same. Items lists the column from top
 * to bottom, while the children hold it in reverse. On each update the panel works out which part
 * of it is in sight, so that icons far outside can be passed over.
 */
#include "zuvo_editor/canvas_tools/art_stack_editor.h"

#include "art_engine/document/art_file.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/object/art_events.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "tqv_basics/number_text.h"
#include "zuvo_editor/canvas_tools/art_select_sub_object.h"
#include "zuvo_editor/canvas_tools/art_stack_divider.h"
#include "zuvo_editor/canvas_tools/tool_colors.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

// One row of the table in RebuildStack. Layers whose section is not Shown get no icon.
struct art_stack_editor::section {
    stack_mode Mode;
    const char* Label;
    const char* Title;
    const char* ToolTip;
    bool Shown;
};

namespace {

/// Between an icon and a header or the panel's lower edge, and between two panels.
constexpr double Spacing = 5;
/// Around a layer icon, as the icon itself says.
constexpr double IconMargin = 5;

stack_icon_metrics ReadMetrics(const system_abstraction_layer& Settings) {
    const auto Read = [&](const char* Name, double Default) {
        return Settings.EnvironmentVarExists(Name) ? StringToDouble(Settings.GetEnvironmentVar(Name))
                                                   : Default;
    };
    stack_icon_metrics Metrics;
    // Zero or less keeps the default, since GetFaceColor divides by this size. The other two
    // values are taken as they are; a negative padding makes the icons overlap.
    if (const double Size = Read("StackIconSize", 0); Size > 0)
        Metrics.StackIconSize = Size;
    Metrics.StackIconSkewAmount = Read("StackIconSkewAmount", Metrics.StackIconSkewAmount);
    Metrics.StackIconToIconYPadding = Read("StackIconToIconYPadding", Metrics.StackIconToIconYPadding);
    return Metrics;
}

ownership_pointer<art_stack_divider> MakeTitleHeader(bool Current, const agg::rgba& Color) {
    const tqv_string Title = Current ? "Current Layers" : "Parent Layers";
    const tqv_string ToolTip =
        "The " + Title + " show all the objects and\neffects inside the current " +
        (Current ? "selected object" : "object's parent") +
        ".\n\nTip: Object and Effects at the bottom of the\n    layer are drawn first\n\n"
        "Tip: Try dragging the layer icons up and down to\n"
        "    change their layer section and draw order\n\n"
        "Tip: Press Escape to select the Parent object\n";
    return MakeOwned<art_stack_divider>(Title.ToUpper(), agg::rgba(Color, 0.75), Title, ToolTip);
}

/// The objects whose panels lead from the document root to the selection's own, the root first.
std::vector<reference_pointer<art_object>> FindPanelPath(const zuvo_editor& Editor) {
    const reference_pointer<art_object> Root = Editor.GetArtFile();
    const auto Selected = Editor.GetSelectedArtObject();
    std::vector<reference_pointer<art_object>> Path;
    // A selection that can have children has a panel of its own; another one is listed in its
    // parent's. For a text without children in a group under the root, the walk collects the
    // group, and the root is added after it.
    if (Selected.IsSet())
        for (auto Object = Selected->CanHaveChildren() ? Selected : Selected->GetParent();
             Object.IsSet() && Object != Root; Object = Object->GetParent())
            Path.push_back(Object);
    Path.push_back(Root);
    std::ranges::reverse(Path);
    // A selection outside the document has no path but the root's panel.
    if (!Path.front()->GetParent().IsSet() && Path.front() != Root)
        return {Root};
    return Path;
}

} // namespace

void RefreshStackEditor(const reference_pointer<art_object>& ToolsLayer,
                        const reference_pointer<zuvo_editor>& Editor) {
    if (!Editor->AdvancedMode)
        return;
    // Each panel opens beside the one before it, so a deep selection shows only the panels nearest it, as
    // many as stand side by side in the layer: the others would be pushed over them and the canvas.
    const std::vector<reference_pointer<art_object>> Path = FindPanelPath(*Editor);
    const stack_icon_metrics Metrics = ReadMetrics(*Editor->GetGAL());
    // Has to agree with the width that AddIcon gives a panel. A size of 40 with a skew of 0.25
    // makes 1.25 * 40 + 10 = 60.
    const double Width =
        std::max(std::round((1 + Metrics.StackIconSkewAmount) * Metrics.StackIconSize + 2 * IconMargin), 0.0);
    const double Room = ToolsLayer->GetSize().X;
    // Counts the panels that fit beside the first. A Room of 400 and a Width of 60 give floor(340
    // / 65) = 5, so six panels show, and a path of nine starts at index 3. The lower bound of 0
    // keeps a negative number out of the unsigned cast and leaves one panel in a narrow layer.
    const auto SideBySide =
        static_cast<std::size_t>(std::max(0.0, std::floor((Room - Width) / (Width + Spacing))));
    const std::size_t First = Path.size() > SideBySide + 1 ? Path.size() - SideBySide - 1 : 0;
    ToolsLayer->EmplaceChild<art_stack_editor>(Path[First], Editor, point2df());
}

art_stack_editor::art_stack_editor(const reference_pointer<art_object>& Target,
                                   const reference_pointer<zuvo_editor>& Editor, point2df TopLeft)
    : art_edit_handle(Target, Editor, {}), Metrics(ReadMetrics(*Editor->GetGAL())) {
    // Puts the handle at the top left corner, so that the location is that corner. The column is
    // not built yet, because AddIcon needs the parent to add further panels to.
    SetHandle({});
    SetLocationSimple(TopLeft);
}

ownership_pointer<art_object> art_stack_editor::Clone() const {
    TQV_CHECK(false);
}

// The rebuild comes first because it gives the panel the size that has to fit into the parent.
void art_stack_editor::ParentChanged() {
    RebuildStack();
    KeepInsideParent();
}

bool art_stack_editor::ShowsCurrentLayers() const {
    const auto Selected = ZuvoEditor->GetSelectedArtObject();
    // Follows the same rule as the start of FindPanelPath, so that the last panel of the path is
    // the current one.
    return Selected.IsSet() && Target == (Selected->CanHaveChildren() ? Selected : Selected->GetParent());
}

void art_stack_editor::RebuildStack() {
    const bool Current = ShowsCurrentLayers();
    const agg::rgba Color = Current ? GetToolBlue(0.9) : GetToolGrey(0.9);
    // Whatever refers to the old children is dropped along with them. A FirstItemChild of -1
    // forces a new search even if the arrangement number happens to be equal.
    Items.Clear();
    HeaderPlaces.Clear();
    FirstItemChild = -1;
    AwakeIcons.Clear();
    Dividers.Clear();
    DeleteAllChildren();
    AddColorFill(agg::rgba(Color, 1).gradient({1, 1, 1, 1}, 7.0 / 8));
    AddOutline(2, Color);
    // AddStackItem grows the panel from its present size, so the column has to start at zero.
    SetSizeSimple({});
    SetShape(MakeOwned<art_rectangle_shape>(point2df(3, 3)));

    const bool HasOutline = Target->HasAdditiveStencil() && Target != ZuvoEditor->GetArtFile();
    const section Sections[] = {
        {stack_mode::Post, "EFFECTS", "Post-Effects",
         "The Post-Effects Layer-Section contains\neffects that are drawn last", HasOutline},
        {stack_mode::Normal, "INSIDE", "Inside",
         "The Inside Layer-Section contains\nall child objects that are drawn inside\nthe object's shape",
         !Target->IsParagraphText()},
        {stack_mode::PlusStencil, "SHAPE", "Shape",
         "The Shape Layer-Section defines the\nshape and boundaries of the object",
         HasOutline && !Target->IsParagraphText()},
    };
    // Owns the new items until the column is complete, while Items already refers to them in
    // reading order.
    item_list PendingItems;
    AddHeader(MakeTitleHeader(Current, Color), PendingItems);
    for (const section& Section : Sections)
        if (Section.Shown)
            AddSection(Section, Color, PendingItems);
    if (EndsWithIcon())
        SetSizeSimple(GetSize() + point2df(0, Spacing));

    // From the bottom up, so that each icon overlaps the one below it.
    while (!PendingItems.IsEmpty())
        AddChild(PendingItems.Pop());
    EmplaceChild<art_shadow>(5.0, point2df(5, 5), 0.0, agg::rgba(0, 0, 0, 0.333));
    GetOrAddDrawParentsCustomFill();
}

void art_stack_editor::AddSection(const section& Section, const agg::rgba& Color, item_list& PendingItems) {
    auto Header = MakeOwned<art_stack_divider>(Section.Label, Color, Section.Title, Section.ToolTip);
    Dividers[static_cast<int>(Section.Mode)] = Header;
    AddHeader(std::move(Header), PendingItems);
    // Runs backwards because the last child is drawn last and belongs at the top of the column.
    for (int Index = Target->GetNumberOfChildren() - 1; Index >= 0; --Index)
        if (art_object& Layer = *Target->GetChild(Index);
            GetSection(Layer) == Section.Mode && !Layer.GetMarkedForDeletion())
            AddIcon(Layer, PendingItems);
}

void art_stack_editor::AddHeader(ownership_pointer<art_stack_divider> Header, item_list& PendingItems) {
    const art_object& Added = *Header;
    // Taken before the header is added, when the count is still the index it is about to get.
    HeaderPlaces.Add(Items.GetNumberOfElements());
    AddStackItem(std::move(Header), EndsWithIcon() ? Spacing : 0, PendingItems);
    Added.GetFloatingAutoLayout()->SetHLayout(layout_mode::Stretch, 0, 0);
    Added.GetFloatingAutoLayout()->SetVLayout(layout_mode::FixedFitChildren, Added.GetLocation().Y, 0);
}

void art_stack_editor::AddIcon(art_object& Layer, item_list& PendingItems) {
    auto Icon = MakeOwned<art_select_sub_object>(ZuvoEditor, this, &Layer);
    const art_select_sub_object& Added = *Icon;
    // The first icon under a header keeps a fixed distance; only between two icons does the
    // padding apply, which can be negative.
    AddStackItem(std::move(Icon), EndsWithIcon() ? Metrics.StackIconToIconYPadding : Spacing, PendingItems);

    const point2df IconSize = Added.GetSize();
    Added.GetFloatingAutoLayout()->SetHLayout(layout_mode::Fraction, 0.5, IconSize.X);
    const double Width = std::round((1 + Metrics.StackIconSkewAmount) * IconSize.X + 2 * Added.GetMargin());
    SetSizeSimple(GetSize().Max({Width, 0}));

    if (Added.IsChecked() && Layer.CanHaveChildren()) {
        // The panel ends at the lower edge of the icon just added, so this is level with the
        // icon's top. At 60 wide and 120 high, with an icon of 40, the next panel opens 65 to the
        // right and 80 down.
        const point2df Beside = {GetSize().X + Spacing, GetSize().Y - IconSize.Y};
        GetParent()->EmplaceChild<art_stack_editor>(&Layer, ZuvoEditor, GetLocation() + Beside);
    }
}

void art_stack_editor::AddStackItem(ownership_pointer<art_object> Item, double Gap, item_list& PendingItems) {
    // With the panel 65 high, a Gap of -10 and a Height of 40, Top is 55, the item's middle lies
    // at 75 and the panel grows to 95.
    const double Top = GetSize().Y + Gap;
    const double Height = Item->GetSize().Y;
    Item->SetHandle({0.5, 0.5});
    Item->SetLocationSimple({GetSize().X / 2, Top + Height / 2});
    SetSizeSimple({GetSize().X, Top + Height});
    Items.Add(Item);
    PendingItems.Add(std::move(Item));
}

bool art_stack_editor::EndsWithIcon() const {
    return !Items.IsEmpty() && DynamicCast<art_select_sub_object>(Items.Peek()).IsSet();
}

std::optional<std::pair<double, double>> art_stack_editor::FindSightBand() const {
    const agg::trans_affine ToTop = GetObjectToTopTransform();
    // Only without turn, skew or flip does a range of heights in the editor match one in the
    // panel. The test on sy also keeps zero out of the divisions.
    if (ToTop.shx != 0 || ToTop.shy != 0 || !(ToTop.sy > 0))
        return {};
    const rectanglef Shown = ZuvoEditor->GetBox();
    // Undoes top = sy * y + ty. With sy 2, ty -100 and an editor from 0 to 600, the band is 50 to
    // 350.
    return std::pair((Shown.Location.Y - ToTop.ty) / ToTop.sy, (Shown.GetEnd().Y - ToTop.ty) / ToTop.sy);
}

bool art_stack_editor::IsSurelyOutOfSight(const art_object& Item) const {
    // Without a band nothing is known about sight, so the item counts as visible.
    if (!SightBand)
        return false;
    // Twice the item's height holds it wherever its handle lies and however its icon is skewed sideways.
    const double Reach = 2 * Item.GetSize().Y + 1;
    const double Y = Item.GetLocation().Y;
    // An item 40 high has a Reach of 81. For a band that starts at 50, it is out of sight at a Y
    // of -32 but not at -31.
    return Y + Reach < SightBand->first || Y - Reach > SightBand->second;
}

void art_stack_editor::KeepAwake(art_select_sub_object& Icon) {
    if (!AwakeIcons.Contains(&Icon))
        AwakeIcons.Add(&Icon);
}

int art_stack_editor::FindFirstItemChild() {
    const std::uint64_t Arrangement = GetChildren()->GetArrangement();
    if (FirstItemChild < 0 || Arrangement != ItemsArrangement) {
        FirstItemChild = GetChildIndex(Items[0]);
        ItemsArrangement = Arrangement;
    }
    // The items were added from the bottom up, one after the other.
    const int Last = Items.GetNumberOfElements() - 1;
    // Items[0] has the highest child index of the column and the last item the lowest: four items
    // at children 2 to 5 have Items[0] at 5. If either end is not where it should be, the -1 makes
    // FindRestingIcons let no icon rest.
    if (FirstItemChild < Last || GetChild(FirstItemChild) != Items[0] ||
        GetChild(FirstItemChild - Last) != Items[Last])
        return -1;
    return FirstItemChild;
}

/// The icons that would do nothing if they were updated, as places among the children: those at rest so far
/// out of sight that they need not look at themselves, while no layer can have left them. The items lie from
/// the top down, so that the icons out of sight above come first among them and last among the children.
std::vector<std::pair<int, int>> art_stack_editor::FindRestingIcons() {
    const std::uint64_t Layers =
        HasTarget() && Target->GetChildren().IsSet() ? Target->GetChildren()->GetArrangement() : 0;
    // Stores the new arrangement while comparing it with the old. After a change no icon rests for
    // one update, so that each can notice whether its layer has gone.
    const bool LayersStayed = std::exchange(LayersSeen, Layers) == Layers && HasTarget();
    AwakeIcons.RemoveIf([](const auto& Icon) { return !Icon.IsSet() || Icon->IsAtRest(); });
    if (!SightBand || !LayersStayed || Items.IsEmpty())
        return {};
    const int FirstChild = FindFirstItemChild();
    if (FirstChild < 0)
        return {};

    // Every icon has the same height; IsSurelyOutOfSight tells the same of each.
    const double IconHeight = Metrics.StackIconSize;
    // Has to match the reach in IsSurelyOutOfSight, or an icon could be passed over that would
    // still have to draw.
    const double Reach = 2 * IconHeight + 1;
    const auto Y = [&](int Place) { return Items[Place]->GetLocation().Y; };
    const int Count = Items.GetNumberOfElements();
    // Counts the leading items above the band in ever smaller steps, which relies on Y growing
    // with the place. For 10 items with 6 above, the steps 10, 5, 2 and 1 lead from 0 to 5 and
    // then to 6.
    int Above = 0;
    for (int Step = Count; Step > 0; Step /= 2)
        while (Above + Step <= Count && Y(Above + Step - 1) + Reach < SightBand->first)
            Above += Step;
    // Finds the first place below the band in the same way, so that the places from Above up to
    // Below stay awake.
    int Below = Above;
    for (int Step = Count; Step > 0; Step /= 2)
        while (Below + Step <= Count && Y(Below + Step - 1) - Reach <= SightBand->second)
            Below += Step;

    // Headers, and icons that are awake, break the runs.
    std::vector<int> Breaks(HeaderPlaces.begin(), HeaderPlaces.end());
    for (const auto& Icon : AwakeIcons)
        if (const int Child = GetChildIndex(Icon); Child >= 0)
            Breaks.push_back(FirstChild - Child);
    std::ranges::sort(Breaks);
    std::vector<std::pair<int, int>> Runs;
    // Splits the places From up to, but not including, To at the sorted breaks. From 0 to 6 with
    // breaks at 0 and 3, the runs are 1 to 3 and 4 to 6, each without its end.
    const auto AddRuns = [&](int From, int To) {
        for (const int Break : Breaks) {
            if (Break < From || Break >= To)
                continue;
            if (Break > From)
                Runs.emplace_back(From, Break);
            From = Break + 1;
        }
        if (To > From)
            Runs.emplace_back(From, To);
    };
    AddRuns(0, Above);
    AddRuns(Below, Count);
    std::vector<std::pair<int, int>> Resting;
    // Places count down the column and children count up it, so the runs are turned round and come
    // out in rising order. With FirstChild 20, the run 4 to 6 becomes the children 15 to 17, again
    // without the end.
    for (auto Run = Runs.rbegin(); Run != Runs.rend(); ++Run)
        Resting.emplace_back(FirstChild - Run->second + 1, FirstChild - Run->first + 1);
    return Resting;
}

void art_stack_editor::Update() {
    // Thousands of layers make as many icons, and only those in sight have anything to show.
    SightBand = FindSightBand();
    RestingIcons = FindRestingIcons();
    art_edit_handle::Update();
    // Both results hold only for the positions they were computed from, so they are dropped once
    // the items have been updated.
    SightBand.reset();
    RestingIcons.clear();
    if (PointerLocation && GetSize().Y > GetParent()->GetSize().Y)
        AutoScroll(PointerLocation->Y);
}

void art_stack_editor::AutoScroll(double PointerY) {
    constexpr double Band = 100;
    constexpr double SpeedPerUnit = 4;
    const double Room = GetParent()->GetSize().Y;
    // Positive near the lower edge, negative near the upper one and zero between. In a Room of
    // 600, a pointer at 550 gives 50 and moves the panel up; one at 30 gives -70 and moves it
    // down.
    const double Depth = PointerY > Room - Band ? PointerY - (Room - Band) : MinVal(PointerY - Band, 0.0);
    const double Top = GetLocation().Y - SpeedPerUnit * ZuvoEditor->GetGAL()->FrameTime * Depth;
    // Keeps the panel's ends from coming inside the parent's. The bounds are in order because
    // Update calls this only for a panel taller than its parent.
    SetLocationSimple({GetLocation().X, Clamp(Top, Room - GetSize().Y, 0.0)});
}

reference_pointer<art_object>
art_stack_editor::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    // Kept between events, so that Update goes on scrolling while the pointer rests near an edge,
    // and cleared when it leaves, which stops the scrolling.
    if (Event->IsMoveEvent())
        PointerLocation = Event->IsPointerOver() ? std::optional(Event->Location) : std::nullopt;
    return art_edit_handle::HandlePointerEvent(Event);
}
