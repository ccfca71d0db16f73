/*
 * Draws a two-colour gradient over the whole target and lets its end points be dragged and
 * coloured. FadePoints and Colors run in parallel: an index names one point in both, and
 * SelectedPoint is the index that SetColor changes. Points are held as fractions of the parent's
 * size and become parent units when handles are placed or the gradient is drawn. Drawing keeps its
 * colour table until a colour or the mode changes. Loading also accepts an older way of counting
 * repetitions, while saving writes just the newer one.
 */
#include "art_engine/effects/art_color_fade.h"

#include "art_engine/effects/effect_properties.h"
#include "art_engine/raster/art_bitmap.h"
#include "art_engine/raster/color.h"
#include "art_engine/raster/paths.h"
#include "tqv_basics/number_text.h"
#include "zqp/zqp_file.h"

namespace {

// Serves both SetRepetitions, which ignores smaller changes, and SaveToTag, which leaves out a
// count this close to 1.
constexpr double RepetitionsTolerance = 1e-9;
constexpr double UnselectedHandleAlpha = 0.5;

// Linear has no keyword: a missing or unrecognised "fade_type" is read as Linear, and SaveToTag
// writes nothing for it.
constexpr keyword<gradient_kind> KindKeywords[] = {
    {gradient_kind::Circular, "circular"}, {gradient_kind::Diamond, "diamond"},
    {gradient_kind::Conic, "conic"},       {gradient_kind::XY, "xy"},
    {gradient_kind::SqrtXY, "sqrtxy"},
};

constexpr keyword<gradient_mode> ModeKeywords[] = {
    {gradient_mode::ShortHSB, "short_hsb"},
    {gradient_mode::LongHSB, "long_hsb"},
    {gradient_mode::RGB, "rgb"},
};

/// What dragging any point but the first one changes.
constexpr keyword<gradient_kind> OuterPointRoles[] = {
    {gradient_kind::Linear, "End"},
    {gradient_kind::Circular, "Size"},
    {gradient_kind::Diamond, "Size and Angle"},
    {gradient_kind::Conic, "Angle"},
    {gradient_kind::XY, "Size and Angle"},
    {gradient_kind::SqrtXY, "Size and Angle"},
};

// Keyword is null when the value searched for has no entry in its table.
void WriteKeyword(zqp_tag& Tag, const tqv_string& Name, const char* Keyword) {
    TQV_CHECK_AS(Keyword, "false");
    Tag.SetAttribute(Name, Keyword);
}

} // namespace

// The colours of one gradient together with the inputs they were built from, so that Draw can tell
// whether they still apply.
class art_color_fade::color_table {
public:
    color_table(const agg::rgba& From, const agg::rgba& To, gradient_mode Mode)
        : From(From), To(To), Mode(Mode) {
        BuildGradientColorTable(Entries, From, To, Mode, false);
    }

    bool IsFor(const agg::rgba& OtherFrom, const agg::rgba& OtherTo, gradient_mode OtherMode) const {
        return IsSameColor(From, OtherFrom) && IsSameColor(To, OtherTo) && Mode == OtherMode;
    }

    gradient_table Entries;

private:
    agg::rgba From;
    agg::rgba To;
    gradient_mode Mode;
};

art_color_fade::art_color_fade(const reference_pointer<zqp_tag>& Tag)
    : art_fill_effect(Tag),
      FadeType(
          FindKeywordValue(KindKeywords, Tag->GetAttribute("fade_type")).value_or(gradient_kind::Linear)),
      FadeMode(FindKeywordValue(ModeKeywords, Tag->GetAttribute("fade_mode")).value_or(gradient_mode::RGB)) {
    LoadRepetitions(*Tag);
    if (const reference_pointer<zqp_tag> Points = Tag->GetTag("points"); Points.IsSet())
        LoadPoints(*Points);
}

