#pragma once

#include "art_engine/object/art_object.h"

/// A slider or, with a thumb size, a scroll bar; it is horizontal unless it is higher than wide. It stores no
/// value: a derived class reads and writes its own, and the slider redraws whenever that changes.
class art_slider : public art_object {
public:
    static constexpr double DefaultThumbThickness = 0.75;

    /// Location is the top left corner; ThumbThickness is a fraction of the slider's own thickness.
    art_slider(double MinVal, double MaxVal, point2df Location, point2df Size, double ThumbThickness);

    void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                     const agg::trans_affine& Transform) override;
    void Update() override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;

    /// A drag gives values from MinVal to MaxVal only; a page may step past either end, and a derived
    /// slider keeps its value within what its data allows.
    virtual void SetValue(double /*Value*/) {}
    virtual double GetValue() const { return MinVal; }
    /// In the units of the value.
    virtual double GetThumbSize() const { return 0; }
    virtual double GetPageStep() const;

    bool IsHorizontal() const { return Size.X >= Size.Y; }
    /// The thumb, in the slider's space.
    rectanglef ComputeGeometry() const;

protected:
    virtual bool ShouldDrawTrack() const { return true; }
    virtual bool ShouldDrawThumb() const { return true; }
    /// Called when the pointer enters.
    virtual void ShowToolTip() {}
    virtual void HideToolTip();

    double MinVal;
    double MaxVal;
    bool Hover = false;
    /// The left button went down on the slider and is still held.
    bool Dragging = false;

private:
    enum class drag_mode { Thumb, PageBack, PageForward, None };

    /// Swaps the coordinates for a vertical slider, so that X runs along it and Y across.
    point2df Orient(point2df Point) const;
    double GetRange() const { return MaxVal - MinVal; }
    /// Answers whether the value or the thumb size differs from the one that was drawn.
    bool ReadValue();
    void UpdateHover(point2df Point, bool MovedOut);
    void Grab(double Along);
    void LetGo();
    void DragThumbTo(double Along);

    double DrawnValue;
    double DrawnThumbSize = -1;
    double ThumbThickness;
    drag_mode DragMode = drag_mode::None;
    /// How far along the thumb the pointer went down.
    double GrabOffset = 0;
};
