/*
 * Empties a drop-in area of its children marked UnlockedAtLoad, recording the undo state before
 * the first removal.
 */
#include "zuvo_editor/editor/delete_actions.h"

void delete_unlocked_at_load_objects::Execute() {
    if (!ZuvoEditor->IsInDocument(DropInObject))
        return;
    ZuvoEditor->PushUndoState();
    // Counts down, because a removal shifts the later children to lower indexes.
    for (int Index = DropInObject->GetNumberOfChildren() - 1; Index >= 0; --Index)
        if (const auto Child = DropInObject->GetChild(Index); Child->UnlockedAtLoad)
            DropInObject->RemoveChild(Child);

    if (!ZuvoEditor->GetSelectedArtObject().IsSet())
        ZuvoEditor->ResetSelection();
    ZuvoEditor->ToolsNeedRebuild = true;
}
