#pragma once

#include "art_engine/object/art_object.h"

struct index_range;
struct key_code;

/// A field of one line of text, which is being edited exactly while it holds the keyboard focus.
class art_text_box : public art_object {
public:
    art_text_box(point2df Location, point2df Size);

    tqv_string GetText() const;
    /// Collapses the selection and scrolls back to the start. The text does not count as edited.
    void SetText(const tqv_string& Text);
    void ReplaceSelection(const tqv_string& Text);
    /// The object gets the keyboard focus when editing ends.
    void SetFocusReturnObject(const reference_pointer<art_object>& Object) { FocusReturnObject = Object; }
    /// The ends of the caret before that character, in the box's space.
    void GetCaretLine(int Index, point2df& Top, point2df& Bottom) const;

    void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                     const agg::trans_affine& Transform) override;
    void Update() override;
    reference_pointer<art_object>
    HandlePointerEvent(const reference_pointer<art_pointer_event>& Event) override;
    reference_pointer<art_object> HandleKeyEvent(const reference_pointer<art_key_event>& Event) override;
    double GetMargin() const override { return 1; }

    /// Commits the text. Called for Enter, and at a loss of the focus when the user has edited the text since
    /// it was last set, committed or abandoned. This default hands the focus back.
    virtual void OnEnter() { ReturnFocus(); }
    /// Abandons the text. This default hands the focus back.
    virtual void OnEscape() { ReturnFocus(); }
    /// Called when the pointer enters.
    virtual void UpdateToolTip() {}
    virtual void HideToolTip();

protected:
    reference_pointer<art_text_object> TextObject;
    reference_pointer<art_object> FocusReturnObject;

private:
    // art_text_box.cpp
    void ReturnFocus();
    void LayOutText() const;
    bool IsCaretVisible();
    rectanglef GetCaretCell(int Index) const;
    void KeepCaretInView();
    int GetIndexAt(point2df ParentPoint) const;
    void Select(int Anchor, int Caret);
    void SelectAll();
    void PlaceCaret(int Index) { Select(Index, Index); }
    void HandlePress(point2df ParentPoint);

    // art_text_box_keys.cpp: each Handle operation answers whether it took the key.
    bool HandleClipboardKey(int Character);
    bool HandleEditingKey(key_code Code);
    void DeleteTowards(int Direction);
    void MoveCaret(int Target, bool ExtendSelection);
    index_range GetCaretLineRange() const;

    int CaretIndex = 0;
    /// The other end of the selection.
    int AnchorIndex = 0;
    /// The clock at which the caret was last placed; it blinks from then on.
    double CaretTime = 0;
    bool CaretShown = false;
    bool HighlightShown = false;
    bool Dragging = false;
    bool Edited = false;
};
