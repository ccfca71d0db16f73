#pragma once

#include "art_engine/object/art_object.h"

/// The base of the effects: an object that always covers its parent exactly, so that its space is the
/// parent's. It has no children, and of the common properties it stores only its stack mode.
class art_layer_object : public art_object {
public:
    art_layer_object();
    explicit art_layer_object(const reference_pointer<zqp_tag>& Tag);

    bool CanHaveChildren() const override { return false; }
    bool IsLayer() const override { return true; }
    bool HasOwnBounds() const override { return false; }
    bool IsLayerObject() const override { return true; }
    /// An effect does its work when it is drawn; a class derived from this one may have more.
    bool HasTickWork() const override { return HasTickWorkBeyond<art_layer_object>(); }
    bool HasOpacity() const override { return false; }

    /// Takes the parent's box, whatever the layout record says.
    bool UpdateLayout() override;
    bool LayoutDependsOnParent() const override { return true; }
    void ParentChanged() override { UpdateLayout(); }
    void SetLocationSimple(point2df) override { UpdateLayout(); }
    void SetSizeSimple(point2df) override { UpdateLayout(); }
    void SetHandle(point2df) override { UpdateLayout(); }
    void SetAngle(double) override { UpdateLayout(); }

    void ChangeStackMode(stack_mode Mode) override { SetStackMode(Mode); }
    void BuildPath(agg::path_storage&, double) override {}
    /// Invalidates the parent's box.
    void Invalidate() override;
    /// Counts the parent's changes too.
    std::int64_t GetChangeCount() const override;

    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override { SaveStackMode(Tag); }
};
