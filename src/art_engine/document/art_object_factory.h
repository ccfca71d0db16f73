#pragma once

#include "art_engine/object/object_loading.h"
#include "tqv_basics/tqv_hash_map.h"

/// Makes the objects of one class from their tags.
class art_maker_interface : public base_object {
public:
    explicit art_maker_interface(const tqv_string& TagName) : TagName(TagName) {}

    virtual ownership_pointer<base_object> Make(const reference_pointer<zqp_tag>& Tag) const = 0;

    const tqv_string TagName;
};

template <class T>
class art_object_maker : public art_maker_interface {
public:
    using art_maker_interface::art_maker_interface;

    ownership_pointer<base_object> Make(const reference_pointer<zqp_tag>& Tag) const override {
        return MakeOwned<T>(Tag);
    }
};

/// Turns tags into art objects and shapes by their names, whatever their case. GUI thread only.
class art_object_factory : public base_object {
public:
    /// The factory that knows every class of a document.
    static reference_pointer<art_object_factory> GetFactory();

    /// Replaces an earlier maker of the same name.
    void RegisterMaker(ownership_pointer<art_maker_interface> Maker);
    /// A tag whose name has no maker gives an art_unknown_object.
    ownership_pointer<base_object> CreateFromTag(const reference_pointer<zqp_tag>& Tag) const;

private:
    art_object_factory() { RegisterMakers(); }

    void RegisterMakers();
    template <class T>
    void Register(const tqv_string& TagName) {
        RegisterMaker(MakeOwned<art_object_maker<T>>(TagName));
    }

    tqv_string_hash_map<ownership_pointer<art_maker_interface>> PegMakers;
};
