#pragma once

#include "art_engine/document/art_file.h"
#include "artwork_compiler/element.h"
#include "artwork_compiler/palette.h"
#include "zqp/zqp_file.h"

/// Builds one document from texts in the notation of assets/README.md.
class artwork_builder {
public:
    artwork_builder();

    /// Paints and symbols stay known for the texts that follow. Throws on a mistake.
    void Add(const tqv_string& XMLText);
    /// The bytes of the document, whose canvas just holds all that was drawn.
    tqv_string Save();

private:
    /// Where elements go: the object that takes them, and the way from their coordinates into its space.
    struct placement {
        art_object& Parent;
        agg::trans_affine Transform;
    };

    void AddTopElement(const zqp_tag& Tag);
    point2df FindRoomFor(point2df Size);

    void DrawAll(const array<ownership_pointer<zqp_tag>>& Tags, const placement& Place);
    void DrawSymbol(const element& Element, const placement& Place);
    void DrawObject(const element& Element, const placement& Place);

    art_file Document{point2df()};
    palette Palette;
    std::vector<ownership_pointer<zqp_file>> Sources;
    std::map<tqv_string, const zqp_tag*> Symbols;

    // The top-level objects are set in rows.
    point2df NextPlace;
    point2df Covered;
};
