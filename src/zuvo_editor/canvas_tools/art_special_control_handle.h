#pragma once

#include "zuvo_editor/canvas_tools/art_edit_handle.h"

/// The handle of a point that an object defines itself, such as a shadow's offset or an end of a gradient.
/// The object says where it is, how it looks, and what moving it does.
class art_special_control_handle final : public art_edit_handle {
public:
    art_special_control_handle(const reference_pointer<art_object>& Object,
                               const reference_pointer<zuvo_editor>& Editor, int HandleIndex);

    bool HasTarget() const override { return Target.IsSet() && HandleIndex < Target->GetNumSpecialHandles(); }

    const int HandleIndex;

private:
    void UpdatePosition() override;
    void UpdateLook() override { SetColor(Target->GetSpecialHandleColor(HandleIndex)); }
    void ShowHelp() override;
    void OnDrag(const art_pointer_event& Event) override;
    void OnRelease(const art_pointer_event&) override { Target->SelectSpecialHandle(HandleIndex); }
};
