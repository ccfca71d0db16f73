#pragma once

#include "zuvo_editor/editor/zuvo_editor_slider.h"
#include "zuvo_editor/panels/number_property.h"
#include "zuvo_editor/panels/panel_rows.h"

/// Whether a page past the end of a property slider hands its value on as it is, for the property to
/// take or bound, or holds it at the slider's end.
enum class paging_past_end { Passes, Stops };

/// The slider of a property row.
class property_slider final : public zuvo_editor_slider {
public:
    static constexpr double DefaultWidth = 100;

    property_slider(const number_property& Property, double MinVal, double MaxVal,
                    double Width = DefaultWidth, paging_past_end PastEnd = paging_past_end::Passes)
        : zuvo_editor_slider(Property.GetEditor(), MinVal, MaxVal, {}, {Width, ControlHeight}),
          Property(Property), PastEnd(PastEnd) {}

    void SetValue(double Value) override {
        Property.Set(PastEnd == paging_past_end::Stops ? Clamp(Value, MinVal, MaxVal) : Value);
    }
    double GetValue() const override { return Property.Get(); }

private:
    number_property Property;
    paging_past_end PastEnd;
};
