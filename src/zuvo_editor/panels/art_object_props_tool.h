#pragma once

#include "zuvo_editor/panels/art_2nd_class_tool.h"

/// What the other panels may ask of the properties panel.
class art_object_props_tool_interface : public art_2nd_class_tool {
public:
    explicit art_object_props_tool_interface(const reference_pointer<zuvo_editor>& Editor)
        : art_2nd_class_tool(Editor, "object_props") {}

    /// After a second the panel's edge glows orange for a while. A flash that is running starts over.
    virtual void StartAttentionFlash() = 0;
};

/// The panel that shows the properties of the selection. It builds its content anew whenever that changes.
class art_object_props_tool final : public art_object_props_tool_interface {
public:
    explicit art_object_props_tool(const reference_pointer<zuvo_editor>& Editor);

    void ParentChanged() override;
    void Update() override;
    void StartAttentionFlash() override;
    /// Whole, so that the panel stands on whole pixels whatever its lines of text add up to.
    double GetChildrenHeight() const override;

private:
    void SetTitle(const tqv_string& Title) { TitleBar->SetTitle(Title); }
    bool IsRebuildDue() const;
    void RebuildPanel();
    void UpdateFlash();

    /// Empty while nothing is selected.
    reference_pointer<art_object> Content;
    reference_pointer<art_object> LastSelection;
    bool LastSelectionWasStencil = false;
    reference_pointer<art_outline> AttentionOutline;
    bool FlashRequested = false;
    double FlashStartTime = 0;
};
