/*
 * Wraps a logo document in an object that moves itself to a bottom corner of the open document at
 * each Update and fades with the editor's ShowLogos flag. The wrapper takes its size from the logo
 * before it takes ownership of it.
 */
#include "zuvo_editor/editor/overlay_logo.h"

#include "art_engine/document/art_file.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/step_towards.h"
#include "zuvo_lib/graphical_system_abstraction_layer.h"

overlay_logo::overlay_logo(const reference_pointer<zuvo_editor>& Editor, ownership_pointer<art_file> Logo,
                           bool LeftCorner)
    : art_object({}, Logo->GetSize(), MakeOwned<art_rectangle_shape>()), ZuvoEditor(Editor) {
    AddChild(std::move(Logo));
    SetHandle({LeftCorner ? 0 : 1, 1});
}

void overlay_logo::Update() {
    constexpr double FadesPerSecond = 1;

    art_object::Update();
    const auto Document = ZuvoEditor->GetArtFile();
    // The handle serves both as the logo's anchor and as the fraction of the document's size. A
    // document of 600 by 400 at (50, 20) puts a right-hand logo's bottom right corner at (650,
    // 420).
    SetLocationSimple(Document->GetLocation() + Document->GetSize() * GetHandle());
    SetOpacity(StepTowards(GetOpacity(), ZuvoEditor->ShowLogos ? 1 : 0, FadesPerSecond,
                           ZuvoEditor->GetGAL()->FrameTime));
}
