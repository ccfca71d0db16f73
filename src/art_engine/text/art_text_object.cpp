/*
 * Creates, copies, loads and saves text objects, keeps their margins and vertical alignment, and
 * finds or makes the text child of other objects. The constructors put paragraphs and children in
 * place first and obtain lines last, so a new text can be measured at once. An inline object is
 * both a child and a character in a run: RemoveChild takes away both, and Update drops characters
 * whose object was deleted elsewhere.
 */
#include "art_engine/text/art_text_object.h"

#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/shapes/art_stencil_shape.h"
#include "art_engine/text/text_layout_inputs.h"
#include "art_engine/text/text_typesetter.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"

namespace {

constexpr point2df DefaultMargins = {10, 10};
constexpr int TopLeftHandle = 0;

// A missing or unknown keyword means Top, which is why SaveToTag writes nothing for Top.
vertical_alignment ParseVerticalAlignment(const tqv_string& Keyword) {
    if (Keyword == "center")
        return vertical_alignment::Center;
    return Keyword == "bottom" ? vertical_alignment::Bottom : vertical_alignment::Top;
}

} // namespace

art_text_object::art_text_object(bool ArtisticText) : ArtisticText(ArtisticText) {
    Handle = {};
    Paragraphs.Add(MakeOwned<art_paragraph>());
    AddStandardChildren();
    if (ArtisticText) {
        // The glyphs of artistic text are only a stencil, so it needs a fill to paint through
        // them.
        AddColorFill(agg::rgba(0, 0, 0, 1));
        Paragraphs[0]->Alignment = text_alignment::Center;
        VerticalAlignment = vertical_alignment::Center;
    } else {
        TopLeftMargins = BottomRightMargins = DefaultMargins;
    }
    LayoutText(false, 0);
}

art_text_object::art_text_object(const art_text_object& Source)
    : art_object(Source), ArtisticText(Source.ArtisticText), ContentScale(Source.ContentScale),
      ContentScaleIsKnown(Source.ContentScaleIsKnown), VerticalAlignment(Source.VerticalAlignment),
      TopLeftMargins(Source.TopLeftMargins), BottomRightMargins(Source.BottomRightMargins),
      NaturalSize(Source.NaturalSize) {
    // Cloned paragraphs still refer to the source's inline objects. The twin is the child at the
    // same index here, which relies on the base copy keeping the order of the children.
    const auto FindTwin = [&](const reference_pointer<art_object>& Original) {
        const int Index = Source.GetChildIndex(Original);
        // An object that is no longer a child of the source has no twin; null drops its character,
        // so the copy does not hold on to it.
        return Index >= 0 ? GetChild(Index) : nullptr;
    };
    for (const auto& Paragraph : Source.Paragraphs) {
        Paragraphs.Add(Paragraph->Clone());
        Paragraphs.Peek()->MapInlineObjects(FindTwin);
    }
    // With the source's lines, it draws as the source does.
    if (TakeLinesOf(Source))
        KeepChangeCountOf(Source);
    else
        LayoutText(false, 0);
}

// ArtisticText is declared before ContentScaleIsKnown, so it is already set when the latter reads
// it. Moving the declarations would break this.
art_text_object::art_text_object(const reference_pointer<zqp_tag>& Tag)
    : art_object(Tag), ArtisticText(Tag->HasAttribute("artistic_text")), ContentScaleIsKnown(!ArtisticText) {
    if (!ArtisticText) {
        TopLeftMargins = StringToDocumentPoint(Tag->GetAttribute("tlmargins"));
        BottomRightMargins = StringToDocumentPoint(Tag->GetAttribute("brmargins"));
        VerticalAlignment = ParseVerticalAlignment(Tag->GetAttribute("valign").ToLower());
    }
    // The paragraphs know their inline objects by position, so the children must still be as they were read.
    LoadParagraphs(Tag);
    AddStandardChildren();
    LayoutText(false, 0);
}

art_text_object::~art_text_object() = default;

ownership_pointer<art_object> art_text_object::Clone() const {
    return MakeOwned<art_text_object>(*this);
}

// Also runs on loaded texts, whose children may already be there, so each step adds only what is
// missing.
void art_text_object::AddStandardChildren() {
    if (ArtisticText) {
        // The mode is set even on a child that was loaded, since the fills depend on the glyphs
        // being a stencil.
        GetOrAddDrawParentsCustomFill()->ChangeStackMode(stack_mode::PlusStencil);
        return;
    }
    if (!HasAdditiveStencil())
        EmplaceChild<art_stencil_shape>(MakeOwned<art_rectangle_shape>());
    GetOrAddDrawParentsCustomFill();
}

// The cast gives null when the parent is another kind of object, and the answer is then false.
bool art_text_object::DrawsGlyphStencil(const art_object& Object) {
    const auto* Text = dynamic_cast<const art_text_object*>(Object.GetParent().Access());
    return Text && Text->ArtisticText && Object.IsDrawParentsCustomFill();
}

// Documents

