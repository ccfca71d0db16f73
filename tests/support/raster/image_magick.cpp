#include "support/raster/image_magick.h"

#include "art_engine/raster/pixel_kernels.h"
#include "support/base/temporary_folder.h"
#include "zuvo_lib/files.h"

#include <gtest/gtest.h>

#include <cstring>

tqv_string MakeImageFile(const tqv_string& Arguments, const tqv_string& Format) {
    const temporary_folder Folder;
    const tqv_string Command = "convert " + Arguments + " " + Format + ":- > '" + Folder / "output" + "'";
    EXPECT_EQ(std::system(Command.GetCString()), 0) << Command.View();
    return ReadWholeFile(Folder / "output");
}

tqv_string ConvertImageFile(const tqv_string& Bytes, const tqv_string& Arguments, const tqv_string& Format) {
    const temporary_folder Folder;
    WriteWholeFile(Folder / "input", Bytes);
    return MakeImageFile("'" + Folder / "input" + "' " + Arguments, Format);
}

tqv_string IdentifyImage(const tqv_string& Bytes, const tqv_string& Pattern) {
    return ConvertImageFile(Bytes, "-format '" + Pattern + "'", "info");
}

std::vector<ownership_pointer<art_bitmap>> DecodeElsewhere(const tqv_string& Bytes) {
    const tqv_string Size = ConvertImageFile(Bytes, "-coalesce -format '%w %h '", "info");
    const tqv_string Raw = ConvertImageFile(Bytes, "-coalesce -colorspace sRGB -depth 8", "rgba");
    std::vector<ownership_pointer<art_bitmap>> Frames;
    for (std::string_view Rest = Raw.View(); !Rest.empty();) {
        art_bitmap& Frame =
            *Frames.emplace_back(MakeOwned<art_bitmap>(Size.ToInt(), Size.GetAfter(' ').ToInt()));
        const std::size_t Length = std::min(Rest.size(), Frame.GetPixels().size_bytes());
        std::memcpy(Frame.GetPixelData(), Rest.data(), Length);
        PremultiplyPixels(Frame.GetPixels());
        Rest.remove_prefix(Length);
    }
    return Frames;
}
