/*
 * Turns bitmaps into GIF bytes, as a still image or as an animation built frame by frame. Both
 * ways go through ConvertToFIB8, which dithers a bitmap to indices into a palette of 256 colours.
 * For an animation, AddFrame appends pages to a GIF held in memory, and frames must come in order
 * of their end times. Close writes the result to the named file, while TakeFileBytes hands it over
 * instead; either one ends the writer's use.
 */
#include "art_engine/images/gif_writer.h"

#include "art_engine/images/ditherer.h"
#include "art_engine/images/free_image.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/number_text.h"
#include "tqv_basics/numbers.h"
#include "zuvo_lib/files.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr BYTE LeavePageInPlace = 1;
// GIF stores widths and heights in 16 bits.
constexpr int MaxGifSide = 0xFFFF;

class stopwatch {
public:
    /// The seconds, to the millisecond, since the last call or the start.
    double Lap() {
        const auto Elapsed = std::chrono::floor<std::chrono::milliseconds>(clock::now() - Start);
        // Start advances by the whole milliseconds reported, so the remainder counts towards the
        // next lap: after 1.7 ms it returns 0.001 and carries 0.7 ms over.
        Start += Elapsed;
        return std::chrono::duration<double>(Elapsed).count();
    }

private:
    using clock = std::chrono::steady_clock;

    clock::time_point Start = clock::now();
};

void LogTime(const tqv_string& Stage, double Seconds) {
    WriteDebugLog("SaveImageToGifString" + Stage + "=" + DoubleToString(Seconds));
}

fi_bitmap ConvertToFIB8(const reference_pointer<art_bitmap>& Bitmap,
                        const reference_pointer<art_color_palette>& ColorPalette,
                        const reference_pointer<art_bitmap>& PreviousFrame) {
    const point2d Size = Bitmap->GetSize();
    TQV_CHECK(Size.X<=MaxGifSide && Size.Y<=MaxGifSide);
    // The palette of an 8-bit FreeImage bitmap has 256 entries, and the copy below writes one for
    // each colour without checking for room.
    TQV_CHECK(ColorPalette->Colors.GetNumberOfElements()==256);
    fi_bitmap FIBitmap = AllocateFIBitmap(Size, 8);
    TQV_CHECK(FreeImage_GetBPP(FIBitmap.get())==8);
    FreeImage_SetTransparentIndex(FIBitmap.get(), ditherer::TransparentIndex);
    std::ranges::transform(ColorPalette->Colors, FreeImage_GetPalette(FIBitmap.get()), [](color_rgb8 Color) {
        return RGBQUAD{.rgbBlue = Color.B, .rgbGreen = Color.G, .rgbRed = Color.R, .rgbReserved = 0};
    });

    // The ditherer takes no row number, so the rows must be asked for from the top down, once
    // each. PreviousFrame is empty for a still image.
    ditherer Ditherer(*Bitmap, *ColorPalette, PreviousFrame.Access());
    for (int Y = 0; Y < Size.Y; ++Y)
        Ditherer.MapNextRow(GetFIBitmapRow(FIBitmap.get(), Y));
    return FIBitmap;
}

} // namespace

tqv_string SaveImageToGifString(const reference_pointer<art_bitmap>& Bitmap,
                                const reference_pointer<art_color_palette>& Palette) {
    stopwatch Watch;
    const fi_bitmap Indexed = ConvertToFIB8(Bitmap, Palette, {});
    LogTime("(withCP) ConvertToFIB8", Watch.Lap());
    tqv_string Bytes = EncodeFIBitmap(Indexed.get(), FIF_GIF);
    LogTime("(withCP) FreeImage_SaveToMemory", Watch.Lap());
    return Bytes;
}

tqv_string SaveImageToGifString(const reference_pointer<art_bitmap>& Bitmap) {
    stopwatch Watch;
    const ownership_pointer<art_color_palette> Palette = GenerateOptimalColorPalette(Bitmap);
    const double Generating = Watch.Lap();
    // Sorting has to come before the bitmap is mapped, because the pixels store positions in the
    // palette.
    Palette->SortColors();
    const double Sorting = Watch.Lap();
    tqv_string Bytes = SaveImageToGifString(Bitmap, Palette);
    const double Saving = Watch.Lap();

    // Logged after the nested save, so its two lines come before these.
    LogTime("() GenerateOptimalColorPalette", Generating);
    LogTime("() SortColors", Sorting);
    LogTime("() SaveImageToGifString(with color palette)", Saving);
    LogTime("() Total", Generating + Sorting + Saving);
    return Bytes;
}