void art_text_object::LoadParagraphs(const reference_pointer<zqp_tag>& Tag) {
    // Child tags with other names are passed over here.
    for (const auto& Child : Tag->GetTags())
        if (Child->GetName().ToLower() == "p")
            Paragraphs.Add(MakeOwned<art_paragraph>(Child, GetChildren()));
    // Other code relies on there being a paragraph, so a document without one gets an empty one.
    if (Paragraphs.IsEmpty())
        Paragraphs.Add(MakeOwned<art_paragraph>());
}

void art_text_object::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    art_object::SaveToTag(Tag);
    // Loading only asks whether the attribute is present, so it needs no value.
    if (ArtisticText)
        Tag->SetAttribute("artistic_text", "");
    if (TopLeftMargins != point2df())
        Tag->SetAttribute("tlmargins", DocumentPointToString(TopLeftMargins));
    if (BottomRightMargins != point2df())
        Tag->SetAttribute("brmargins", DocumentPointToString(BottomRightMargins));
    if (VerticalAlignment != vertical_alignment::Top)
        Tag->SetAttribute("valign", VerticalAlignment == vertical_alignment::Center ? "center" : "bottom");
    for (const auto& Paragraph : Paragraphs)
        Tag->AddTag(Paragraph->MakeTag(Tag->GetZQPFile()));
}

void art_text_object::LogDebugInfo() const {
    IncreaseDebugLogIndent();
    art_object::LogDebugInfo();
    DecreaseDebugLogIndent();
}

// Children

ownership_pointer<art_object> art_text_object::RemoveChild(const reference_pointer<art_object>& Child) {
    // The character goes first; otherwise a run would still refer to an object that is no longer a
    // child.
    RemoveInlineObject(Child);
    return art_object::RemoveChild(Child);
}

bool art_text_object::HasTickWork() const {
    // An element that cannot contain text is an inline object, and the search stops at the first
    // one found.
    const auto HoldsObject = [](const auto& Paragraph) {
        return std::ranges::any_of(Paragraph->GetFormattedTexts(), [](const auto& Run) {
            return std::ranges::any_of(Run->GetCharacters(), [](const dht_characters& Element) {
                return !Element.CanContainText();
            });
        });
    };
    // The only work that Update adds to the base class concerns inline objects. Further work there
    // would need its own condition here, or a text without such objects could miss it.
    return std::ranges::any_of(Paragraphs, HoldsObject) || HasTickWorkBeyond<art_text_object>();
}

void art_text_object::Update() {
    // A child's frame work may delete this text.
    const reference_pointer<art_text_object> Self = this;
    art_object::Update();
    // This follows the base update, so that objects deleted during it lose their characters in the
    // same tick.
    if (Self.IsSet())
        DropDeletedInlineObjects();
}

// Margins and alignment

void art_text_object::SetMargins(point2df TopLeft, point2df BottomRight) {
    if (TopLeft == TopLeftMargins && BottomRight == BottomRightMargins)
        return;
    TopLeftMargins = TopLeft;
    BottomRightMargins = BottomRight;
    TextChanged();
}

void art_text_object::SetVerticalAlignment(vertical_alignment Alignment) {
    // The exchange stores the new alignment and yields the old one, so setting the same value
    // again asks for no layout.
    if (std::exchange(VerticalAlignment, Alignment) != Alignment)
        TextChanged();
}

point2df art_text_object::GetSpecialHandleLocation(int Index) const {
    // The second handle is measured from the far corner: a size of 200 by 100 with margins of 10
    // puts it at (190, 90).
    return Index == TopLeftHandle ? TopLeftMargins : GetSize() - BottomRightMargins;
}

void art_text_object::SetSpecialHandleLocation(int Index, point2df Point, bool /*Constrain*/) {
    // The inverse of GetSpecialHandleLocation, with the other corner's margins passed on
    // unchanged. In a box of 200 by 100, dragging the second handle to (180, 90) gives margins of
    // 20 and 10.
    if (Index == TopLeftHandle)
        SetMargins(Point, BottomRightMargins);
    else
        SetMargins(TopLeftMargins, GetSize() - Point);
}

void art_text_object::GetSpecialHandleToolTip(int Index, tqv_string& Title, tqv_string& Text) const {
    Title = Index == TopLeftHandle ? "Top Left Margins" : "Bottom Right Margins";
    Text = "Drag to adjust the margins";
}

// The text child of any object

reference_pointer<art_text_object> art_object::GetTextChild() const {
    return FindChildOfType<art_text_object>();
}

reference_pointer<art_text_object> art_object::GetOrCreateTextChild() {
    // An existing text child is answered as it is; its location and size are not adjusted.
    if (const auto Existing = GetTextChild(); Existing.IsSet())
        return Existing;
    // The new child is paragraph text that starts at the parent's origin and takes the parent's
    // present size, so its lines wrap within that box.
    const auto Text = EmplaceChild<art_text_object>(false);
    Text->SetLocationSimple({});
    Text->SetSizeSimple(GetSize());
    return Text;
}
