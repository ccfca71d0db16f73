#pragma once

#include "art_engine/effects/art_outline.h"
#include "zuvo_editor/editor/zuvo_editor.h"

/// Empty when the selection is no outline.
inline reference_pointer<art_outline> GetSelectedOutline(const zuvo_editor& Editor) {
    return DynamicCast<art_outline>(Editor.GetSelectedArtObject());
}

/// Hides the canvas tools for a moment, since they lie on the very outline that is being edited.
inline void UncoverOutline(zuvo_editor& Editor) {
    constexpr double Seconds = 1.5;
    Editor.HideToolHandlesFor(Seconds);
}
