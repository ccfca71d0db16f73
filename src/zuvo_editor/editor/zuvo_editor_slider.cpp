/*
 * Gives a slider an icon for its thumb. Both directions get their icon at construction, and Update
 * then shows the one that fits the current direction and lays it over the computed geometry.
 */
#include "zuvo_editor/editor/zuvo_editor_slider.h"

#include "zuvo_editor/editor/zuvo_editor.h"

zuvo_editor_slider::zuvo_editor_slider(const reference_pointer<zuvo_editor>& Editor, double MinVal,
                                       double MaxVal, point2df Location, point2df Size, double ThumbThickness)
    : art_slider(MinVal, MaxVal, Location, Size, ThumbThickness), ZuvoEditor(Editor),
      HThumb(AddThumb("HScrollBar")), VThumb(AddThumb("VScrollBar")) {}

/// The thumb stays hidden until Update has placed it.
reference_pointer<art_object> zuvo_editor_slider::AddThumb(const tqv_string& IconName) {
    // A clone, because the editor's icon is shared and this one gets its own place, size and
    // visibility.
    const auto Thumb = AddChild(ZuvoEditor->GetIcon(IconName, true)->Clone());
    Thumb->GetFloatingAutoLayout()->SetFixedLayout();
    Thumb->SyncLayoutFromGeometry();
    Thumb->SetHandle({});
    Thumb->SetVisible(false);
    return Thumb;
}

void zuvo_editor_slider::Update() {
    art_slider::Update();
    HThumb->SetVisible(IsHorizontal());
    VThumb->SetVisible(!IsHorizontal());

    const auto& CurrentThumb = IsHorizontal() ? HThumb : VThumb;
    const rectanglef Area = ComputeGeometry();
    // Only the location is rounded; the size stays exact.
    CurrentThumb->SetLocationSimple(Area.Location.Round());
    CurrentThumb->SetSizeSimple(Area.Size);
}
