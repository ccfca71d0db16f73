/*
 * Converts between the position and size of an object on one axis and two stored values that hold
 * relative to its parent or children. The two pins select a layout mode, and the mode says what
 * RelVals mean. Compute turns the values into geometry, and Relativize goes the other way after
 * the geometry was changed directly. Both get the parent's extent, the children's extent and the
 * handle in an axis_frame. Tags may hold the mode with its values or a form that names the pins,
 * and loading tries the second first.
 */
#include "art_engine/object/art_relativizer.h"

#include "tqv_basics/debug.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_tag.h"

#include <algorithm>
#include <cmath>

namespace {

// Several pairs may share a mode, but a pair stands in the table once at most. Pairs without a row
// have no mode and fail the check in FindRow.
struct pin_pair {
    pin_mode Left;
    pin_mode Right;
    layout_mode Mode;
};

/// The first pair of a mode is the one that the mode stands for.
constexpr pin_pair PinPairs[] = {
    {pin_mode::Add, pin_mode::Implied, layout_mode::Fixed},
    {pin_mode::Mul, pin_mode::Mul, layout_mode::Proportional},
    {pin_mode::Add, pin_mode::Add, layout_mode::Stretch},
    {pin_mode::Implied, pin_mode::Add, layout_mode::FarEdge},
    {pin_mode::Mul, pin_mode::Implied, layout_mode::Fraction},
    {pin_mode::Add, pin_mode::Children, layout_mode::FixedFitChildren},
    {pin_mode::Children, pin_mode::Add, layout_mode::FarEdgeFitChildren},
    {pin_mode::Mul, pin_mode::Children, layout_mode::FractionFitChildren},
    {pin_mode::Add, pin_mode::Mul, layout_mode::Fixed},
    {pin_mode::Implied, pin_mode::Mul, layout_mode::Fraction},
    {pin_mode::Mul, pin_mode::Add, layout_mode::Fraction},
    {pin_mode::Children, pin_mode::Mul, layout_mode::FractionFitChildren},
};

struct pin_name {
    pin_mode Mode;
    const char* Name;
    std::string_view Initials;
};

// CyclePin takes the length of this table as the number of pin modes, so each mode needs its row
// here and the modes must be numbered from 0 without gaps.
constexpr pin_name PinNames[] = {
    {pin_mode::Implied, "Implied", "iI"},
    {pin_mode::Add, "Add", "aA+"},
    {pin_mode::Mul, "Mul", "mM*"},
    {pin_mode::Children, "Children", "cC"},
};

// Returns the first match, which makes the order of rows matter in PinPairs. A search without a
// match fails the check.
template <class row, size_t Count, class predicate>
const row& FindRow(const row (&Table)[Count], predicate Matches) {
    const row* Found = std::ranges::find_if(Table, Matches);
    TQV_CHECK_AS(Found != std::end(Table), "false");
    return *Found;
}

// Pin must be one of the pins of Axis, so that IllegalPin sees each step although Axis is const
// here. For a given other pin at most one mode is illegal, Children beside Implied or the reverse,
// so a single extra step is enough.
void CyclePin(const art_relativizer& Axis, pin_mode& Pin) {
    const auto Advance = [&Pin] { Pin = pin_mode((int(Pin) + 1) % std::size(PinNames)); };
    Advance();
    if (Axis.IllegalPin())
        Advance();
    TQV_CHECK_AS(!Axis.IllegalPin(), "!IllegalPin()");
}

double FiniteOrZero(double Value) {
    return std::isfinite(Value) ? Value : 0;
}

// Position is where the handle lies, not the near edge. For a parent of 200, children of 50 and a
// handle at 0.5, FarEdge with -30 and 40 gives position 170 and size 40, and FixedFitChildren with
// 10 and 8 gives position 10 and size 58.
axis_geometry ComputeGeometry(layout_mode Mode, double R0, double R1, const axis_frame& Frame) {
    const auto [Parent, Children, Handle] = Frame;
    switch (Mode) {
    case layout_mode::Fixed: return {R0, R1};
    case layout_mode::FarEdge: return {R0 + Parent, R1};
    case layout_mode::Fraction: return {R0 * Parent, R1};
    case layout_mode::FixedFitChildren: return {R0, R1 + Children};
    case layout_mode::FarEdgeFitChildren: return {R0 + Parent, R1 + Children};
    case layout_mode::FractionFitChildren: return {R0 * Parent, R1 + Children};
    // R0 is the near edge's distance from the parent's start, R1 the far edge's from its end. With
    // a parent of 200, 10 and -20 give a size of 170, and a handle at 0.5 puts the position at 10
    // + 85 = 95.
    case layout_mode::Stretch: return {R0 + (Parent + R1 - R0) * Handle, Parent + R1 - R0};
    case layout_mode::Proportional: break;
    }
    return {R0 * Parent, R1 * Parent};
}

// The inverse of ComputeGeometry, so a change to a mode has to be made in both. The Stretch of
// position 95 and size 170 under a parent of 200 leads back to a near edge of 95 - 85 = 10 and to
// 10 + 170 - 200 = -20.
std::array<double, 2> DeriveValues(layout_mode Mode, const axis_geometry& Geometry, const axis_frame& Frame) {
    const auto [Parent, Children, Handle] = Frame;
    const auto [Position, Size] = Geometry;
    // A parent without extent allows no division. The handle then serves as the fraction, and
    // Proportional keeps the size as it is.
    const double Fraction = Parent == 0 ? Handle : Position / Parent;
    const double NearEdge = Position - Handle * Size;
    switch (Mode) {
    case layout_mode::Fixed: return {Position, Size};
    case layout_mode::FarEdge: return {Position - Parent, Size};
    case layout_mode::Fraction: return {Fraction, Size};
    case layout_mode::FixedFitChildren: return {Position, Size - Children};
    case layout_mode::FarEdgeFitChildren: return {Position - Parent, Size - Children};
    case layout_mode::FractionFitChildren: return {Fraction, Size - Children};
    case layout_mode::Stretch: return {NearEdge, NearEdge + Size - Parent};
    case layout_mode::Proportional: break;
    }
    return {Fraction, Parent == 0 ? Size : Size / Parent};
}

/// The key of an axis's attribute, a prefix, the axis's name and a suffix, made without a text of its own:
/// every object reads several of them.
class layout_key {
public:
    layout_key(std::string_view Prefix, const tqv_string& AxisName, std::string_view Suffix) {
        // Keys of up to 32 bytes are put together in Bytes. The prefix "layout_" takes 7 of them
        // and leaves 25 for the name. Longer keys fall back to a text of their own.
        if (Prefix.size() + AxisName.GetLength() + Suffix.size() > sizeof Bytes) {
            Long = tqv_string(Prefix) + AxisName + tqv_string(Suffix);
            Key = Long.View();
            return;
        }
        char* End = std::copy(Prefix.begin(), Prefix.end(), Bytes);
        End = std::copy(AxisName.begin(), AxisName.end(), End);
        End = std::copy(Suffix.begin(), Suffix.end(), End);
        // The view carries its length, so Bytes needs no terminating zero and can be filled to the
        // last byte.
        Key = std::string_view(Bytes, End);
    }
    // Key points into the object's own Bytes or Long, and a copied view would still point into the
    // source.
    layout_key(const layout_key&) = delete;
    layout_key& operator=(const layout_key&) = delete;

