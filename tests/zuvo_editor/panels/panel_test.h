#pragma once

#include "support/editor/editor_test.h"
#include "zuvo_editor/panels/art_add_shape.h"
#include "zuvo_editor/panels/art_object_props_tool.h"
#include "zuvo_editor/panels/ze_2nd_class_tools.h"
#include "zuvo_editor/widgets/art_text_box.h"

/// An editor of 800 by 600 pixels, worked through its tool column.
class panel_test : public editor_test {
protected:
    void SetUp() override { StartWith(""); }
    void StartWith(const std::string& CommandLine);

    ze_2nd_class_tools& Column() const { return *Editor().GetToolColumn(); }
    art_object_props_tool& Properties() const { return *FindAll<art_object_props_tool>().at(0); }
    std::string Title() const { return std::string(Properties().GetTitle().View()); }

    /// The buttons of the add panel that can be seen.
    std::vector<addition> OfferedAdditions() const;
    void Add(addition Kind);
    void AddWithShift(addition Kind);

    /// The controls of a class in the properties panel, counted in reading order.
    template <class T>
    reference_pointer<T> Control(std::size_t Index) const {
        return FindAll<T>(&Properties()).at(Index);
    }
    reference_pointer<art_text_box> Box(std::size_t Index) const { return Control<art_text_box>(Index); }
    std::string Shown(std::size_t Index) const { return std::string(Box(Index)->GetText().View()); }

    /// Types over the text of a box, and does not commit it.
    void TypeInto(const reference_pointer<art_text_box>& TextBox, const std::string& Text);
    void Enter(std::size_t Index, const std::string& Text) { TypeInto(Box(Index), Text + "\n"); }
    /// Opens the list of a box, and answers where its row of that name lies.
    point2df OpenListAt(std::size_t Index, const tqv_string& Preset);

    /// A point of a control, given in fractions of its size.
    static point2df PointOf(const reference_pointer<art_object>& Object, point2df Fraction);
    /// The document's colour under the middle of an object.
    agg::rgba8 PixelUnder(const reference_pointer<art_object>& Object) const;
    void Save();

    template <class T>
    T& SelectedAs() const {
        return *CheckedCast<T>(Selected());
    }
};
