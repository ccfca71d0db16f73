#include "art_engine/document/art_object_factory.h"

#include "art_engine/document/art_unknown_object.h"

reference_pointer<art_object_factory> art_object_factory::GetFactory() {
    static art_object_factory Factory;
    return &Factory;
}

void art_object_factory::RegisterMaker(ownership_pointer<art_maker_interface> Maker) {
    const tqv_string Key = Maker->TagName.ToLower();
    PegMakers[Key] = std::move(Maker);
}

ownership_pointer<base_object>
art_object_factory::CreateFromTag(const reference_pointer<zqp_tag>& Tag) const {
    if (const auto* Maker = PegMakers.Find(Tag->GetName().ToLower()))
        return (*Maker)->Make(Tag);
    return MakeOwned<art_unknown_object>(Tag);
}

ownership_pointer<base_object> CreateArtObjectFromTag(const reference_pointer<zqp_tag>& Tag) {
    return art_object_factory::GetFactory()->CreateFromTag(Tag);
}
