#include "art_engine/raster/art_bitmap.h"

#include "art_engine/raster/pixel_kernels.h"

#include <agg_pixfmt_rgba.h>

#include <algorithm>

namespace {

static_assert(int(composite_operation::DestinationOver) == agg::comp_op_dst_over &&
              int(composite_operation::Exclusion) == agg::comp_op_exclusion);

/// Along one axis, the pixels of a transfer that exist in both bitmaps.
struct transfer_range {
    transfer_range(std::int64_t To, std::int64_t From, std::int64_t Wanted, int TargetLength,
                   int SourceLength) {
        const std::int64_t First = std::max({-To, -From, std::int64_t{0}});
        const std::int64_t End = std::min({Wanted, TargetLength - To, SourceLength - From});
        if (First >= End)
            return;
        TargetStart = static_cast<int>(To + First);
        SourceStart = static_cast<int>(From + First);
        Length = static_cast<int>(End - First);
    }

    int TargetStart = 0;
    int SourceStart = 0;
    int Length = 0;
};

/// Calls Transfer(target pixels, source pixels) for every row; the two never overlap.
template <typename F>
void TransferRows(art_bitmap& Target, int X, int Y, const art_bitmap& Source, const rectangle& From,
                  F Transfer) {
    const transfer_range Columns(X, From.Location.X, From.Size.X, Target.GetSize().X, Source.GetSize().X);
    const transfer_range Rows(Y, From.Location.Y, From.Size.Y, Target.GetSize().Y, Source.GetSize().Y);
    if (Columns.Length == 0)
        return;

    // Within one bitmap, each row is read before it is overwritten, and through a copy.
    const bool InPlace = &Source == &Target;
    const bool BottomUp = InPlace && Rows.TargetStart > Rows.SourceStart;
    array<agg::rgba8> RowCopy;
    RowCopy.SetNumberOfElements(InPlace ? Columns.Length : 0);
    for (int Step = 0; Step < Rows.Length; ++Step) {
        const int Row = BottomUp ? Rows.Length - 1 - Step : Step;
        const agg::rgba8* SourcePixels = &Source.GetRow(Rows.SourceStart + Row)[Columns.SourceStart];
        if (InPlace) {
            std::copy_n(SourcePixels, Columns.Length, RowCopy.begin());
            SourcePixels = &RowCopy[0];
        }
        Transfer(Target.GetRow(Rows.TargetStart + Row).subspan(Columns.TargetStart, Columns.Length),
                 SourcePixels);
    }
}

unsigned LimitCover(int Cover) {
    return std::clamp(Cover, 0, art_bitmap::FullCover);
}

void CompositeWithAgg(pixel_span Target, const agg::rgba8* Source, unsigned Cover,
                      composite_operation Operation) {
    using compositor = agg::comp_op_adaptor_rgba_pre<agg::rgba8, agg::order_rgba>;
    for (agg::rgba8& Pixel : Target) {
        agg::rgba8 Color = *Source++;
        PremultiplyPixels({&Color, 1});
        compositor::blend_pix(unsigned(Operation), reinterpret_cast<agg::int8u*>(&Pixel), Color.r, Color.g,
                              Color.b, Color.a, static_cast<agg::cover_type>(Cover));
    }
}

} // namespace

void art_bitmap::CopyFrom(int X, int Y, const reference_pointer<art_bitmap>& Source,
                          const rectangle& SourceRect) {
    TransferRows(*this, X, Y, *Source, SourceRect,
                 [](pixel_span To, const agg::rgba8* From) { std::copy_n(From, To.size(), To.begin()); });
}

void art_bitmap::CopyBitmapAt(int X, int Y, const reference_pointer<art_bitmap>& Source) {
    CopyFrom(X, Y, Source, Source->GetBounds());
}

void art_bitmap::BlendFrom(int X, int Y, const reference_pointer<art_bitmap>& Source,
                           const rectangle& SourceRect, int Cover) {
    TransferRows(*this, X, Y, *Source, SourceRect, [Cover](pixel_span To, const agg::rgba8* From) {
        BlendPixels(To, From, LimitCover(Cover));
    });
}

void art_bitmap::BlendFrom(int X, int Y, const reference_pointer<art_bitmap>& Source, int Cover) {
    BlendFrom(X, Y, Source, Source->GetBounds(), Cover);
}

void art_bitmap::BlendFromAlpha(int X, int Y, const reference_pointer<art_bitmap>& Source,
                                const rectangle& SourceRect, int Cover, composite_operation Operation) {
    TransferRows(*this, X, Y, *Source, SourceRect, [=](pixel_span To, const agg::rgba8* From) {
        if (Operation == composite_operation::DestinationOver)
            BlendStraightPixelsBehind(To, From, LimitCover(Cover));
        else
            CompositeWithAgg(To, From, LimitCover(Cover), Operation);
    });
}

void art_bitmap::BlendFromAlpha(int X, int Y, const reference_pointer<art_bitmap>& Source, int Cover,
                                composite_operation Operation) {
    BlendFromAlpha(X, Y, Source, Source->GetBounds(), Cover, Operation);
}
