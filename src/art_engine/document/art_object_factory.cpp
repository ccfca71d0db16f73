/*
 * Keeps one table of makers keyed by lower-case tag name and turns a tag into an object by looking
 * its name up there. The table is filled when the factory is first asked for, since its
 * constructor registers the makers.
 */
#include "art_engine/document/art_object_factory.h"

#include "art_engine/document/art_unknown_object.h"
#include "tqv_basics/ascii.h"
#include "zqp/zqp_file.h"

#include <algorithm>

reference_pointer<art_object_factory> art_object_factory::GetFactory() {
    static art_object_factory Factory;
    return &Factory;
}

void art_object_factory::RegisterMaker(ownership_pointer<art_maker_interface> Maker) {
    // CreateFromTag searches with lower-case names alone, so a key stored with a capital would
    // never be found.
    const tqv_string Key = Maker->TagName.ToLower();
    PegMakers[Key] = std::move(Maker);
}

ownership_pointer<base_object>
art_object_factory::CreateFromTag(const reference_pointer<zqp_tag>& Tag) const {
    // Names are nearly always written in lower case already, and are then looked up as the document holds
    // them.
    const tqv_string& Name = Tag->GetZQPFile()->TagNames->GetName(Tag->GetNameNumber());
    const bool IsLower = std::ranges::all_of(Name, [](char C) { return C == ToAsciiLower(C); });
    // Find gives null for a name without a maker; "Art_Blur" is lowered first and finds
    // "art_blur".
    if (const auto* Maker = IsLower ? PegMakers.Find(Name) : PegMakers.Find(Name.ToLower()))
        return (*Maker)->Make(Tag);
    return MakeOwned<art_unknown_object>(Tag);
}

ownership_pointer<base_object> CreateArtObjectFromTag(const reference_pointer<zqp_tag>& Tag) {
    return art_object_factory::GetFactory()->CreateFromTag(Tag);
}
