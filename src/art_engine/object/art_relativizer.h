#pragma once

#include "art_engine/object/object_modes.h"
#include "tqv_basics/pointers.h"
#include "tqv_basics/tqv_string.h"

#include <array>

class zqp_tag;

/// What one side of an object is tied to.
enum class pin_mode {
    /// Follows from the other side and the size.
    Implied,
    /// A fixed offset from the parent's edge.
    Add,
    /// A fraction of the parent's extent.
    Mul,
    /// The extent of the object's own children.
    Children,
};

/// How the values R0 and R1 of one axis give a position and a size, P being the parent's extent and C the
/// children's. Documents store the numbers.
enum class layout_mode {
    /// 0, (Add, Implied): position R0, size R1.
    Fixed,
    /// 1, (Implied, Add): position P + R0, size R1.
    FarEdge,
    /// 2, (Mul, Implied): position P × R0, size R1.
    Fraction,
    /// 3, (Add, Children): position R0, size C + R1.
    FixedFitChildren,
    /// 4, (Children, Add): position P + R0, size C + R1.
    FarEdgeFitChildren,
    /// 5, (Mul, Children): position P × R0, size C + R1.
    FractionFitChildren,
    /// 6, (Add, Add): near edge at R0, far edge at P + R1.
    Stretch,
    /// 7, (Mul, Mul): position P × R0, size P × R1.
    Proportional,
};

/// A failed check for a pair that has no mode.
layout_mode PinsToLayoutMode(pin_mode PinLeft, pin_mode PinRight);
void LayoutModeToPins(layout_mode Mode, pin_mode& PinLeft, pin_mode& PinRight);
tqv_string PinModeName(pin_mode Mode);
/// Reads a mode from the first character of its name, or from "+" or "*".
pin_mode ParsePinMode(const tqv_string& Text);

/// What the values of one axis are relative to.
struct axis_frame {
    double ParentExtent = 0;
    double ChildrenExtent = 0;
    double Handle = 0;
};

/// Where an object's handle lies on one axis, and how large the object is there.
struct axis_geometry {
    double Position = 0;
    double Size = 0;
};

/// The layout of one axis. "Left" is the near side (left or top) and "right" the far one.
struct art_relativizer {
    layout_mode GetMode() const { return PinsToLayoutMode(PinLeft, PinRight); }
    /// Sets the pins and leaves the values.
    void SetMode(layout_mode Mode) { LayoutModeToPins(Mode, PinLeft, PinRight); }
    void SetLayout(layout_mode Mode, double Value0, double Value1);

    /// Each sets one pin, and cycles the other when the pair has become illegal.
    void SetPinLeft(pin_mode Mode);
    void SetPinRight(pin_mode Mode);
    void CyclePinLeft();
    void CyclePinRight();
    bool IllegalPin() const;

    bool HasPin(pin_mode Mode) const { return PinLeft == Mode || PinRight == Mode; }
    bool DependsOnChildren() const { return HasPin(pin_mode::Children); }
    bool DependsOnParent() const;
    /// Sets the value on the side that is implied, if one is.
    void SetImpliedValue(double Value);

    /// The geometry that the values stand for; always finite.
    axis_geometry Compute(const axis_frame& Frame) const;
    /// Derives the values from a geometry.
    void Relativize(const axis_frame& Frame, const axis_geometry& Geometry, geometry_part Part);

    /// The keys are made from the axis name ("x" or "y") and the size name ("w" or "h").
    void LoadFromTag(const reference_pointer<zqp_tag>& Tag, const tqv_string& AxisName,
                     const tqv_string& SizeName, double Handle);
    void SaveToTag(const reference_pointer<zqp_tag>& Tag, const tqv_string& AxisName,
                   const tqv_string& SizeName) const;
    tqv_string GetDebugString() const;

    pin_mode PinLeft = pin_mode::Add;
    pin_mode PinRight = pin_mode::Implied;
    /// R0 belongs to the position and R1 to the size.
    std::array<double, 2> RelVals = {};
};
