#pragma once

#include "art_engine/object/art_object.h"

class art_object_props_tool_interface;
class zuvo_editor;

/// The tool column at the right edge of the editor: three panels, and a strip along their left that moves
/// them out of the window and back.
class ze_2nd_class_tools : public art_object {
public:
    explicit ze_2nd_class_tools(const reference_pointer<zuvo_editor>& Editor);

    bool IsHidden() const { return !ShowTools; }
    /// Of a hidden column only the strip is left in the window. The editor lays itself out afterwards.
    void SetHidden(bool Hidden);

    reference_pointer<art_object_props_tool_interface> GetObjectPropsTool() const { return ObjectPropsTool; }

private:
    void PinToRightEdge();

    reference_pointer<art_object_props_tool_interface> ObjectPropsTool;
    bool ShowTools = true;
};
