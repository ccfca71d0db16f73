#pragma once

#include "zuvo_editor/editor/zuvo_editor.h"

#include <functional>

/// A number in an object of the document, as the controls of a row share it. It reads 0, and ignores what is
/// written, once the object is gone.
class number_property {
public:
    /// Read answers the number of a target; Write stores one, and invalidates what that changes.
    template <class target, class reader, class writer>
    number_property(const reference_pointer<zuvo_editor>& Editor, const reference_pointer<target>& Target,
                    reader Read, writer Write)
        : ZuvoEditor(Editor), Object(Target),
          ReadValue([=]() -> double { return std::invoke(Read, *Target); }),
          WriteValue([=](double Value) { std::invoke(Write, *Target, Value); }) {}

    reference_pointer<zuvo_editor> GetEditor() const { return ZuvoEditor; }
    double Get() const { return Object.IsSet() ? ReadValue() : 0; }
    /// A change marks the document changed, but makes no undo step.
    void Set(double Value) const;

private:
    reference_pointer<zuvo_editor> ZuvoEditor;
    reference_pointer<base_object> Object;
    std::function<double()> ReadValue;
    std::function<void(double)> WriteValue;
};

/// Writes a field of an effect and answers whether it changed. The effect is redrawn as far as it reached
/// before and reaches now.
template <class value>
bool ChangeEffectField(art_object& Effect, value& Field, value NewValue) {
    if (Field == NewValue)
        return false;
    Effect.Invalidate();
    Field = NewValue;
    Effect.Invalidate();
    return true;
}
