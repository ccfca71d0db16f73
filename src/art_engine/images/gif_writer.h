#pragma once

#include "art_engine/images/art_color_palette.h"
#include "tqv_basics/tqv_string.h"

#include <memory>

/// The bytes of a still GIF of the bitmap, with a palette made for it. Alpha is dropped.
tqv_string SaveImageToGifString(const reference_pointer<art_bitmap>& Bitmap);
tqv_string SaveImageToGifString(const reference_pointer<art_bitmap>& Bitmap,
                                const reference_pointer<art_color_palette>& Palette);

/// Collects the frames of an animated GIF, and writes the file when it is closed. Without a file name it
/// gives the file's bytes instead.
class ani_gif_writer : public base_object {
public:
    explicit ani_gif_writer(const tqv_string& FileName = {});
    /// Closes the writer, but cannot report a failure.
    ~ani_gif_writer() override;

    /// Appends a frame that shows until EndTime, in seconds from the start of the animation. Only the pixels
    /// that differ from PreviousFrame, which is unset for the first frame, are stored.
    void AddFrame(const reference_pointer<art_bitmap>& Frame, double EndTime,
                  const reference_pointer<art_color_palette>& Palette,
                  const reference_pointer<art_bitmap>& PreviousFrame);

    /// Writes the file, if there is a frame; a failure throws and leaves no file. A second call does nothing.
    void Close();
    /// The bytes of the file, empty when there is no frame; the writer is closed then.
    tqv_string TakeFileBytes();

private:
    struct open_gif;

    tqv_string FileName;
    std::unique_ptr<open_gif> VFIMultiBitmap;
    /// When the last frame ends, in hundredths of a second.
    int LastCentiTime = 0;
};
