#include "zuvo_editor/panels/property_content.h"

#include "zuvo_editor/panels/panel_rows.h"

void property_content::ParentChanged() {
    AddRows(SetupPanelText(*this, 0));
}
