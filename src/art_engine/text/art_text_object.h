#pragma once

#include "art_engine/object/art_object.h"
#include "art_engine/text/art_paragraph.h"
#include "art_engine/text/text_layout_line.h"

#include <optional>

class dht_para_iterator;
class text_typesetter;
class used_font_glyphs;
struct text_layout_inputs;
struct unstretched_text;

/// Shows formatted text, in one of two kinds.
///
/// Paragraph text wraps inside the margins of its box and is drawn in the colours of its runs. Artistic text
/// never wraps: its box follows its lines, resizing the box stretches them, and its glyphs are the stencil
/// through which its fill children paint.
///
/// Indexes count the characters of all paragraphs, and one more for each break between two; a range
/// excludes its end. There is always a paragraph. Edits only mark the text changed: the lines follow with
/// the next layout pass or EnsureLayout.
class art_text_object : public art_object {
public:
    /// The name of the tag that a text object is saved as.
    static constexpr const char* TypeName = "art_text";

    explicit art_text_object(bool ArtisticText);
    art_text_object(const art_text_object& Source);
    explicit art_text_object(const reference_pointer<zqp_tag>& Tag);
    ~art_text_object() override;

    // Settings; a setter marks the text changed when the value is new.

    bool IsArtisticText() const { return ArtisticText; }
    /// Whether Object draws the glyphs of an artistic text, which are the stencil of its fills. It stays in
    /// +stencil, for loading gives it that mode whatever was saved.
    static bool DrawsGlyphStencil(const art_object& Object);
    /// How far artistic text is stretched.
    point2df GetContentScale() const { return ContentScale; }
    point2df GetTopLeftMargins() const { return TopLeftMargins; }
    point2df GetBottomRightMargins() const { return BottomRightMargins; }
    void SetMargins(point2df TopLeft, point2df BottomRight);
    vertical_alignment GetVerticalAlignment() const { return VerticalAlignment; }
    void SetVerticalAlignment(vertical_alignment Alignment);

    // Reading the text; a paragraph break reads as "\n" and an inline object as "?".

    int GetTextLength() const { return TextLength; }
    tqv_string GetText() const;
    /// The ends may come in either order.
    tqv_string GetTextRange(int Start, int End) const;
    const array<ownership_pointer<art_paragraph>>& GetParagraphs() const { return Paragraphs; }
    array_iterator<ownership_pointer<art_paragraph>> GetParagraphIterator() {
        return Paragraphs.GetIterator();
    }
    /// The paragraph, from First on, that holds the character or ends there; the last when none does.
    int GetParagraphIndexAt(int Index, int First = 0) const;
    reference_pointer<art_paragraph> GetParagraphAt(int Index) const;
    /// Records the glyph of every character.
    void CollectUsedGlyphs(used_font_glyphs& Glyphs) const;

    // Editing. A line feed stays a character; no edit makes a paragraph. Inline objects whose characters
    // are deleted stay children.

    /// Leaves one empty paragraph, aligned left and without formats.
    void ClearText();
    void SetText(const tqv_string& Text);
    void SetFormattedText(ownership_pointer<art_paragraph> Paragraph);
    /// The text takes the formats of the character before it. Answers the number of characters inserted,
    /// which is less than the text's length when it had carriage returns.
    int InsertText(int Index, const tqv_string& Text);
    /// Inserts the runs of Paragraph, but not its alignment.
    void InsertFormattedText(int Index, ownership_pointer<art_paragraph> Paragraph);
    void AppendText(const tqv_string& Text);
    void AppendFormattedText(ownership_pointer<art_paragraph> Paragraph);
    /// Makes Object a child that stands at the end of the text like a character.
    template <class T>
    reference_pointer<T> AppendInlineObject(ownership_pointer<T> Object) {
        const reference_pointer<T> Added = AddChild(std::move(Object));
        AppendFormattedText(MakeOwned<art_paragraph>(reference_pointer<art_object>(Added)));
        return Added;
    }
    /// Removes the character that shows Object.
    void RemoveInlineObject(const reference_pointer<art_object>& Object);
    /// The ends may come in either order and are clamped to the text.
    void DeleteText(int Start, int End);

    void ApplyFormatToRange(int Start, int End, ownership_pointer<dht_format> Format);
    void ApplyFormatToAll(ownership_pointer<dht_format> Format);
    void RemoveFormatFromRange(int Start, int End, dht_format_type Type);
    void RemoveFormatFromAll(dht_format_type Type);
    /// Returns the runs whose family has no complete face to the default font.
    void RemoveIncompleteFonts();
    /// Aligns the paragraph at Start and those after it that begin before End.
    void SetAlignment(int Start, int End, text_alignment Alignment);

    /// Asks for a new layout and a redraw. Call it after changing a paragraph directly.
    void TextChanged();

    // Layout

    /// Lays the text out at once, unless nothing that the layout reads has changed. With FixedWidth,
    /// paragraph text wraps and is aligned as in a box of that Width.
    void LayoutText(bool FixedWidth, double Width);
    void LayoutAtCurrentWidth();
    /// Lays the text out at its current width when it waits for the layout pass.
    void EnsureLayout();

    // Lines and carets, in the object's coordinates. Every operation that finds a line or a character lays
    // the text out first when an edit has left it waiting, so that a press or a key in the tick of the edit
    // meets the text as it now is. GetNumberOfLines and GetLine answer from the last layout.

