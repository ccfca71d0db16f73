/*
 * Lays out the rows of the text panel from top to bottom: style buttons, alignment buttons, the
 * font's size and name, then the rows for template authors. The controls get only the editor and
 * read the selection through it.
 */
#include "zuvo_editor/panels/art_text_props.h"

#include "zuvo_editor/panels/art_set_text_mode_button.h"
#include "zuvo_editor/panels/customizing_rows.h"
#include "zuvo_editor/panels/font_boxes.h"

void art_text_props::AddRows(art_text_object& Rows) {
    using enum text_mode;
    AppendLabel(Rows, "Normal, Bold & Italic:");
    Rows.AppendText("\n");
    for (const text_mode Mode : {Normal, Bold, Italic})
        AppendControl<art_set_text_mode_button>(Rows, ZuvoEditor, Mode);

    Rows.AppendText(" \n");
    AppendLabel(Rows, "Alignment:");
    Rows.AppendText("\n");
    // Center is the horizontal alignment and Middle the vertical one.
    for (const text_mode Mode : {Left, Center, Right, Top, Middle, Bottom})
        AppendControl<art_set_text_mode_button>(Rows, ZuvoEditor, Mode);

    Rows.AppendText(" \n");
    AppendLabel(Rows, "Font:");
    Rows.AppendText("\n");
    AppendControl<font_size_pick_box>(Rows, ZuvoEditor, point2df(55, ControlHeight));
    AppendControl<art_pick_font_button>(Rows, ZuvoEditor, point2df(130, ControlHeight));

    AddLockModeRow(Rows, ZuvoEditor);
    AddStackModeRow(Rows, ZuvoEditor);
}
