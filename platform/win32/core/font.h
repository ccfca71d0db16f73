#pragma once

#include "win32/core/font_catalog.h"
#include "win32/core/gdi.h"

#include <freetype/freetype.h>
#include <memory>

namespace win32 {

/// An installed font at a cell height. Its file is opened on first use.
class font : public gdi_object {
public:
    font(const installed_font* Source, int Height) : Source(Source), Height(Height) {}
    font(const font&) = delete;
    font& operator=(const font&) = delete;
    ~font() override;

    /// Null when the file cannot be read. The other operations need the face.
    FT_Face Face();
    /// Device units per font unit.
    double Scale() const { return Height / static_cast<double>(AscentUnits + DescentUnits); }
    int Ascent() const;
    int CellHeight() const { return Height; }
    /// Control codes are shown as a blank.
    FT_UInt GlyphIndex(unsigned Character) const;

private:
    const installed_font* Source;
    int Height;
    std::shared_ptr<FT_LibraryRec_> Library;
    FT_Face OpenFace = nullptr;
    int AscentUnits = 0;
    int DescentUnits = 0;
};

/// The font that is selected into the context; null when there is none or it cannot be read.
font* UsableFont(HDC Context);

} // namespace win32
