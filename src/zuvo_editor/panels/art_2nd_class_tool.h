#pragma once

#include "art_engine/object/art_object.h"

class zuvo_editor;

/// The title of a panel. The icons document decides how it looks.
class art_2nd_class_tool_title final : public art_object {
public:
    art_2nd_class_tool_title(const tqv_string& Title, const reference_pointer<zuvo_editor>& Editor);

    void SetTitle(const tqv_string& Title);
    tqv_string GetTitle() const;
    void ParentChanged() override;

private:
    reference_pointer<art_object> Bar;
};

/// A panel of the tool column: a title bar, under which a derived class puts its content.
class art_2nd_class_tool : public art_object {
public:
    static constexpr double PanelWidth = 200;
    static constexpr double TitleHeight = 22;
    static agg::rgba GetBackgroundColor();

    art_2nd_class_tool(const reference_pointer<zuvo_editor>& Editor, const tqv_string& Title);

    tqv_string GetTitle() const { return TitleBar->GetTitle(); }
    void ParentChanged() override { OnAttached(); }

protected:
    /// Takes the parent's width, and follows it from now on.
    void OnAttached();

    reference_pointer<art_2nd_class_tool_title> TitleBar;
    reference_pointer<zuvo_editor> ZuvoEditor;
};
