#pragma once

#include "art_engine/object/art_object.h"

class art_file;
class zuvo_editor;

/// A small document that lies over a bottom corner of the canvas. It is a child of the viewer, not of the
/// composition, so it is never selected, saved or exported.
class overlay_logo final : public art_object {
public:
    overlay_logo(const reference_pointer<zuvo_editor>& Editor, ownership_pointer<art_file> Logo,
                 bool LeftCorner);

    bool HitTest(point2df) const override { return false; }
    /// Follows the corner, and fades in or out as the editor's setting says.
    void Update() override;

private:
    reference_pointer<zuvo_editor> ZuvoEditor;
};
