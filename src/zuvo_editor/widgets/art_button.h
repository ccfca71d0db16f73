#pragma once

#include "art_engine/object/art_object.h"
#include "zuvo_editor/widgets/art_button_action.h"
#include "zuvo_editor/widgets/widget_style.h"

/// A push button with a rounded face. A release of the left button over it is a click. It asks for its state
/// on every tick, so it follows changes that were made elsewhere.
class art_button : public art_object {
public:
    /// Location is the top left corner.
    art_button(point2df Location, point2df Size, ownership_pointer<art_button_action> Action = {});

    void Draw(const art_draw_parameters& Parameters) override;
    bool DrawsOnlyItsChildren() const override { return false; }
    /// Drawing brings its face up to date, and changes nothing else.
    bool MayChangeOthersAsItDraws() const override { return false; }
    void Update() override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;
    /// The colour is that of the face.
    agg::rgba GetColor() const override;
    void SetColor(const agg::rgba& Color) override;

    // By default these four ask the action.
    virtual bool IsChecked() const;
    virtual bool IsEnabled() const;
    /// May delete the button.
    virtual void Click();
    /// Called when the pointer enters.
    virtual void UpdateToolTip();

protected:
    /// Adds Fill and Outline. The constructor runs this class's version.
    virtual void CreateFace();
    /// Gives the face the look of a state; Pressed is also set while the button is checked. It runs before
    /// every drawing, and must invalidate nothing when the look is already right.
    virtual void UpdateFace(bool Hovered, bool Pressed);
    /// An UpdateFace for one of several choices: faint and thinly framed until it is hovered or chosen.
    void UpdateChoiceFace(bool Hovered, bool Pressed, double RestOpacity);
    /// Does nothing for a button that has no outline.
    void SetOutline(double Width, const agg::rgba& Color);

    virtual agg::rgba GetOutlineColor() const { return widget_colors::Frame; }
    virtual agg::rgba GetHoverOutlineColor() const { return widget_colors::HoverFrame; }
    virtual agg::rgba GetFaceColor() const { return widget_colors::Face; }
    virtual agg::rgba GetHoverFaceColor() const { return GetFaceColor(); }
    virtual agg::rgba GetPressedFaceColor() const { return widget_colors::PressedFace; }
    virtual double GetOutlineWidth() const { return WidgetFrameWidth; }
    virtual double GetHoverOutlineWidth() const { return 2 * WidgetFrameWidth; }

    bool Hover = false;
    bool LeftDown = false;
    bool DrawnPressed = false;
    bool DrawnEnabled = true;
    ownership_pointer<art_button_action> Action;
    reference_pointer<art_color_fill> Fill;
    reference_pointer<art_outline> Outline;

private:
    /// Answers whether the state differs from the one that was drawn.
    bool ReadState();
    agg::rgba GetFaceColorFor(bool Hovered, bool Pressed) const;
    void SetHover(bool NewHover);

    bool DrawnHover = false;
};
