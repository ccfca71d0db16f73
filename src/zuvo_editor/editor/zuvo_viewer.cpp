#include "zuvo_editor/editor/zuvo_viewer.h"

#include "art_engine/document/art_file.h"
#include "zuvo_editor/editor/object_tree.h"
#include "zuvo_editor/editor/zuvo_editor.h"

namespace {

/// The document cannot be scrolled further out than this part of the window from its edge.
constexpr double KeptInSight = 0.25;
/// A document that has to shrink leaves this much room around it.
constexpr double FitMargin = 1.1;

} // namespace

zuvo_viewer::zuvo_viewer(const reference_pointer<zuvo_editor>& Editor)
    : art_layer("zuvo_viewer", {100, 100}), ZuvoEditor(Editor) {}

void zuvo_viewer::SetZoom(double NewZoom) {
    Zoom = NewZoom;
    SetScale({Zoom, Zoom});
}

void zuvo_viewer::SetViewOffset(point2df Offset) {
    ViewOffset = Offset;
    SetLocationSimple(Offset);
}

void zuvo_viewer::FitToScreen() {
    const auto Document = ZuvoEditor->GetArtFile();
    if (!Document.IsSet()) {
        SetViewOffset({});
        SetZoom(1);
        return;
    }

    Document->SetLocationSimple({});
    const point2df Room = GetParentRectangle().Size;
    const point2df Fit = Room / Document->GetSize();
    const double Tightest = MinVal(Fit.X, Fit.Y);
    // A window may be too small to leave the canvas any room at all.
    const double NewZoom = Tightest < 1 ? MaxVal(Tightest / FitMargin, MinZoom) : 1;
    SetViewOffset(((Room - Document->GetSize() * NewZoom) / 2).Round());
    SetZoom(NewZoom);
}

rectanglef zuvo_viewer::GetParentRectangle() const {
    return GetParent()->GetBox();
}

point2df zuvo_viewer::GetDocumentSizeOnScreen() const {
    return GetBoundsOnTop(*ZuvoEditor->GetArtFile()).Size;
}

rectanglef zuvo_viewer::GetViewOffsetLimits() const {
    const point2df Room = GetParentRectangle().Size;
    const point2df Lowest = Room * KeptInSight - GetDocumentSizeOnScreen();
    return {Lowest, Room * (1 - KeptInSight) - Lowest};
}

rectanglef zuvo_viewer::GetScrollExtent() const {
    const point2df Beyond = GetParentRectangle().Size * (1 - KeptInSight);
    return {-Beyond, GetDocumentSizeOnScreen() + Beyond * 2};
}

void zuvo_viewer::ParentChanged() {
    SetSizeSimple(GetParentRectangle().Size);
    FitToScreen();
}

void zuvo_viewer::Update() {
    const rectanglef Limits = GetViewOffsetLimits();
    const point2df Allowed = ViewOffset.Max(Limits.Location).Min(Limits.GetEnd());
    // The limits follow from the offset by sums that are not exact, which must not keep the view moving.
    constexpr double Noise = 1e-6;
    if ((Allowed - ViewOffset).GetLength() > Noise)
        SetViewOffset(Allowed);
    art_layer::Update();
}

reference_pointer<art_object>
zuvo_viewer::HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) {
    ZuvoEditor->HandleCanvasPointerEvent(Event);
    return this;
}
