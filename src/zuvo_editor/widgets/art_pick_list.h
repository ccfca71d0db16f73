#pragma once

#include "art_engine/object/art_object.h"

class art_pick_list_slider;

/// A list of rows to click on. It is as large as its rows, up to a height beyond which it scrolls, and it
/// moves inside the parent that it is added to.
class art_pick_list : public art_object {
public:
    /// Each row shows a name and stands for a value.
    art_pick_list(point2df Location, const array<tqv_string>& Names, const array<tqv_string>& Values,
                  const agg::rgba& HighlightColor, double MaxHeight, double MinWidth, point2df Handle);

    tqv_string GetValue(int Index) const { return Values[Index]; }
    /// In the list's space.
    rectanglef GetRowRect(int Index) const;

    // The offset of the rows runs from 0, at the top, down to the limit.
    double GetScrollLimit() const;
    double GetScrollOffset() const;
    double GetVisibleFraction() const;
    void ScrollTo(double Offset);

    void ParentChanged() override { KeepInsideParent(); }
    void Update() override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;

protected:
    /// The index is -1 for a release without a press. This default names the value in a message box.
    virtual void OnItemClicked(int Index);
    virtual void OnItemHovered(const reference_pointer<art_object>& /*RowBox*/, int /*Index*/) {}
    virtual void OnNoItemHovered() {}

private:
    static constexpr int NoRow = -1;

    reference_pointer<art_object> AddRowBox();
    void AddRows(const array<tqv_string>& Names);
    void AddSlider(double Height);
    int GetRowAtPointer() const;
    void UpdateHover(bool Force);
    void UpdateRowBoxes();
    void PlaceRowBox(art_object& Box, int Index) const;
    double GetEdgeScrollSpeed() const;
    void HandleButton(const art_pointer_event& Event);

    array<tqv_string> Values;
    int HoverIndex = NoRow;
    /// The row that is pressed.
    int SelectedIndex = NoRow;
    reference_pointer<art_object> SelectedRowBox;
    reference_pointer<art_object> HoverRowBox;
    reference_pointer<art_text_object> Rows;
    /// Empty when the rows fit.
    reference_pointer<art_pick_list_slider> Slider;
    /// While the button is held near an edge; positive moves the rows down.
    double ScrollSpeed = 0;
    bool Selecting = false;
    point2df PointerPos;
};
