#pragma once

#include "zuvo_editor/panels/property_text_box.h"

#include <optional>

class art_font;

/// The font size at the caret as it is seen: that of artistic text is stretched with the text.
class font_size_pick_box final : public property_text_box {
public:
    font_size_pick_box(const reference_pointer<zuvo_editor>& Editor, point2df Size);

    double GetMargin() const override { return 1; }
    void UpdateToolTip() override;
    /// The size entered last, entered again, does nothing: the box keeps the keys.
    void OnEnter() override;

private:
    /// A size, and the characters that were given it.
    struct entry {
        double FontSize;
        index_range Range;
        bool operator==(const entry&) const = default;
    };

    bool ShowsCurrentValue() const override { return GetSeenSize() == ShownFontSize; }
    void ShowValue() override;
    void OnValueChanged() override;
    void Commit(const tqv_string& Text) override;
    bool IsLastEntry(double Entered) const;
    double GetStretch() const;
    double GetSeenSize() const;

    double ShownFontSize = 0;
    /// Entering it once more makes no second undo step.
    std::optional<entry> LastEnteredFontSize;
};

/// The font at the caret. Its list holds the installed fonts, and shows a sample of the one under the
/// pointer.
class art_pick_font_button final : public property_text_box {
public:
    art_pick_font_button(const reference_pointer<zuvo_editor>& Editor, point2df Size);

    double GetMargin() const override { return 1; }
    void UpdateToolTip() override;
    void ShowItemToolTip(const reference_pointer<art_object>& RowBox, int Index) override;
    void HideToolTip() override;

private:
    bool ShowsCurrentValue() const override { return GetCurrentFont() == ShownFont; }
    void ShowValue() override;
    void Commit(const tqv_string& Text) override;
    reference_pointer<art_font> GetCurrentFont() const;

    reference_pointer<art_font> ShownFont;
    /// In the order of the list.
    array<reference_pointer<art_font>> Fonts;
};