/// The pages are appended to an empty GIF in memory, so that FreeImage never owns the file.
struct ani_gif_writer::open_gif {
    // Declared before Pages so that it is opened first and closed last: the multi-page bitmap goes
    // on using the stream it was loaded from.
    fi_memory Empty = OpenMemoryForWriting();
    fi_multi_bitmap Pages{FreeImage_LoadMultiBitmapFromMemory(FIF_GIF, Empty.get())};
};

ani_gif_writer::ani_gif_writer(const tqv_string& FileName)
    : FileName(FileName), VFIMultiBitmap(std::make_unique<open_gif>()) {
    if (!VFIMultiBitmap->Pages)
        throw tqv_error("art_gif_writer() Error Opening MultiBitmap for Gif writing. Error=" +
                        LastFreeImageError);
}

ani_gif_writer::~ani_gif_writer() {
    // An exception that left a destructor would end the program.
    try {
        Close();
    } catch (...) {
        // Whoever needs to know of a failure calls Close.
    }
}

void ani_gif_writer::AddFrame(const reference_pointer<art_bitmap>& Frame, double EndTime,
                              const reference_pointer<art_color_palette>& Palette,
                              const reference_pointer<art_bitmap>& PreviousFrame) {
    TQV_CHECK(VFIMultiBitmap);
    // The end time, not the delay, is rounded to hundredths of a second, GIF's unit, so rounding
    // errors do not add up. Ends at 3, 7 and 10 hundredths give delays of 3, 4 and 3.
    const int CentiTime = SaturateToInt(EndTime * 100 + 0.5);
    const std::int64_t CentiFrameDelay = std::int64_t{CentiTime} - LastCentiTime;
    // End times may repeat, which gives a delay of 0, but may not go back.
    TQV_CHECK(CentiFrameDelay>=0);

    const fi_bitmap Page = ConvertToFIB8(Frame, Palette, PreviousFrame);
    // FreeImage takes the frame time in milliseconds, so 4 hundredths become 40.
    const auto Milliseconds = static_cast<DWORD>(CentiFrameDelay * 10);
    FreeImage_SetupTag(Page.get(), FIMD_ANIMATION, "FrameTime", FIDT_LONG, 1, &Milliseconds);
    // The page stays on screen under the next one, whose transparent pixels let it show through.
    FreeImage_SetupTag(Page.get(), FIMD_ANIMATION, "DisposalMethod", FIDT_BYTE, 1, &LeavePageInPlace);

    FIMULTIBITMAP* Pages = VFIMultiBitmap->Pages.get();
    // FreeImage_AppendPage returns nothing, so a page count that did not grow is how a failure
    // shows.
    const int PagesBefore = FreeImage_GetPageCount(Pages);
    FreeImage_AppendPage(Pages, Page.get());
    if (FreeImage_GetPageCount(Pages) != PagesBefore + 1)
        throw tqv_error("art_gif_writer() Error adding a frame. Error=" + LastFreeImageError);
    // Set last, so a frame that failed leaves the time of the one before it.
    LastCentiTime = CentiTime;
}

void ani_gif_writer::Close() {
    // With no file name the bytes are taken and dropped, and with no frames no file is written.
    if (const tqv_string Bytes = TakeFileBytes(); !Bytes.IsEmpty() && !FileName.IsEmpty())
        WriteWholeFile(FileName, Bytes);
}

tqv_string ani_gif_writer::TakeFileBytes() {
    // Taking the GIF out empties the writer even if saving throws. A second call then returns
    // nothing, so the destructor's Close does no harm after an explicit one, and a later AddFrame
    // fails its check.
    const std::unique_ptr<open_gif> Gif = std::move(VFIMultiBitmap);
    if (!Gif || FreeImage_GetPageCount(Gif->Pages.get()) == 0)
        return {};
    const fi_memory Output = OpenMemoryForWriting();
    if (!FreeImage_SaveMultiBitmapToMemory(FIF_GIF, Gif->Pages.get(), Output.get(), 0))
        throw tqv_error("art_gif_writer() Error writing the frames. Error=" + LastFreeImageError);
    return GetWrittenBytes(Output.get());
}
