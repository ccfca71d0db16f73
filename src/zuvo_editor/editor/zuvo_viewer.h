#pragma once

#include "art_engine/object/art_layer.h"

class zuvo_editor;

/// The layer in which the document is seen. The document root lies at its origin; its location in the edit
/// window is the view offset and its scale the zoom. It takes all pointer input and hands it to the editor,
/// so the document's objects never see any.
class zuvo_viewer final : public art_layer {
public:
    static constexpr double MinZoom = 0.001;
    static constexpr double MaxZoom = 1000;

    explicit zuvo_viewer(const reference_pointer<zuvo_editor>& Editor);

    double GetZoom() const { return Zoom; }
    /// Zooms about the document's top left corner.
    void SetZoom(double NewZoom);
    point2df GetViewOffset() const { return ViewOffset; }
    /// The next frame brings an offset that is outside its limits back.
    void SetViewOffset(point2df Offset);
    /// Centres the whole document; one that fits is not enlarged.
    void FitToScreen();

    /// The box of the edit window.
    rectanglef GetParentRectangle() const;
    /// The offsets at which part of the document stays in sight.
    rectanglef GetViewOffsetLimits() const;
    /// All that can be scrolled into sight.
    rectanglef GetScrollExtent() const;

    void ParentChanged() override;
    void Update() override;
    bool HitTest(point2df) const override { return true; }
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;

private:
    point2df GetDocumentSizeOnScreen() const;

    reference_pointer<zuvo_editor> ZuvoEditor;
    point2df ViewOffset;
    double Zoom = 1;
};
