/*
 * Sets the lines of a selected text object: its margin box and, in text mode while the tools show,
 * the selection bands and the blinking caret. Places come from the text's layout in its own space
 * and go through SelectionToLayer. SetTextLines uses Text without a test, so it must be set before
 * the call.
 */
#include "zuvo_editor/canvas_tools/overlay.h"

#include "art_engine/object/transforms.h"
#include "art_engine/raster/paths.h"
#include "art_engine/text/art_text_object.h"
#include "tqv_basics/angles.h"
#include "zuvo_editor/canvas_tools/tool_colors.h"
#include "zuvo_editor/canvas_tools/ze_1st_class_tools.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_lib/clock.h"

void overlay::SetTextLines() {
    constexpr double MarginOutset = 0.5;

    // Half a unit outward puts the inner edge of the one-unit line on the margin itself.
    const box_corners Margins = GetObjectCorners(*Text, SelectionToLayer, Text->GetTopLeftMargins(),
                                                 Text->GetBottomRightMargins(), MarginOutset);
    SetBoxLines("TextMargins", "", Margins, {.Color = {0.5, 0.5, 0.5, 0.3}}, IsSelectionUpright());

    if (Tools.AreToolsVisible() && Editor.EditMode == edit_mode::Text) {
        // This comes before the bands and the caret, because both look up layout places by the
        // selection's character positions.
        Editor.ClampTextSelection();
        SetSelectionBands();
        SetCaret();
    }
}

void overlay::SetSelectionBands() {
    constexpr double LineBreakWidth = 5;
    const index_range Range = Editor.Caret.GetRange();
    if (Range.IsEmpty())
        return;

    const int LastLine = Text->GetLineOfCharacter(Range.End);
    for (int Index = Text->GetLineOfCharacter(Range.Start); Index <= LastLine; ++Index) {
        const text_layout_line Line = Text->GetLine(Index);
        const int First = MaxVal(Line.GetTextRange().Start, Range.Start);
        const int Last = MinVal(Line.GetTextRange().End - 1, Range.End);
        const double Left = Text->GetCharacterLocation(First, Index).X;
        const double Right =
            Text->GetCharacterLocation(Last, Index).X + (Last == Range.End ? 0 : LineBreakWidth);
        const double Middle = Line.GetBox().GetCenter().Y;
        // The height serves as the line's width and is scaled here: 20 units at scale 2 make a
        // band 40 wide.
        const double Height = Line.GetBox().Size.Y * GetTransformScale(SelectionToLayer).Y;

        const hud_line Band({Left, Middle}, point2df(Right, Middle), GetToolBlue(0.3), Height);
        Tools.SetHudLineTransformed(tqv_string("TextSelectionLine") + Index, Band, SelectionToLayer, true);
    }
}

void overlay::SetCaret() {
    constexpr double BlinkSeconds = 0.5;
    constexpr double Width = 1.5;
    // Even counts show the caret and odd ones hide it: at 0.5 seconds the count is 1, at 1 second
    // it is 2. Setting TextCaretTime to the present restarts the blink with the caret showing.
    const int Blinks = SaturateToInt((GetTimeInSeconds() - Editor.Caret.TextCaretTime) / BlinkSeconds);
    if (!Editor.HasKeyboardFocus() || Blinks % 2 != 0)
        return;

    const int Position = Editor.Caret.TextSelectionEnd;
    const point2df OnBaseline = Text->GetCaretLocation(Position);
    const text_layout_line Line = Text->GetLineForCharacter(Position);
    const point2df Top = TransformPoint(SelectionToLayer, OnBaseline - point2df(0, Line.Ascent));
    const point2df Bottom = TransformPoint(SelectionToLayer, OnBaseline + point2df(0, Line.Descent));
    // One unit at right angles to the caret, also when the text is turned. The bars are 1.5 wide,
    // so they overlap by half a unit.
    const point2df Aside = RotateVector({0, 1}, AngleOfVector(Top.X - Bottom.X, Top.Y - Bottom.Y));

    // One of the two bars stands out against any background.
    Tools.SetHudLine("TextCursorB", {Top, Bottom, {1, 1, 1, 1}, Width}, false);
    Tools.SetHudLine("TextCursor", {Top + Aside, Bottom + Aside, GetToolBlue(0.9), Width}, false);
}
