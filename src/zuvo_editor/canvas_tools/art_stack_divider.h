#pragma once

#include "art_engine/object/art_object.h"

/// The header of a layers panel, or of one of its sections. It is as tall as its label.
class art_stack_divider final : public art_object {
public:
    art_stack_divider(const tqv_string& Label, const agg::rgba& Color, const tqv_string& Title,
                      const tqv_string& ToolTip);

    /// Marks the section in which a dragged layer would land.
    void SetHighlight(bool On);
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;

    const tqv_string Label;

private:
    agg::rgba Color;
    reference_pointer<art_color_fill> Fill;
    tqv_string Title;
    tqv_string ToolTip;
};
