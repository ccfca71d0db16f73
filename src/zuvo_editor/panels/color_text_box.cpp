/*
 * Keeps a text box in step with the editor's current colour, in both directions. Update polls the
 * editor and rewrites the text when the colour has changed, and Enter reads the text and sets the
 * colour. ShownColor remembers what the text stands for, so every rewrite goes through
 * ShowCurrentColor, which sets the two together.
 */
#include "zuvo_editor/panels/color_text_box.h"

#include "art_engine/raster/color.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/panels/color_text.h"
#include "zuvo_editor/panels/panel_rows.h"

color_text_box::color_text_box(const reference_pointer<zuvo_editor>& Editor, point2df Size)
    : art_text_box({}, Size), ZuvoEditor(Editor) {
    SetFocusReturnObject(Editor);
    ShowCurrentColor();
}

void color_text_box::ShowCurrentColor() {
    ShownColor = ZuvoEditor->GetCurrentColor();
    SetText(FormatColorForDisplay(ShownColor));
}

void color_text_box::Update() {
    art_text_box::Update();
    // Rewriting only on a change leaves a half-typed text alone while the colour stays the same.
    if (!IsSameColor(ZuvoEditor->GetCurrentColor(), ShownColor))
        ShowCurrentColor();
}

void color_text_box::ApplyText() {
    if (const auto Color = ReadTypedColor(GetText()))
        ZuvoEditor->SetCurrentColor(*Color);
    // Runs whether or not the text could be read: "1, .5, 0" turns into "#FF7F00FF", and an
    // unknown name gives way to the current colour.
    ShowCurrentColor();
    // The base class is named because a plain OnEnter would call ApplyText again without end.
    art_text_box::OnEnter();
}

void color_text_box::OnEscape() {
    // Drops the typed text before the base class handles the key.
    ShowCurrentColor();
    art_text_box::OnEscape();
}

void color_text_box::UpdateToolTip() {
    ShowPanelToolTip(*this, {}, "Set Color",
                     "\n\nSet the current color using one\n"
                     "of these methods:\n\n"
                     "Orange Examples:\n"
                     "   * Web #:  #FF7F00\n"
                     "   * Web-Name:  Orange\n"
                     "   * RGB 0 to 1:  1, .5, 0\n\n"
                     "50% Opaque Orange Examples:\n"
                     "   * Web #:  #FF7F007F\n"
                     "   * RGB 0 to 1:  1, .5, 0, .5\n"
                     "   * RGB 0 to 255:  255, 127, 0, 127",
                     ColorToolTipDelay);
}
