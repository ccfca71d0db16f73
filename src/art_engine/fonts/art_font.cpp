/*
 * Holds the faces of one family in an array with a slot for each font_style, where an empty slot
 * means that the style is missing. AddFace fills the slots, and the lookups fall back to another
 * filled slot when the wanted one is empty.
 */
#include "art_engine/fonts/art_font.h"

#include "art_engine/fonts/art_xml_partial_font_face.h"
#include "art_engine/fonts/stub_font_face.h"
#include "tqv_basics/debug.h"

#include <algorithm>

namespace {

bool IsComplete(const ownership_pointer<art_font_face>& Face) {
    return Face.IsSet() && !Face->IsIncomplete();
}

} // namespace

art_font::art_font(const tqv_string& Name) : Name(Name) {
    Faces.SetNumberOfElements(NumberOfFontStyles);
}

void art_font::AddFace(ownership_pointer<art_font_face> Face) {
    if (!Face.IsSet())
        return;
    // Counted before the two paths below part, because merged glyphs can change the measures of
    // text as much as a new face.
    ++FaceChangeCount;

    ownership_pointer<art_font_face>& Slot = Faces[static_cast<int>(Face->GetStyle())];
    const reference_pointer<art_font_face> Old = Slot;
    const reference_pointer<art_font_face> New = Face;
    // A stub also calls itself incomplete but is no art_xml_partial_font_face, so it has to be
    // replaced, not merged.
    if (Old.IsSet() && !DynamicCast<stub_font_face>(Old).IsSet() && Old->IsIncomplete() &&
        New->IsIncomplete()) {
        CheckedCast<art_xml_partial_font_face>(Old)->TakeGlyphsFrom(
            *CheckedCast<art_xml_partial_font_face>(New));
        return;
    }
    Face->SetFont(this);
    Slot = std::move(Face);
}

reference_pointer<art_font_face> art_font::GetFaceByStyle(font_style Style) const {
    const auto FaceOf = [this](font_style Wanted) -> auto& {
        return Faces[static_cast<int>(Wanted)];
    };
    if (FaceOf(Style).IsSet())
        return FaceOf(Style);
    // The other styles have no second choice and go on to the first filled slot: Italic in a
    // family of Bold and BoldItalic gives Bold.
    if (Style == font_style::BoldItalic)
        for (const font_style Nearest : {font_style::Italic, font_style::Bold})
            if (FaceOf(Nearest).IsSet())
                return FaceOf(Nearest);

    const auto First = std::ranges::find_if(Faces, [](const auto& Face) { return Face.IsSet(); });
    TQV_CHECK_AS(First != Faces.end(), "false");
    return *First;
}

reference_pointer<art_font_face> art_font::GetFontFace(bool Bold, bool Italic) const {
    return GetFaceByStyle(MakeFontStyle(Bold, Italic));
}

bool art_font::HasCompleteFace(font_style Style) const {
    return IsComplete(Faces[static_cast<int>(Style)]);
}

bool art_font::IsIncomplete() const {
    // An empty slot is not complete, so a family without faces counts as incomplete too.
    return std::ranges::none_of(Faces, IsComplete);
}
