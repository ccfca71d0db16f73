#include "zuvo_editor/panels/property_content.h"

#include "zuvo_editor/panels/panel_rows.h"

void property_content::ParentChanged() {
    art_text_object& Rows = SetupPanelText(*this, 0);
    AddRows(Rows);
    // An empty line is no whole number of pixels high, and would push the title between pixels.
    if (Rows.GetTextLength() == 0)
        RemoveChild(&Rows);
}
