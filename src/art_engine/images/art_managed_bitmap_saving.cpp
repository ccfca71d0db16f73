#include "art_engine/images/art_managed_bitmap.h"

#include "art_engine/images/image_codecs.h"
#include "tqv_basics/number_text.h"
#include "tqv_basics/numbers.h"
#include "zqp/zqp_file.h"

#include <algorithm>

namespace {

constexpr double BudgetPerPixel = 0.33;
constexpr unsigned BudgetForHeaders = 2048;
constexpr point2df NothingUsed(-1.0, -1.0);

/// An edge that overshoots a pixel's border by less than this does so only by rounding.
constexpr double EdgeTolerance = 1e-6;

unsigned GetByteBudget(point2d Size) {
    return static_cast<unsigned>(std::ceil(BudgetPerPixel * Size.X * Size.Y)) + BudgetForHeaders;
}

/// The area, given in the pixels of a picture of one size, in those of the same picture at another size.
rectanglef Rescale(const rectanglef& Area, point2d From, point2d To) {
    const auto Map = [&](point2df Point) {
        return point2df(Point.X * To.X / From.X, Point.Y * To.Y / From.Y);
    };
    return {Map(Area.Location), Map(Area.Size)};
}

/// The pixels of a picture of the given size that the area touches.
rectangle GetTouchedPixels(const rectanglef& Area, point2d Size) {
    const auto Touched = [](double Start, double Length, int Limit) {
        const int First = std::clamp(SaturateToInt(std::floor(Start + EdgeTolerance)), 0, Limit);
        const int End = std::clamp(SaturateToInt(std::ceil(Start + Length - EdgeTolerance)), First, Limit);
        return std::pair(First, End - First);
    };
    const auto [X, Width] = Touched(Area.Location.X, Area.Size.X, Size.X);
    const auto [Y, Height] = Touched(Area.Location.Y, Area.Size.Y, Size.Y);
    return {{X, Y}, {Width, Height}};
}

/// What a drawing of the part shown reads beyond it, so that a reopened document draws the same pixels:
/// a pixel that the part's edge covers only in part is sampled at its centre, up to a pixel of a picture
/// shown at half size (the smallest a saved level is shown at) past the edge, and the filter blends in the
/// next one.
constexpr int NeighbourPixels = 2;

/// The area with its neighbours, where the picture has them.
rectangle AddNeighbours(const rectangle& Area, point2d Size) {
    if (Area.Size.X <= 0 || Area.Size.Y <= 0)
        return Area;
    const point2d Margin(NeighbourPixels, NeighbourPixels);
    const point2d Start = (Area.Location - Margin).Max({0, 0});
    const point2d End = (Area.Location + Area.Size + Margin).Min(Size);
    return {Start, End - Start};
}

tqv_string EncodeForSize(const reference_pointer<art_bitmap>& Source, const rectangle& Area, bool Lossless) {
    ownership_pointer<art_bitmap> Part;
    reference_pointer<art_bitmap> Picture = Source;
    if (Area.Size != Source->GetSize()) {
        Part = MakeOwned<art_bitmap>(Area.Size);
        Part->CopyFrom(0, 0, Source, Area);
        Picture = Part;
    }

    tqv_string Bytes;
    if (Lossless)
        SaveImageToString(Bytes, Picture, image_format::PNG);
    else
        SaveImageToStringWithinSize(Bytes, Picture, GetByteBudget(Area.Size), false);
    return Bytes;
}

} // namespace

void art_managed_bitmap::ResetUsage(bool IsUsed) {
    Used = IsUsed;
    if (!Used) {
        NeededSize = {};
        UsedArea.Size = NothingUsed;
    }
}

void art_managed_bitmap::AddUsedArea(const rectanglef& Area) {
    const rectanglef Clipped = Area.Intersect(rectanglef(GetSize()));
    UsedArea = UsedArea.Size == NothingUsed ? Clipped : UsedArea.Union(Clipped);
    Used = true;
}

int art_managed_bitmap::ChooseLevelForSaving() const {
    // The level that the document itself is drawn from. A level of its own is made from the stored part,
    // which need not line up with the halving of the whole picture, so a finer one than that would be drawn
    // from another level on reopening, and a coarser one would lose what is shown.
    if (MipLevelSizes.IsEmpty() || MipLevelSizes[0].X <= 0 || MipLevelSizes[0].Y <= 0)
        return 0;
    const point2d Size = MipLevelSizes[0];
    return ChooseLevelForDrawing((NeededSize.X / Size.X + NeededSize.Y / Size.Y) / 2);
}

const tqv_string& art_managed_bitmap::GetBytesToSave(int Level, const rectangle& Area) {
    if (!Saved.Bytes.IsEmpty() && Saved.Level == Level && Saved.Area == Area)
        return Saved.Bytes;

    // Bytes whose format only their file's name tells could not be read back from the document.
    const bool WholeAndSmall = Area.Size == GetSize() &&
                               OriginalFileBytes->View().size() < GetByteBudget(Area.Size) && !FormatFromName;
    if (!OriginalFileBytes->IsEmpty() && (Animated || WholeAndSmall))
        return *OriginalFileBytes;

    const rectangle Encoded = Area.Size.X > 0 && Area.Size.Y > 0 ? Area : rectangle({0, 0}, {1, 1});
    const reference_pointer<art_bitmap> Source = GetBitmap(0, Level);
    Saved = {EncodeForSize(Source, Encoded, HasTransparency(Level)), Level, Encoded};
    return Saved.Bytes;
}

ownership_pointer<zqp_tag> art_managed_bitmap::SaveToTag(const reference_pointer<zqp_file>& File) {
    ownership_pointer<zqp_tag> Tag = File->NewTag("bitmap");
    Tag->SetAttribute("bitmap_id", IntToString(ID));
    if (!TryToDecode()) {
        Tag->SetAttribute("pixel_data", *OriginalFileBytes);
        return Tag;
    }

    const point2d FullSize = GetSize();
    const int Level = ChooseLevelForSaving();
    const point2d LevelSize = MipLevelSizes[Level];
    const rectanglef WholePixels(GetTouchedPixels(UsedArea, FullSize));
    const rectangle Area =
        AddNeighbours(GetTouchedPixels(Rescale(WholePixels, FullSize, LevelSize), LevelSize), LevelSize);
    UsedArea = Rescale(rectanglef(Area), LevelSize, FullSize);
    Tag->SetAttribute("pixel_data", GetBytesToSave(Level, Area));
    return Tag;
}
