#include "zuvo_editor/widgets/art_message_box.h"

#include "art_engine/effects/art_shadow.h"
#include "art_engine/object/art_top_object.h"
#include "art_engine/shapes/art_rectangle_shape.h"
#include "art_engine/text/art_text_object.h"
#include "art_engine/text/character_measures.h"
#include "zuvo_editor/widgets/art_close_parent_button.h"
#include "zuvo_lib/key_code.h"

#include <array>
#include <cmath>
#include <functional>
#include <optional>

namespace {

constexpr point2df CornerRadii = {3, 3};
constexpr point2df TopLeftMargins = {20, 10};
/// The buttons stand in the bottom margin.
constexpr point2df BottomRightMargins = {20, 50};
constexpr point2df ButtonSize = {80, 20};
constexpr double ButtonBottomGap = 15;
constexpr double MaxShareOfParentWidth = 0.8;
constexpr double NarrowestWrapWidth = 300;
/// Between the box and the window's edge, for its shadow.
constexpr double ShadowRoom = 10;
/// What a cut text ends with; the engine's 8-bit text has no single character for it.
constexpr std::string_view CutMark = "...";

/// The length of the longest start of Word that `Fits`, at least one character. The search doubles a length
/// that fits and then halves the step, so that it never measures more than twice what fits.
std::size_t LongestFittingStart(std::string_view Word, const std::function<bool(std::string_view)>& Fits) {
    std::size_t Fitting = 1;
    std::size_t TooLong = Word.size() + 1;
    while (Fitting < Word.size()) {
        const std::size_t Longer = std::min(2 * Fitting, Word.size());
        if (!Fits(Word.substr(0, Longer))) {
            TooLong = Longer;
            break;
        }
        Fitting = Longer;
    }
    while (TooLong - Fitting > 1) {
        const std::size_t Middle = (Fitting + TooLong) / 2;
        (Fits(Word.substr(0, Middle)) ? Fitting : TooLong) = Middle;
    }
    return Fitting;
}

/// Breaks every run of characters without a space or line break, such as a path, that is wider than a line
/// as `Fits` measures it, so that the lines can wrap within the box. The time grows with the text's length.
tqv_string BreakLongWords(const tqv_string& Text, const std::function<bool(std::string_view)>& Fits) {
    std::string Broken;
    std::string_view Rest = Text.View();
    while (!Rest.empty()) {
        const std::size_t End = std::min(Rest.find_first_of(" \n"), Rest.size());
        std::string_view Word = Rest.substr(0, End);
        if (!Fits(Word)) {
            for (std::size_t Length = LongestFittingStart(Word, Fits); Length < Word.size();
                 Length = LongestFittingStart(Word, Fits)) {
                Broken.append(Word.substr(0, Length)) += '\n';
                Word.remove_prefix(Length);
            }
        }
        Broken += Word;
        Rest.remove_prefix(End);
        if (!Rest.empty()) {
            Broken += Rest.front();
            Rest.remove_prefix(1);
        }
    }
    return tqv_string(Broken);
}

/// How many characters of Text a room of that size can show at most, in the format of a box's text: no line
/// is lower than the font's height, and none holds more characters than the narrowest of them fit across,
/// besides the blank or line end where it breaks. Blanks that a line swallows where it wraps are not counted.
int CountShowable(const tqv_string& Text, point2df Room) {
    std::array<bool, 256> Used{};
    for (const char Character : Text.View())
        Used[static_cast<unsigned char>(Character)] = true;
    tqv_string Kinds;
    for (int Code = ' '; Code < static_cast<int>(Used.size()); ++Code)
        if (Used[Code])
            Kinds += static_cast<char>(Code);

    // Nothing is narrower or lower than a unit.
    double Narrowest = 1;
    double LineHeight = 1;
    if (!Kinds.IsEmpty()) {
        art_text_object Probe(false);
        Probe.AppendText(Kinds);
        const paragraph_measures Measures(Probe.GetParagraphAt(0));
        Narrowest = HUGE_VAL;
        LineHeight = HUGE_VAL;
        for (int Index = 0; Measures.IsInArray(Index); ++Index) {
            Narrowest = MinVal(Narrowest, Measures[Index].Advance);
            // The line's pitch is rounded to whole units.
            LineHeight = MinVal(LineHeight, Measures[Index].Ascent + Measures[Index].Descent - 1);
        }
        Narrowest = MaxVal(Narrowest, 1.0);
        LineHeight = MaxVal(LineHeight, 1.0);
    }
    const double Lines = std::floor(MaxVal(Room.Y, 0.0) / LineHeight) + 1;
    const double PerLine = std::floor(MaxVal(Room.X, 0.0) / Narrowest) + 2;
    return SaturateToInt(Lines * PerLine);
}

} // namespace

