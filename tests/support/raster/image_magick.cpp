/*
 * Runs ImageMagick's convert through the shell to make, convert and decode image files for tests.
 * MakeImageFile runs the command and returns its output; ConvertImageFile first writes the given
 * bytes to a file and passes that on as the input; the other helpers build on these two. Arguments
 * reach the shell as they are, so a caller must quote whatever the shell would interpret.
 */
#include "support/raster/image_magick.h"

#include "art_engine/raster/pixel_kernels.h"
#include "support/base/temporary_folder.h"
#include "zuvo_lib/files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

/// What the file stores for each orientation, so that a program that honours the tag shows the picture.
const char* const StoredOrientations[8] = {"",           "-flop",       "-rotate 180", "-flip",
                                           "-transpose", "-rotate -90", "-transverse", "-rotate 90"};

// Lowest byte first: 0x112 in 2 bytes becomes 0x12, 0x01.
void PutLittleEndian(std::string& Bytes, std::uint32_t Value, int Length) {
    for (int Index = 0; Index < Length; ++Index)
        Bytes += char(Value >> 8 * Index & 0xFF);
}

/// A JPEG whose EXIF says that it is upright. ImageMagick sets an orientation only in a file that has EXIF.
tqv_string MakeJpegWithExif(const tqv_string& Arguments) {
    // The length is given because the text contains a null byte, at which the string would
    // otherwise end. The same goes for "Exif" below.
    std::string Tiff("II*\0", 4);
    // The offset of the directory, which follows directly on these first 8 bytes.
    PutLittleEndian(Tiff, 8, 4);
    PutLittleEndian(Tiff, 1, 2); // One entry: the orientation, a short of 1.
    // In order: the tag, the type (3 is a short), the count, the value, two bytes that fill the
    // value up to four, and a 0 for no further directory.
    for (const auto& [Value, Length] : {std::pair{0x112, 2}, {3, 2}, {1, 4}, {1, 2}, {0, 2}, {0, 4}})
        PutLittleEndian(Tiff, Value, Length);
    const std::string Exif = std::string("Exif\0\0", 6) + Tiff;
    std::string Segment = "\xFF\xE1";
    // The length is stored high byte first and includes its own two bytes, but not the marker.
    // Here 6 + 26 bytes of data give 34, or 0x00 0x22.
    Segment += {char((Exif.size() + 2) >> 8), char((Exif.size() + 2) & 0xFF)};
    const std::string Jpeg(MakeImageFile(Arguments + " -quality 100", "jpg").View());
    // The segment goes right behind the two bytes that start every JPEG.
    return tqv_string(Jpeg.substr(0, 2) + Segment + Exif + Jpeg.substr(2));
}

} // namespace

const char* const ExifOrientations[8] = {"TopLeft", "TopRight", "BottomRight", "BottomLeft",
                                         "LeftTop", "RightTop", "RightBottom", "LeftBottom"};

tqv_string GetStoredOrientation(const tqv_string& Orientation) {
    const auto* Found =
        std::find(std::begin(ExifOrientations), std::end(ExifOrientations), Orientation.View());
    EXPECT_NE(Found, std::end(ExifOrientations)) << Orientation.View();
    // "RightTop" has index 5 and gives "-rotate -90". An unknown name fails the test but still
    // returns, with no arguments.
    return Found == std::end(ExifOrientations) ? ""
                                               : StoredOrientations[Found - std::begin(ExifOrientations)];
}

tqv_string MakeOrientedJpeg(const tqv_string& Arguments, const tqv_string& Orientation) {
    // The picture is encoded twice, so both steps use quality 100 to keep the loss small.
    return ConvertImageFile(MakeJpegWithExif(Arguments),
                            GetStoredOrientation(Orientation) + " -quality 100 -orient " + Orientation,
                            "jpg");
}

tqv_string MakeOrientedTiff(const tqv_string& Arguments, const tqv_string& Orientation) {
    return MakeImageFile(Arguments + " " + GetStoredOrientation(Orientation) + " -orient " + Orientation,
                         "tiff");
}

tqv_string MakeImageFile(const tqv_string& Arguments, const tqv_string& Format) {
    const temporary_folder Folder;
    // Every format goes through standard output, so the text that "info" prints comes back just as
    // image bytes do.
    const tqv_string Command = "convert " + Arguments + " " + Format + ":- > '" + Folder / "output" + "'";
    EXPECT_EQ(std::system(Command.GetCString()), 0) << Command.View();
    return ReadWholeFile(Folder / "output");
}

tqv_string ConvertImageFile(const tqv_string& Bytes, const tqv_string& Arguments, const tqv_string& Format,
                            const tqv_string& Settings) {
    const temporary_folder Folder;
    WriteWholeFile(Folder / "input", Bytes);
    // A coder's name with its colon, last among the settings, names the format of the file's bytes.
    const char* const Quote = Settings.View().ends_with(':') ? "'" : " '";
    // The shell joins "tga:" and the quoted path into one word, while "-background none" needs the
    // space. Folder has to live until the command has read the input.
    return MakeImageFile(Settings + Quote + Folder / "input" + "' " + Arguments, Format);
}

tqv_string IdentifyImage(const tqv_string& Bytes, const tqv_string& Pattern) {
    return ConvertImageFile(Bytes, "-format '" + Pattern + "'", "info");
}

const char* const LinearLight = "-set colorspace RGB";

std::vector<ownership_pointer<art_bitmap>> DecodeElsewhere(const tqv_string& Bytes, const tqv_string& Reading,
                                                           const tqv_string& Settings) {
    // Coalesced frames all have the size of the canvas, so the first pair of numbers serves for
    // every frame.
    const tqv_string Size = ConvertImageFile(Bytes, "-coalesce -format '%w %h '", "info", Settings);
    const tqv_string Raw =
        ConvertImageFile(Bytes, Reading + " -coalesce -colorspace sRGB -depth 8", "rgba", Settings);
    std::vector<ownership_pointer<art_bitmap>> Frames;
    // The raw data is one frame after another without headers: 64 by 32 pixels take 8192 bytes
    // each.
    for (std::string_view Rest = Raw.View(); !Rest.empty();) {
        art_bitmap& Frame =
            *Frames.emplace_back(MakeOwned<art_bitmap>(Size.ToInt(), Size.GetAfter(' ').ToInt()));
        // The minimum keeps the copy inside the data if the output ends in mid-frame.
        const std::size_t Length = std::min(Rest.size(), Frame.GetPixels().size_bytes());
        std::memcpy(Frame.GetPixelData(), Rest.data(), Length);
        // convert writes colours that are not multiplied by alpha.
        PremultiplyPixels(Frame.GetPixels());
        Rest.remove_prefix(Length);
    }
    return Frames;
}