    operator zqp_text() const { return Key; }

private:
    char Bytes[32];
    tqv_string Long;
    std::string_view Key;
};

/// Documents written by hand name the pins and give edges instead of the handle's position.
bool LoadDirectForm(art_relativizer& Axis, const zqp_tag& Tag, const tqv_string& AxisName,
                    const tqv_string& SizeName, double Handle) {
    const tqv_string& LeftText = Tag.GetAttributeText(layout_key("layout_", AxisName, ""));
    const tqv_string& RightText = Tag.GetAttributeText(layout_key("layout_", SizeName, ""));
    const tqv_string& PositionText = Tag.GetAttributeText(AxisName);
    const tqv_string& SizeText = Tag.GetAttributeText(SizeName);
    // One of the four attributes is enough for the direct form. If none is there, the axis is left
    // untouched for the other form.
    if (LeftText.IsEmpty() && RightText.IsEmpty() && PositionText.IsEmpty() && SizeText.IsEmpty())
        return false;

    // Without named pins the axis is Fixed: Add on the left, Implied on the right.
    Axis.PinLeft = LeftText.IsEmpty() ? pin_mode::Add : ParsePinMode(LeftText);
    Axis.PinRight = RightText.IsEmpty() ? pin_mode::Implied : ParsePinMode(RightText);
    double Position = StringToDocumentNumber(PositionText);
    double Size = StringToDocumentNumber(SizeText);
    const bool GivesBothEdges = Axis.PinLeft == pin_mode::Mul && Axis.PinRight == pin_mode::Mul;
    // With two Mul pins the second number is the far edge. From 0.25 to 0.75 the size becomes 0.5,
    // and a handle at 0.5 then moves the position to 0.5.
    if (GivesBothEdges)
        Size -= Position;
    // Here the position was given as the near edge: 10 with size 40 and a handle at 0.5 is stored
    // as 30. With other pins it is taken as it stands.
    if (GivesBothEdges || (Axis.PinLeft == pin_mode::Add && Axis.PinRight == pin_mode::Implied))
        Position += Handle * Size;
    Axis.RelVals = {Position, Size};
    return true;
}

} // namespace

layout_mode PinsToLayoutMode(pin_mode PinLeft, pin_mode PinRight) {
    return FindRow(PinPairs,
                   [&](const pin_pair& Pair) { return Pair.Left == PinLeft && Pair.Right == PinRight; })
        .Mode;
}

// A mode shared by several pairs gives the pins of its first row, so Fixed gives Add and Implied,
// never Add and Mul.
void LayoutModeToPins(layout_mode Mode, pin_mode& PinLeft, pin_mode& PinRight) {
    const pin_pair& Found = FindRow(PinPairs, [&](const pin_pair& Pair) { return Pair.Mode == Mode; });
    PinLeft = Found.Left;
    PinRight = Found.Right;
}

