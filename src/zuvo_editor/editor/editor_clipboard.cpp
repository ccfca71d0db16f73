#include "art_engine/document/art_file.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/text/art_text_object.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/clipboard.h"
#include "zuvo_lib/document_limits.h"
#include "zuvo_lib/keyboard.h"

#include <utility>

void zuvo_editor::CopySelection() {
    const auto Selected = GetSelectedArtObject();
    if (!Selected.IsSet())
        return;
    if (EditMode == edit_mode::Text)
        return CopyTextToClipboard(
            GetSelectedTextObject()->GetTextRange(Caret.GetRange().Start, Caret.GetRange().End));

    // A picture on the system's clipboard would otherwise be pasted instead of this copy.
    CopyTextToClipboard("");
    EditorClipboard.Clear();
    EditorClipboard.Add(Selected->Clone());
}

void zuvo_editor::CutSelection() {
    CopySelection();
    DeleteSelection();
}

bool zuvo_editor::CanPaste() const {
    return !EditorClipboard.IsEmpty() || IsTextInClipboard() || IsBitmapInClipboard();
}

namespace {

/// A text that no document could hold, with a sentence; it would take minutes to lay out.
bool RefuseHugeText(zuvo_editor& Editor, const tqv_string& Text) {
    if (Text.GetLength() < DocumentSizeLimit)
        return false;
    Editor.ShowMessage("Paste Failure",
                       tqv_string("The text on the clipboard is too large to paste: a Zuvo holds "
                                  "less than ") +
                           DocumentSizeLimitText + " of text and pictures.");
    return true;
}

} // namespace

void zuvo_editor::PasteFromClipboard() {
    // A program that hangs leaves nothing half pasted: each kind of content is read whole before it is used.
    try {
        PasteFirstContent();
    } catch (const clipboard_owner_silent& Error) {
        ShowMessage("Paste Failure", Error.GetMessage());
    } catch (const std::bad_alloc&) {
        ShowMessage("Paste Failure", "There is not enough memory to paste this.");
    }
}

void zuvo_editor::PasteFirstContent() {
    if (EditMode == edit_mode::Text)
        if (const tqv_string Text = CopyTextFromClipboard(); !Text.IsEmpty())
            return RefuseHugeText(*this, Text) ? void() : TypeText(Text);
    if (PasteBitmap())
        return;
    if (!EditorClipboard.IsEmpty())
        return PasteObjects();
    if (const tqv_string Text = CopyTextFromClipboard(); !Text.IsEmpty() && !RefuseHugeText(*this, Text))
        PasteAsNewText(Text);
}

void zuvo_editor::PasteAsNewText(const tqv_string& Text) {
    kept_edit_state Kept = KeepEditState();
    if (!CreateTextObject(true).IsSet())
        return;
    // The new text and what goes into it are one step, so that a failure takes the text away again.
    try {
        InsertTypedText(Text);
    } catch (...) {
        RevertFailedStep(std::move(Kept));
        throw;
    }
}

bool zuvo_editor::PasteBitmap() {
    if (!IsBitmapInClipboard())
        return false;
    ownership_pointer<bitmap_interface> Picture;
    try {
        Picture = CopyBitmapFromClipboard();
    } catch (const clipboard_picture_refused& Error) {
        ShowMessage("Paste Failure", Error.GetMessage());
        return true;
    }
    if (!Picture.IsSet())
        return false;
    // A picture can be as large as a few hundred megabytes, so the clipboard's copy is stored as it is.
    InsertBitmap(DynamicCast<art_bitmap>(Picture).IsSet()
                     ? CheckedCast<art_bitmap>(std::move(Picture))
                     : MakeOwned<art_bitmap>(reference_pointer<bitmap_interface>(Picture)));
    return true;
}

void zuvo_editor::PasteObjects() {
    const auto Root = GetArtFile();
    const auto EffectTarget = GetSelectedArtObject().IsSet() ? GetSelectedArtObject() : Root.Access();
    for (const auto& Original : EditorClipboard) {
        auto Copy = Original->Clone();
        // Its pictures may come from another document.
        Copy->AttachBitmapManager(Root->GetBitmapManager());
        const insert_options Options = {.InsertIntoObject = Copy->IsLayerObject() ? EffectTarget : nullptr,
                                        .ReuseExistingEffect = !GetKeyboard()->IsShiftDown(),
                                        .Pasted = true};
        if (const auto Pasted = InsertObject(std::move(Copy), Options); Pasted.IsSet())
            SelectArtObject(Pasted, {.KeepPrevious = true});
    }
}

void zuvo_editor::DeleteSelection(bool PushUndo) {
    const bool EditsFramePoints =
        SelectedCustomShape.IsSet() &&
        (!PointSelection.SelectedPoints.IsEmpty() || PointSelection.SelectedSegment != NoSegment);
    if (!HasObjectSelection() || (IsCanvasSelected() && !EditsFramePoints))
        return;
    if (PushUndo)
        PushUndoState();

    if (EditMode == edit_mode::Text && GetSelectedTextObject()->GetTextLength() > 0) {
        if (!Caret.GetRange().IsEmpty())
            DeleteTextRange(Caret.TextSelectionStart, Caret.TextSelectionEnd);
    } else if (!DeleteSelectedPoints()) {
        DeleteSelectedObject();
    }
}

void zuvo_editor::DeleteObject(const reference_pointer<art_object>& Object) {
    if (!IsInDocument(Object))
        return;
    SelectArtObject(Object, {.KeepPrevious = true, .IgnoreLocks = true});
    PushUndoState();
    DeleteSelectedObject();
}

void zuvo_editor::DeleteSelectedObject() {
    if (!HasObjectSelection() || IsCanvasSelected())
        return;
    const bool WasDragged = Gesture.DraggingSelection;
    const auto Parent = GetSelectedArtObject()->GetParent();
    const bool HadOutline = Parent->HasAdditiveStencil();
    Parent->RemoveChild(GetSelectedArtObject());
    Parent->FitToContent();
    ResetSelection();

    // Without any outline an object's fills would flood its parent, so it goes too; but only where the user
    // could have selected it, since in Express mode the selection would climb past a locked parent to an
    // ancestor that holds much else.
    if (HadOutline && !Parent->HasAdditiveStencil() && IsEditable(Parent)) {
        SelectArtObject(Parent);
        DeleteSelectedObject();
        ResetSelection();
    } else if (!WasDragged) {
        SelectArtObject(Parent);
    }
}