reference_pointer<art_message_box>
art_message_box::CreateMessageBox(const reference_pointer<art_object>& Parent, const tqv_string& Name,
                                  const tqv_string& Text, ownership_pointer<art_button_action> Action,
                                  bool WithCancel) {
    const double MaxTextWidth = MaxShareOfParentWidth * Parent->GetSize().X;
    // A text longer than the window can show, as a file may bring, is cut before anything lays it out.
    const int Showable = CountShowable(Text, GetTextRoom(Parent->GetSize()));
    const bool CutShort = Text.GetLength() > Showable;
    const tqv_string Shown = CutShort ? tqv_string(Text.View().substr(0, Showable)) : Text;
    auto Box =
        Parent->EmplaceChild<art_message_box>(Name, Shown, std::move(Action), WithCancel, MaxTextWidth);
    // A box that could not be laid out would be half a message.
    try {
        Box->FitInto(Parent->GetSize(), CutShort);
    } catch (...) {
        Box->MarkForDeletion();
        throw;
    }
    return Box;
}

art_message_box::art_message_box(const tqv_string& Name, const tqv_string& Text,
                                 ownership_pointer<art_button_action> Action, bool WithCancel,
                                 double MaxTextWidth)
    : art_object(Name), Action(std::move(Action)) {
    SetShape(MakeOwned<art_rectangle_shape>(CornerRadii));
    AddColorFill(widget_colors::Face);
    AddOutline(1, widget_colors::Frame);
    AddWidgetShadow(*this);
    AddText(Text, MaxVal(MaxTextWidth, NarrowestWrapWidth));
    GetFloatingAutoLayout()->SetLayout(layout_mode::FractionFitChildren, {0.5, 0.5}, {});

    AddButton("Okay", true, WithCancel ? 0.333 : 0.5);
    if (WithCancel)
        AddButton("Cancel", false, 0.666);
}

art_message_box::~art_message_box() {
    ReturnFocus();
}

void art_message_box::AddText(const tqv_string& Message, double WrapWidth) {
    const auto Text = GetOrCreateTextChild();
    Text->GetFloatingAutoLayout()->SetLayout(layout_mode::FixedFitChildren, {}, {});
    Text->AppendText(Message);
    Text->SetMargins(TopLeftMargins, BottomRightMargins);
    Text->UpdateLayout();
    if (Text->GetSize().X > WrapWidth)
        Text->GetFloatingAutoLayout()->SetHLayout(layout_mode::Fixed, 0, WrapWidth);
}

point2df art_message_box::GetTextRoom(point2df ParentSize) {
    return ParentSize - point2df(2 * ShadowRoom, 2 * ShadowRoom) - TopLeftMargins - BottomRightMargins;
}

