#pragma once

#include "art_engine/fonts/art_font_face.h"
#include "tqv_basics/array.h"

/// A font family: a name and up to one face for each style.
class art_font : public base_object {
public:
    explicit art_font(const tqv_string& Name);

    tqv_string GetName() const override { return Name; }

    /// Puts Face in place of the face of its style. Only when both came from documents does the old face
    /// stay and take over the new one's glyphs.
    void AddFace(ownership_pointer<art_font_face> Face);

    /// The face of that style, or else the nearest one. The family must have a face.
    reference_pointer<art_font_face> GetFaceByStyle(font_style Style) const;
    reference_pointer<art_font_face> GetFontFace(bool Bold, bool Italic) const;

    bool HasCompleteFace(font_style Style) const;
    /// Whether no face of the family is complete.
    bool IsIncomplete() const;

    /// Rises whenever any family gains a face or glyphs, which may change the measures of any text.
    static int GetFaceChangeCount() { return FaceChangeCount; }

private:
    static inline int FaceChangeCount = 0;

    tqv_string Name;
    /// Indexed by style.
    array<ownership_pointer<art_font_face>> Faces;
};