ownership_pointer<art_object> art_color_fade::Clone() const {
    auto Copy = MakeOwned<art_color_fade>(*this);
    // Which point is selected belongs to the editing of one object, so a copy starts at its first
    // point.
    Copy->SelectedPoint = 0;
    return Copy;
}

void art_color_fade::SetColor(const agg::rgba& NewColor) {
    // Without a colour at the selected index, the fill's own colour is changed instead, the same
    // one that GetFadePointColor falls back to.
    if (Colors.IsInArray(SelectedPoint))
        ChangeEffectColor(*this, Colors[SelectedPoint], NewColor);
    else
        art_fill_effect::SetColor(NewColor);
}

agg::rgba art_color_fade::GetFadePointColor(int Index) const {
    return Index < Colors.GetNumberOfElements() ? Colors[Index] : art_fill_effect::GetColor();
}

point2df art_color_fade::GetSpecialHandleLocation(int Index) const {
    // Needs a parent: a point at 0.25 across a parent 200 wide lies at 50.
    return FadePoints[Index] * GetParent()->GetSize();
}

void art_color_fade::SetSpecialHandleLocation(int Index, point2df Point, bool) {
    const point2df Whole = GetParent()->GetSize();
    // The inverse of GetSpecialHandleLocation. A parent with no extent along an axis gives 0
    // there, which avoids a division by zero.
    SetFadePointLocation(Index, {Whole.X == 0 ? 0 : Point.X / Whole.X, Whole.Y == 0 ? 0 : Point.Y / Whole.Y});
}

void art_color_fade::SetFadePointLocation(int Index, point2df Point) {
    // The exchange stores the new point and yields the old one, so a drag that ends where it began
    // redraws nothing.
    if (std::exchange(FadePoints[Index], Point) != Point)
        Invalidate();
}

void art_color_fade::SelectSpecialHandle(int Num) {
    TQV_CHECK(Num>=0);
    TQV_CHECK(Num<FadePoints.GetNumberOfElements());
    SelectedPoint = Num;
}

agg::rgba art_color_fade::GetSpecialHandleColor(int Index) const {
    // The alpha given here replaces the colour's own, so the handle of a fully transparent colour
    // can still be seen.
    return agg::rgba(GetFadePointColor(Index), Index == SelectedPoint ? 1.0 : UnselectedHandleAlpha);
}

void art_color_fade::GetSpecialHandleToolTip(int Index, tqv_string& Title, tqv_string& Text) const {
    Text = "Drag to move; Click to select for setting color";
    const char* FirstRole = FadeType == gradient_kind::Linear ? "Start" : "Center";
    // Title is left as the caller passed it when the kind has no role listed.
    if (const char* OuterRole = FindKeywordText(OuterPointRoles, FadeType))
        Title = tqv_string("Gradient Position: ") + (Index == 0 ? FirstRole : OuterRole);
}

void art_color_fade::SetRepetitions(double NewRepetitions) {
    // Raised to the minimum before the comparison, so asking again for too small a count changes
    // nothing.
    NewRepetitions = MaxVal(NewRepetitions, MinRepetitions);
    if (std::abs(NewRepetitions - Repetitions) <= RepetitionsTolerance)
        return;
    Repetitions = NewRepetitions;
    Invalidate();
}