tqv_string PinModeName(pin_mode Mode) {
    return FindRow(PinNames, [&](const pin_name& Pin) { return Pin.Mode == Mode; }).Name;
}

// Only the first character counts, so "Mul", "m" and "*" mean the same. The text must not be
// empty, which LoadDirectForm tests beforehand, and an unknown initial fails the check.
pin_mode ParsePinMode(const tqv_string& Text) {
    const char Initial = Text[0];
    return FindRow(PinNames,
                   [&](const pin_name& Pin) { return Pin.Initials.find(Initial) != Pin.Initials.npos; })
        .Mode;
}

void art_relativizer::SetLayout(layout_mode Mode, double Value0, double Value1) {
    SetMode(Mode);
    RelVals = {Value0, Value1};
}

// The pin just set is kept; if the pair has become illegal, the other one gives way. RelVals keep
// their numbers, though the new mode may read them differently.
void art_relativizer::SetPinLeft(pin_mode Mode) {
    PinLeft = Mode;
    if (IllegalPin())
        CyclePinRight();
}

void art_relativizer::SetPinRight(pin_mode Mode) {
    PinRight = Mode;
    if (IllegalPin())
        CyclePinLeft();
}

void art_relativizer::CyclePinLeft() {
    CyclePin(*this, PinLeft);
}

void art_relativizer::CyclePinRight() {
    CyclePin(*this, PinRight);
}

bool art_relativizer::IllegalPin() const {
    return HasPin(pin_mode::Implied) && HasPin(pin_mode::Children);
}

// Independent are only Add with Implied and Add with Children, that is Fixed and FixedFitChildren,
// whose formulas do not use the parent's extent.
bool art_relativizer::DependsOnParent() const {
    return PinLeft != pin_mode::Add || (PinRight != pin_mode::Implied && PinRight != pin_mode::Children);
}

// If neither pin is Implied, nothing is stored.
void art_relativizer::SetImpliedValue(double Value) {
    if (PinLeft == pin_mode::Implied)
        RelVals[0] = Value;
    else if (PinRight == pin_mode::Implied)
        RelVals[1] = Value;
}

axis_geometry art_relativizer::Compute(const axis_frame& Frame) const {
    const auto [Position, Size] = ComputeGeometry(GetMode(), RelVals[0], RelVals[1], Frame);
    // Infinite values and NaN become 0 here, so they do not get into an object's geometry.
    return {FiniteOrZero(Position), FiniteOrZero(Size)};
}

void art_relativizer::Relativize(const axis_frame& Frame, const axis_geometry& Geometry, geometry_part Part) {
    const auto Values = DeriveValues(GetMode(), Geometry, Frame);
    // A change of size alone leaves the first value as it was, and a change of position alone the
    // second.
    if (Part != geometry_part::Size)
        RelVals[0] = Values[0];
    if (Part != geometry_part::Position)
        RelVals[1] = Values[1];
}

void art_relativizer::LoadFromTag(const reference_pointer<zqp_tag>& Tag, const tqv_string& AxisName,
                                  const tqv_string& SizeName, double Handle) {
    if (LoadDirectForm(*this, *Tag, AxisName, SizeName, Handle))
        return;
    // A missing mode reads as number 0. SaveToTag leaves out Fixed, so Fixed has to keep that
    // number.
    SetLayout(layout_mode(Tag->GetAttributeText(layout_key("", AxisName, "_layout_mode")).ToInt()),
              StringToDocumentNumber(Tag->GetAttributeText(layout_key("", AxisName, "_val"))),
              StringToDocumentNumber(Tag->GetAttributeText(layout_key("", SizeName, "_val"))));
}

// The mode is written, not the pins, so pins that share a mode with an earlier row of PinPairs
// come back as that row's pair.
void art_relativizer::SaveToTag(const reference_pointer<zqp_tag>& Tag, const tqv_string& AxisName,
                                const tqv_string& SizeName) const {
    if (const layout_mode Mode = GetMode(); Mode != layout_mode::Fixed)
        Tag->SetAttribute(layout_key("", AxisName, "_layout_mode"), IntToString(int(Mode)));
    if (RelVals[0] != 0)
        Tag->SetAttribute(layout_key("", AxisName, "_val"), DocumentNumberToString(RelVals[0]));
    if (RelVals[1] != 0)
        Tag->SetAttribute(layout_key("", SizeName, "_val"), DocumentNumberToString(RelVals[1]));
}

tqv_string art_relativizer::GetDebugString() const {
    // True only for two equal pins that are both Implied or both Children.
    const bool CenterPinned =
        PinLeft == PinRight && (HasPin(pin_mode::Implied) || HasPin(pin_mode::Children));
    return "art_relativizer(PinLeft=" + PinModeName(PinLeft) + ", PinRight=" + PinModeName(PinRight) +
           ", RelVals=(" + DoubleToString(RelVals[0]) + ", " + DoubleToString(RelVals[1]) +
           "), CenterPinned=" + IntToString(CenterPinned) +
           ", RelChildren=" + IntToString(DependsOnChildren()) + ")";
}
