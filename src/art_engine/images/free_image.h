#pragma once

#include "art_engine/raster/art_bitmap.h"
#include "tqv_basics/tqv_string.h"

#include <FreeImage.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

// For the codecs' own sources: owners of FreeImage's handles, its error text, and pixels to it and back.

struct free_image_deleter {
    void operator()(FIBITMAP* Bitmap) const { FreeImage_Unload(Bitmap); }
    void operator()(FIMEMORY* Memory) const { FreeImage_CloseMemory(Memory); }
    void operator()(FIMULTIBITMAP* Pages) const { FreeImage_CloseMultiBitmap(Pages); }
    void operator()(FITAG* Tag) const { FreeImage_DeleteTag(Tag); }
};

using fi_bitmap = std::unique_ptr<FIBITMAP, free_image_deleter>;
using fi_memory = std::unique_ptr<FIMEMORY, free_image_deleter>;
using fi_multi_bitmap = std::unique_ptr<FIMULTIBITMAP, free_image_deleter>;
using fi_tag = std::unique_ptr<FITAG, free_image_deleter>;

/// The last message that FreeImage reported; it may be older than the failure at hand.
extern tqv_string LastFreeImageError;

// Every conversation with FreeImage starts with one of these two, which also ask it for its messages.

/// The bytes must outlive the stream.
fi_memory OpenMemoryForReading(const tqv_string& Bytes);
fi_memory OpenMemoryForWriting();

/// The format of the bytes that the stream reads, as FreeImage tells it, but a camera's raw format only for
/// bytes that claim it by their signature: FreeImage would have the camera-raw library read every TIFF, and
/// every file that no other format claims, through.
FREE_IMAGE_FORMAT DetectFormat(FIMEMORY* Memory, std::string_view Bytes);

/// Whether the coder of a TIFF's pixels failed on its data since the last call. FreeImage goes on past such
/// a failure, and leaves the pixels that were lost blank.
bool TakeTiffDataDamage();

tqv_string GetWrittenBytes(FIMEMORY* Memory);
/// The bytes of a file that holds the bitmap.
tqv_string EncodeFIBitmap(FIBITMAP* Bitmap, FREE_IMAGE_FORMAT Format, int Flags = 0);

/// A cleared bitmap whose pixels, unless it has a palette, are blue, green, red and perhaps alpha.
fi_bitmap AllocateFIBitmap(point2d Size, int BitsPerPixel);
/// Row Y counted from the top, although FreeImage stores rows bottom-up.
BYTE* GetFIBitmapRow(FIBITMAP* Bitmap, int Y);

fi_bitmap ConvertToFIBitmap32(const reference_pointer<art_bitmap>& Source);
/// Drops alpha.
fi_bitmap ConvertToFIBitmap24(const reference_pointer<art_bitmap>& Source);
/// How to read the pixels of a decoded bitmap, where its file says more than FreeImage does.
struct pixel_reading {
    /// The colours are multiplied by alpha already.
    bool Premultiplied = false;
    /// The fourth byte of a 32-bit pixel is no alpha: every pixel is opaque.
    bool Opaque = false;
    /// Floating-point samples are linear light, which is shown as sRGB.
    bool LinearLight = false;
    /// See-through colours are laid over white, as some files store them, and are taken off it.
    bool MattedOnWhite = false;
    /// The bytes of a 32-bit pixel are inks: yellow, magenta, cyan and black, where others hold blue, green,
    /// red and alpha. They become colours as FreeImage makes them of a CMYK TIFF in strips.
    bool Inks = false;
    /// Red, green, blue and alpha of 16- and 32-bit pixels, where FreeImage leaves them packed as the file
    /// packs them; all zero otherwise.
    std::array<std::uint32_t, 4> Masks = {};
};

/// The premultiplied pixels of a bitmap of any type; empty when they cannot be converted.
ownership_pointer<art_bitmap> ConvertFIBitmapToArtBitmap(FIBITMAP* FIBitmap,
                                                         const pixel_reading& Reading = {});
/// Multiplies every sample of a bitmap of 8- or 16-bit samples that uses only the low Bits of each, so that
/// they span the whole range.
void WidenSamples(FIBITMAP* FIBitmap, int Bits);
/// Whether the fourth byte of every pixel of a 32-bit bitmap is 0.
bool IsAlphaZeroEverywhere(FIBITMAP* FIBitmap);

/// Attaches a metadata tag of Count values.
void FreeImage_SetupTag(FIBITMAP* FIBitmap, FREE_IMAGE_MDMODEL Model, const char* Key, FREE_IMAGE_MDTYPE Type,
                        DWORD Count, const void* Value);
