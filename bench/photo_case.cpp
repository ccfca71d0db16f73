#include "bench.h"
#include "pictures.h"

#include "art_engine/images/image_codecs.h"
#include "support/editor/editor_driver.h"
#include "zuvo_lib/files.h"

#include <FreeImage.h>

#include <string>

namespace {

constexpr int PhotoWidth = 4000;
constexpr int PhotoHeight = 3000;
/// What the editor asks of FreeImage for a JPEG: an accurate decode, turned as its camera was held.
constexpr int JpegFlags = JPEG_ACCURATE | JPEG_EXIFROTATE;

const tqv_string& PhotoBytes() {
    static const tqv_string Bytes = [] {
        tqv_string Encoded;
        SaveImageToString(Encoded, MakePhoto(PhotoWidth, PhotoHeight), image_format::JPEG);
        return Encoded;
    }();
    return Bytes;
}

/// The tick in which the editor takes a dropped photo: it decodes the file, inserts the picture and draws
/// it. Each drop goes to an editor started afresh, so that the image store cannot share an earlier decode.
void DropPhoto(benchmark::State& State) {
    for (auto _ : State) {
        State.PauseTiming();
        editor_driver& Editor = RestartBenchEditor();
        const std::string Path((Editor.Folder / "photo.jpg").View());
        WriteWholeFile(tqv_string(Path), PhotoBytes());
        Editor.MoveTo(Editor.OnCanvas({200, 200}));
        Editor.Window->DropFiles({Path});
        State.ResumeTiming();
        Editor.Tick();
        State.PauseTiming();
        if (!Editor.Selected().IsSet())
            State.SkipWithError("the photo was not inserted");
        State.ResumeTiming();
    }
}

/// FreeImage's own decode of the same file, with the same flags, to its own 24-bit bitmap.
void DecodePhoto(benchmark::State& State) {
    const tqv_string& Bytes = PhotoBytes();
    for (auto _ : State) {
        FIMEMORY* Memory =
            FreeImage_OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(Bytes.View().data())),
                                 static_cast<DWORD>(Bytes.GetLength()));
        FIBITMAP* Decoded = FreeImage_LoadFromMemory(FIF_JPEG, Memory, JpegFlags);
        if (!Decoded)
            State.SkipWithError("FreeImage could not decode the photo");
        FreeImage_Unload(Decoded);
        FreeImage_CloseMemory(Memory);
    }
}

} // namespace

void AddPhotoCase() {
    AddCase("photo", 2.0);
    AddTimedPair("photo", "12-megapixel drop", DropPhoto, DecodePhoto);
}
