/*
 * Builds the general properties: rows for the object's kind, then opacity, lock and stack modes,
 * and the name, each left out where it doesn't apply. Opacity goes through one number_property
 * that a slider and a percentage box share. The name box keeps its own reference to the object and
 * remembers the name it last showed, so that it can tell a rename made elsewhere from the user's
 * typing.
 */
#include "zuvo_editor/panels/art_object_props.h"

#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/effects/art_color_fill.h"
#include "art_engine/effects/art_shadow.h"
#include "art_engine/shapes/art_regular_poly_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "zuvo_editor/panels/customizing_rows.h"
#include "zuvo_editor/panels/object_rows.h"
#include "zuvo_editor/panels/property_slider.h"
#include "zuvo_editor/panels/property_text_box.h"
#include "zuvo_editor/panels/shown_numbers.h"
#include "zuvo_editor/widgets/art_text_box.h"

namespace {

class opacity_text_box final : public number_text_box {
public:
    explicit opacity_text_box(const number_property& Opacity)
        : number_text_box(Opacity, DefaultSize, ControlHeight) {
        AddPresets(10, 100, 10, "%");
    }

    void UpdateToolTip() override {
        ShowPanelToolTip(*this, {}, "Opacity",
                         tqv_string("\n\nSet the opacity of the current object:\n"
                                    "   100% opaque means you can't see through it at all\n"
                                    "   0% opaque means it is completely transparent\n\nCurrent: ") +
                             tqv_string::Format("%.3f%%", ShownValue * 100));
    }

private:
    // Opacity is stored from 0 to 1 and shown times 100. The tooltip is finer than the box:
    // 0.33333 reads 33.333% there.
    tqv_string Format(double Value) const override { return FormatWithTenths(Value * 100) + "%"; }
    double Parse(const tqv_string& Text) const override { return ReadTypedPercentage(Text); }
};

class art_object_name_text_box final : public art_text_box {
public:
    explicit art_object_name_text_box(const reference_pointer<zuvo_editor>& Editor)
        : art_text_box({}, {150, ControlHeight}), ZuvoEditor(Editor), Object(Editor->GetSelectedArtObject()) {
        SetFocusReturnObject(Editor);
        ShowName();
    }

    void Update() override {
        art_text_box::Update();
        // Compares with the name last shown and not with the box's text, which differs while the
        // user types. A comparison with the text would wipe out half-typed input at the next
        // update.
        if (GetObjectName() != ShownName)
            ShowName();
    }

    void OnEnter() override {
        // Entering an unchanged name doesn't mark the document. After a real rename ShownName is
        // out of date, so the next Update shows the object's name again.
        if (Object.IsSet() && Object->GetName() != GetText()) {
            Object->SetName(GetText());
            ZuvoEditor->MarkDocumentChanged();
        }
        art_text_box::OnEnter();
    }

    void OnEscape() override {
        // Drops what was typed by putting the object's current name back.
        ShowName();
        art_text_box::OnEscape();
    }

    void UpdateToolTip() override { ShowPanelToolTip(*this, {}, "Object Name", {}); }

private:
    // Gives an empty name once the object is gone, so callers need no check.
    tqv_string GetObjectName() const { return Object.IsSet() ? Object->GetName() : tqv_string(); }

    void ShowName() {
        ShownName = GetObjectName();
        SetText(ShownName);
    }

    reference_pointer<zuvo_editor> ZuvoEditor;
    reference_pointer<art_object> Object;
    tqv_string ShownName;
};

} // namespace

void art_object_props::AddRows(art_text_object& Rows) {
    const auto Object = ZuvoEditor->GetSelectedArtObject();
    // Comes first, so that the rows of the kind head the panel. The object must be set; the
    // properties panel adds content just when something is selected.
    AddRowsOfKind(Rows, Object);

    if (Object->HasOpacity()) {
        const number_property ObjectOpacity(ZuvoEditor, Object, &art_object::GetOpacity,
                                            &art_object::SetOpacity);
        AppendLabel(Rows, "Opacity:\n");
        AppendControl<property_slider>(Rows, ObjectOpacity, 0, 1);
        AppendControl<opacity_text_box>(Rows, ObjectOpacity);
    }
    // A shadow that is an art_color_blur is left out as well, since the cast accepts derived
    // types.
    if (!DynamicCast<art_color_fill>(Object).IsSet() && !DynamicCast<art_color_blur>(Object).IsSet()) {
        AddLockModeRow(Rows, ZuvoEditor);
        AddStackModeRow(Rows, ZuvoEditor);
    }
    // An unnamed object gets a name row just in UltraMode.
    if (!Object->GetName().IsEmpty() || ZuvoEditor->UltraMode) {
        StartSharedRow(Rows, "Name:");
        AppendControl<art_object_name_text_box>(Rows, ZuvoEditor);
    }
}

// Also renames this content, and the panel takes its title from that name. An object of none of
// these kinds gets no rows here and leaves the name as it was.
void art_object_props::AddRowsOfKind(art_text_object& Rows, const reference_pointer<art_object>& Object) {
    if (DynamicCast<art_bitmap_object>(Object).IsSet()) {
        SetName("Bitmap Properties");
    } else if (DynamicCast<art_color_fill>(Object).IsSet()) {
        SetName("Fill Properties");
    } else if (const auto Blur = DynamicCast<art_color_blur>(Object); Blur.IsSet()) {
        // A shadow is met here as a kind of blur: it gets the same rows and differs in the title.
        SetName(DynamicCast<art_shadow>(Blur).IsSet() ? "Shadow Properties" : "Blur Properties");
        AddBlurRows(Rows, ZuvoEditor, Blur);
    } else if (DynamicCast<art_stencil_shape>(Object).IsSet()) {
        SetName("Shape Properties");
        if (const auto Symmetrical = DynamicCast<art_regular_poly_shape>(Object->GetShape());
            Symmetrical.IsSet())
            AddSymmetryRow(Rows, ZuvoEditor, Symmetrical);
    }
}