void art_color_fade::Draw(const art_draw_parameters& Parameters) {
    // A document may hold fewer than two points; further ones are kept and saved, but only the
    // first two are drawn.
    if (Colors.GetNumberOfElements() < 2 || FadePoints.GetNumberOfElements() < 2)
        return;
    // A conic fade runs from the second colour to the first. Only the colours trade places; the
    // points are passed on in their usual order.
    const bool Swap = FadeType == gradient_kind::Conic;
    // The colours are drawn as the document keeps them: in a nearly grey colour, the hue that a fade through
    // hues starts from would otherwise be lost on saving.
    const agg::rgba From = GetStoredColor(Colors[Swap ? 1 : 0]);
    const agg::rgba To = GetStoredColor(Colors[Swap ? 0 : 1]);
    // A new table replaces the old one, whose entries are never rewritten.
    if (!Table || !Table->IsFor(From, To, FadeMode))
        Table = std::make_shared<const color_table>(From, To, FadeMode);

    agg::path_storage WholeTarget;
    AddRectangleToPath(Parameters.Bitmap->GetBounds(), WholeTarget);
    // The bitmap's bounds are taken back through the inverse transform, so that drawing them under
    // the transform covers exactly the bitmap, even when it is turned or scaled.
    WholeTarget.transform(~Parameters.Transform);
    Parameters.Bitmap->FillGradient(WholeTarget, Parameters.Transform, Table->Entries,
                                    GetSpecialHandleLocation(0), GetSpecialHandleLocation(1), FadeType, 1.0,
                                    Repetitions, Mirror != 0);
}

void art_color_fade::LoadRepetitions(const zqp_tag& Tag) {
    // Older documents count the runs in both directions, and mirror unless they say otherwise.
    const bool IsOlderForm = Tag.GetAttribute("reps", "1").ToInt() != 1;
    Mirror = static_cast<std::uint8_t>(Tag.GetAttribute("mirror", IsOlderForm ? "1" : "0").ToInt());
    // With "reps" of 6 and no "mirror", Mirror becomes 1 and the 6 runs, there and back, are
    // halved to 3 repetitions. With "reps" absent or 1, "repetitions" is read and not halved.
    Repetitions = MaxVal(ReadNumberAttribute(Tag, IsOlderForm ? "reps" : "repetitions", 1.0), MinRepetitions);
    if (IsOlderForm && Mirror)
        Repetitions /= 2;
}

void art_color_fade::LoadPoints(const zqp_tag& Points) {
    // The points present beforehand go first, so an empty "points" tag leaves none and nothing is
    // drawn.
    FadePoints.Clear();
    Colors.Clear();
    for (const auto& Point : Points.GetTags()) {
        // Both lists grow together for each tag, even where an attribute is missing, which keeps
        // their indices matched.
        FadePoints.Push(StringToDocumentPoint(Point->GetAttribute("loc")));
        Colors.Push(ParseColorString(Point->GetAttribute("color")));
    }
}

void art_color_fade::SaveToTag(const reference_pointer<zqp_tag>& Tag) {
    art_fill_effect::SaveToTag(Tag);
    // Values left out here are the ones that loading assumes: 1 repetition, no mirroring, Linear
    // and RGB.
    if (std::abs(Repetitions - 1.0) > RepetitionsTolerance)
        Tag->SetAttribute("repetitions", DocumentNumberToString(Repetitions));
    WriteNumberAttribute(*Tag, "mirror", Mirror, 0);
    if (FadeType != gradient_kind::Linear)
        WriteKeyword(*Tag, "fade_type", FindKeywordText(KindKeywords, FadeType));
    if (FadeMode != gradient_mode::RGB)
        WriteKeyword(*Tag, "fade_mode", FindKeywordText(ModeKeywords, FadeMode));
    SavePoints(*Tag);
}

void art_color_fade::SavePoints(zqp_tag& Tag) const {
    // The loop below counts by points but also indexes the colours.
    TQV_CHECK(FadePoints.GetNumberOfElements()==Colors.GetNumberOfElements());
    ownership_pointer<zqp_tag> Points = Tag.GetZQPFile()->NewTag("points");
    for (int Index = 0; Index < FadePoints.GetNumberOfElements(); ++Index) {
        // Each point's tag bears the same name as the list that holds it; LoadPoints goes by
        // nesting and does not look at the inner names.
        ownership_pointer<zqp_tag> Point = Tag.GetZQPFile()->NewTag("points");
        Point->SetAttribute("loc", DocumentPointToString(FadePoints[Index]));
        Point->SetAttribute("color", ColorToString(Colors[Index]));
        Points->AddTag(std::move(Point));
    }
    Tag.AddTag(std::move(Points));
}
