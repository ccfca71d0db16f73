/*
 * Writes the number, and marks the document changed only if it reads back different.
 */
#include "zuvo_editor/panels/number_property.h"

void number_property::Set(double Value) const {
    if (!Object.IsSet())
        return;
    const double Before = ReadValue();
    WriteValue(Value);
    if (ReadValue() != Before)
        ZuvoEditor->MarkDocumentChanged();
}