void art_message_box::FitInto(point2df ParentSize, bool CutShort) {
    const auto Text = GetTextChild();
    // The shadow lies beside the box.
    const point2df Room = ParentSize - point2df(2 * ShadowRoom, 2 * ShadowRoom);
    if (GetTextRoom(ParentSize).X <= 0 || GetTextRoom(ParentSize).Y <= 0)
        return;
    const auto LayOut = [&](const tqv_string& Shown, std::optional<double> WrapWidth) {
        Text->SetText(Shown);
        Text->GetFloatingAutoLayout()->SetLayout(layout_mode::FixedFitChildren, {}, {});
        if (WrapWidth)
            Text->GetFloatingAutoLayout()->SetHLayout(layout_mode::Fixed, 0, *WrapWidth);
        Text->TextChanged();
        Text->UpdateLayout();
        return Text->GetSize();
    };
    const tqv_string Whole = Text->GetText();
    Text->UpdateLayout();
    const double WrapWidth = MinVal(Text->GetSize().X, Room.X);
    const tqv_string Broken = BreakLongWords(Whole, [&](std::string_view Word) {
        return Word.size() <= 1 || LayOut(tqv_string(Word), {}).X <= WrapWidth;
    });
    if (!CutShort && LayOut(Broken, WrapWidth).Y <= Room.Y)
        return;
    // The most of the text's beginning that fits, with the mark that says it goes on.
    const auto Cut = [&](int Length) {
        return tqv_string(Broken.View().substr(0, Length)) + tqv_string(CutMark);
    };
    int Shortest = 0, Longest = Broken.GetLength();
    while (Shortest < Longest) {
        const int Middle = (Shortest + Longest + 1) / 2;
        if (LayOut(Cut(Middle), WrapWidth).Y <= Room.Y)
            Shortest = Middle;
        else
            Longest = Middle - 1;
    }
    LayOut(Cut(Shortest), WrapWidth);
}

void art_message_box::AddButton(const tqv_string& Label, bool IsOkay, double WidthFraction) {
    const auto Button = EmplaceChild<art_close_parent_button>(this, Label, IsOkay, point2df(), ButtonSize);
    Button->SetHandle({0.5, 1});
    Button->GetFloatingAutoLayout()->SetHLayout(layout_mode::FractionFitChildren, WidthFraction, 0);
    Button->GetFloatingAutoLayout()->SetVLayout(layout_mode::FarEdgeFitChildren, -ButtonBottomGap, 0);
}

void art_message_box::ParentChanged() {
    InputSet = GetTopObject()->GetHumanInputSet();
    PreviousFocus = TakeKeyboardFocus();
}

reference_pointer<art_object> art_message_box::HandleKeyEvent(const reference_pointer<art_key_event>& Event) {
    if (!Event->IsTypingEvent())
        return {};
    const int Character = key_code(Event->GetTypedKey()).ToCharacter();
    if (Character == key::Enter)
        OnOkay();
    else if (Character == key::Escape)
        OnCancel();
    return {};
}

void art_message_box::OnOkay() {
    if (GetMarkedForDeletion())
        return;
    // Closed first, so that an action that fails does not leave the question open.
    Close();
    if (Action.IsSet())
        Action->Execute();
}

void art_message_box::OnCancel() {
    Close();
}

void art_message_box::Close() {
    // The box must leave the screen even while errors keep its parent from deleting it.
    Invalidate();
    MarkForDeletion();
    ReturnFocus();
}

void art_message_box::ReturnFocus() {
    if (!InputSet.IsSet())
        return;
    // HasKeyboardFocus would say no in a window that has no focus itself.
    const auto Holder = InputSet->GetKeyboardFocus();
    if (Holder == this) {
        InputSet->SetKeyboardFocus(PreviousFocus);
        return;
    }
    // A later box may be waiting to hand the focus back to this one.
    for (auto Box = DynamicCast<art_message_box>(Holder); Box.IsSet();
         Box = DynamicCast<art_message_box>(Box->PreviousFocus)) {
        if (Box->PreviousFocus == this)
            Box->PreviousFocus = PreviousFocus;
    }
}

reference_pointer<art_message_box> ShowMessageBox(const reference_pointer<art_object>& Parent,
                                                  const tqv_string& Title, const tqv_string& Text,
                                                  ownership_pointer<art_button_action> OnOkay,
                                                  bool WithCancel) {
    return art_message_box::CreateMessageBox(Parent, Title, Text, std::move(OnOkay), WithCancel);
}

reference_pointer<art_message_box> ShowAlert(const reference_pointer<art_object>& Parent,
                                             const tqv_string& Text) {
    return ShowMessageBox(Parent, "Alert", Text);
}
