#pragma once

#include "art_engine/object/art_relativizer.h"
#include "tqv_basics/base_object.h"
#include "tqv_basics/geometry.h"
#include "tqv_basics/pointers.h"

class art_object;

/// The layout record of an object: how its location and size follow its parent's size and its children's
/// extent. The record never changes its owner; the layout pass reads it.
class art_autolayout : public base_object {
public:
    void SetOwner(const reference_pointer<art_object>& NewOwner) { Owner = NewOwner; }

    /// A copy without an owner.
    virtual ownership_pointer<art_autolayout> Clone() const = 0;

    /// Derives the record's values from a geometry, so that the layout pass reproduces it.
    virtual void UpdateFromGeometry(point2df Location, point2df Size, geometry_part Part) = 0;
    virtual axis_geometry ComputeH() const = 0;
    virtual axis_geometry ComputeV() const = 0;

    virtual bool HDependsOnChildren() const = 0;
    virtual bool VDependsOnChildren() const = 0;
    virtual bool HDependsOnParent() const = 0;
    virtual bool VDependsOnParent() const = 0;
    virtual bool HasHImpliedPin() const = 0;
    virtual bool HasVImpliedPin() const = 0;
    virtual void SetHImpliedValue(double Value) = 0;
    virtual void SetVImpliedValue(double Value) = 0;

    virtual tqv_string GetDebugString() const = 0;
    virtual void SaveToTag(const reference_pointer<zqp_tag>& Tag) const = 0;
    /// The owner's handle must have been loaded before.
    virtual void LoadFromTag(const reference_pointer<zqp_tag>& Tag) = 0;

protected:
    reference_pointer<art_object> Owner;
};

/// The layout record that pins each side of its owner. In a point argument X is for H and Y for V.
class art_floating_autolayout : public art_autolayout {
public:
    ownership_pointer<art_autolayout> Clone() const override;

    void UpdateFromGeometry(point2df Location, point2df Size, geometry_part Part) override;
    axis_geometry ComputeH() const override { return H.Compute(GetHFrame()); }
    axis_geometry ComputeV() const override { return V.Compute(GetVFrame()); }

    bool HDependsOnChildren() const override { return H.DependsOnChildren(); }
    bool VDependsOnChildren() const override { return V.DependsOnChildren(); }
    bool HDependsOnParent() const override { return H.DependsOnParent(); }
    bool VDependsOnParent() const override { return V.DependsOnParent(); }
    bool HasHImpliedPin() const override { return H.HasPin(pin_mode::Implied); }
    bool HasVImpliedPin() const override { return V.HasPin(pin_mode::Implied); }
    void SetHImpliedValue(double Value) override { H.SetImpliedValue(Value); }
    void SetVImpliedValue(double Value) override { V.SetImpliedValue(Value); }

    tqv_string GetDebugString() const override;
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) const override;
    void LoadFromTag(const reference_pointer<zqp_tag>& Tag) override;

    // New pins and values. The owner is told (where there is a choice: when Notify), and the next layout pass
    // moves it.

    void SetHLayout(layout_mode Mode, double Value0, double Value1);
    void SetVLayout(layout_mode Mode, double Value0, double Value1);
    void SetLayout(layout_mode Mode, point2df First, point2df Second);
    void SetHPinRight(pin_mode Mode, double Value1, bool Notify = true);
    void SetVPinRight(pin_mode Mode, double Value1, bool Notify = true);
    void SetPinRight(pin_mode Mode, point2df Values, bool Notify = true);
    void SetAllPins(pin_mode Mode, point2df Left, point2df Right, bool Notify = true);

    // New pins under which the owner stays where it is.

    void SetHLayoutModeKeepingGeometry(layout_mode Mode);
    void SetVLayoutModeKeepingGeometry(layout_mode Mode);
    void SetPinRightMode(pin_mode Mode);
    void SetFixedLayout() { SetStretchLayout(false); }
    /// Both axes stretch with the parent, or both are fixed.
    void SetStretchLayout(bool Stretch);
    /// Ties the left and the right side to the parent's edges; at least one must be tied.
    void SetHPins(bool Left, bool Right);
    /// Ties the bottom to the parent's, or lets it go.
    void SetVStretch(bool Stretch);
    void SetHFraction() { SetHLayoutModeKeepingGeometry(layout_mode::Fraction); }
    void SetVFixed() { SetVLayoutModeKeepingGeometry(layout_mode::Fixed); }

    art_relativizer H;
    art_relativizer V;

private:
    axis_frame GetHFrame() const;
    axis_frame GetVFrame() const;
};
