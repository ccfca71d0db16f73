#pragma once

#include "zuvo_editor/panels/number_property.h"
#include "zuvo_editor/panels/panel_rows.h"
#include "zuvo_editor/widgets/art_text_box_pick_list.h"

/// A text box with presets that shows a property, and follows it whoever changes it. The editor gets the
/// keyboard focus back when editing ends.
class property_text_box : public art_text_box_pick_list {
public:
    static constexpr double DefaultButtonWidth = 20;

    void ParentChanged() override { ShowValue(); }
    void Update() override;
    void OnEnter() override;
    void OnEscape() override;

protected:
    property_text_box(const reference_pointer<zuvo_editor>& Editor, point2df Size, double ButtonWidth);

    virtual bool ShowsCurrentValue() const = 0;
    virtual void ShowValue() = 0;
    virtual void Commit(const tqv_string& Text) = 0;
    /// The property was changed since it was last shown.
    virtual void OnValueChanged() { ShowValue(); }

    reference_pointer<zuvo_editor> ZuvoEditor;
};

/// A box for a number. A derived class says how that is spelt.
class number_text_box : public property_text_box {
protected:
    static constexpr point2df DefaultSize = {60, ControlHeight};

    explicit number_text_box(const number_property& Property, point2df Size = DefaultSize,
                             double ButtonWidth = DefaultButtonWidth)
        : property_text_box(Property.GetEditor(), Size, ButtonWidth), Property(Property) {}

    virtual tqv_string Format(double Value) const = 0;
    virtual double Parse(const tqv_string& Text) const = 0;
    /// Offers the numbers from First to Last, each followed by the unit.
    void AddPresets(int First, int Last, int Step = 1, const char* Unit = "");

    double ShownValue = 0;

private:
    bool ShowsCurrentValue() const final { return Property.Get() == ShownValue; }
    void ShowValue() final;
    void Commit(const tqv_string& Text) final { Property.Set(Parse(Text)); }

    number_property Property;
};

/// A box for one of several named choices. Editing goes on until the choice has changed.
class choice_text_box : public property_text_box {
public:
    void OnEnter() final { Commit(GetText()); }

protected:
    using property_text_box::property_text_box;

    /// Empty when the present choice has no name.
    virtual std::string_view GetChoiceName() const = 0;

private:
    bool ShowsCurrentValue() const final { return GetChoiceName() == ShownName.View(); }
    void ShowValue() final;
    void OnValueChanged() final { OnEscape(); }

    tqv_string ShownName;
};