    int GetNumberOfLines() const { return LineIndexes.GetNumberOfElements(); }
    text_layout_line GetLine(int LineIndex) const { return LineIndexes[LineIndex]; }
    /// The first line before the start of the text, the last one past its end.
    int GetLineOfCharacter(int CharIndex);
    text_layout_line GetLineForCharacter(int CharIndex);
    /// The first line that reaches below Y, or else the last.
    int GetLineAtY(double Y);
    /// The line whose box holds Point, or -1.
    int GetLineAtPoint(point2df Point);
    /// The caret position of that line nearest to X.
    int GetCharacterInLineAtX(int LineIndex, double X);
    int GetCharacterAtPoint(point2df Point);
    /// The character's pen position on the baseline of that line.
    point2df GetCharacterLocation(int CharIndex, int LineIndex);
    point2df GetCaretLocation(int CharIndex);

    // As an art object

    ownership_pointer<art_object> Clone() const override;
    tqv_string GetTypeName() const override { return TypeName; }
    tqv_string GetDisplayName() const override { return "Text"; }
    bool IsTextObject() const override { return true; }
    bool IsParagraphText() const override { return !ArtisticText; }
    bool HasText() const override { return true; }
    bool ShapeIsSelectable() const override { return false; }
    void SaveToTag(const reference_pointer<zqp_tag>& Tag) override;
    void LogDebugInfo() const override;

    void ParentChanged() override { TextChanged(); }
    ownership_pointer<art_object> RemoveChild(const reference_pointer<art_object>& Child) override;
    void Update() override;
    /// Only a text that holds an object among its characters has to look whether the object is still there,
    /// so labels and the texts of a document idle cheaply.
    bool HasTickWork() const override;

    void SetSize(point2df NewSize, geometry_source Source) override;
    void FitToContent() override {}
    bool UpdateLayout() override;
    void LayoutContent(bool UseCurrentWidth) override;
    bool LayoutDependsOnChildren() const override { return true; }
    point2df GetChildrenExtent() const override { return TextExtent.Max({}); }
    double GetChildrenWidth() const override { return GetChildrenExtent().X; }
    double GetChildrenHeight() const override { return GetChildrenExtent().Y; }

    void DrawContent(const reference_pointer<art_bitmap>& Bitmap,
                     const agg::trans_affine& Transform) override;
    /// Appends the outline of every glyph, with its curves.
    void BuildPath(agg::path_storage& Path, double ApproximationScale) override;

    // Paragraph text has a handle at the top left and at the bottom right corner of its margins.
    int GetNumSpecialHandles() const override { return ArtisticText ? 0 : 2; }
    point2df GetSpecialHandleLocation(int Index) const override;
    void SetSpecialHandleLocation(int Index, point2df Point, bool Constrain) override;
    void GetSpecialHandleToolTip(int Index, tqv_string& Title, tqv_string& Text) const override;

private:
    /// Adds the children of this kind of text that are missing.
    void AddStandardChildren();
    void LoadParagraphs(const reference_pointer<zqp_tag>& Tag);
    /// Brings TextLength and the paragraphs' start indexes up to date.
    void CountCharacters();
    /// Removes the characters of inline objects that were deleted behind the text's back.
    void DropDeletedInlineObjects();
    void FormatChanged(dht_format_type Type);
    template <class change>
    void ChangeParagraphsInRange(int Start, int End, change Change);

    text_layout_inputs GetLayoutInputs(std::optional<double> LineWidth) const;
    /// Sets the text anew into lines; artistic text keeps them as they were set, and is fitted.
    void SetLines(std::optional<double> LineWidth);
    /// Takes the lines of Source, whose layout without a line width is current, in place of setting them.
    bool TakeLinesOf(const art_text_object& Source);
    /// TextExtent from the lines.
    void MeasureTextExtent();
    void StretchTo(point2df NewSize);
    /// Stretches the lines that the typesetter set last to ContentScale.
    void FitArtisticText();
    void AlignVertically(const text_typesetter& Typesetter);

    void PrepareToDraw();
    agg::rgba GetGlyphColor(const dht_properties& Properties) const;
    template <class visitor>
    void VisitStretches(const text_layout_line& Line, dht_para_iterator& Walk, visitor Visit) const;

    const bool ArtisticText;
    point2df ContentScale{1, 1};
    /// A document stores only the box of artistic text; the scale follows from it in the first layout pass.
    bool ContentScaleIsKnown = true;
    vertical_alignment VerticalAlignment = vertical_alignment::Top;
    point2df TopLeftMargins;
    point2df BottomRightMargins;
    array<ownership_pointer<art_paragraph>> Paragraphs;
    int TextLength = 0;

    // The last layout
    ownership_pointer<text_layout_inputs> LayoutInputs;
    /// Artistic text: the last lines that the typesetter set, before their stretch.
    ownership_pointer<unstretched_text> Unstretched;
    array<text_layout_line> LineIndexes;
    /// For every index up to TextLength, the pen position from the left edge of its line.
    array<double> CharacterXPositions;
    /// The size of artistic text before it is stretched.
    point2df NaturalSize;
    /// What the lines cover, with the margins.
    point2df TextExtent;
};
