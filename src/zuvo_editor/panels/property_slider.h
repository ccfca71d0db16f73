#pragma once

#include "zuvo_editor/editor/zuvo_editor_slider.h"
#include "zuvo_editor/panels/number_property.h"
#include "zuvo_editor/panels/panel_rows.h"

/// The slider of a property row.
class property_slider final : public zuvo_editor_slider {
public:
    static constexpr double DefaultWidth = 100;

    property_slider(const number_property& Property, double MinVal, double MaxVal,
                    double Width = DefaultWidth)
        : zuvo_editor_slider(Property.GetEditor(), MinVal, MaxVal, {}, {Width, ControlHeight}),
          Property(Property) {}

    void SetValue(double Value) override { Property.Set(Value); }
    double GetValue() const override { return Property.Get(); }

private:
    number_property Property;
};
