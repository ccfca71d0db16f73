#include "bench.h"
#include "pictures.h"

#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/image_codecs.h"
#include "art_engine/images/image_decoding_here.h"
#include "support/raster/pixels.h"
#include "zqp/zqp_file.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int PictureCount = 200;
constexpr int PictureWidth = 200;
constexpr int PictureHeight = 150;

/// A saved document of 200 small photos, each a file of its own.
const tqv_string& AlbumBytes() {
    static const tqv_string Bytes = [] {
        art_file Document(point2df(2000, 1500));
        const auto Photo = MakePhoto(PictureWidth, PictureHeight);
        for (int Index = 0; Index < PictureCount; ++Index) {
            // No two files alike, or the store would keep one of them.
            Photo->GetRow(0)[0] = agg::rgba8(Index, Index / 2, 0, 255);
            tqv_string File;
            SaveImageToString(File, Photo, image_format::PNG);
            const auto Stored = Document.GetBitmapManager()->AddManagedBitmap(
                MakeOwned<art_managed_bitmap>("photo.png", std::move(File)));
            Document.EmplaceChild<art_bitmap_object>(point2df(100 + Index % 10 * 200, 75 + Index / 10 * 150),
                                                     Stored);
        }
        return Document.MakeZQPFile()->GetTQVXMLv1String();
    }();
    return Bytes;
}

ownership_pointer<art_file> OpenAlbum() {
    return art_file::CreateFromTag(zqp_file::LoadZQPData(AlbumBytes())->GetRootTag()->GetTag("art_file"));
}

/// The pictures of the document, decoded as the editor decodes them: by the picture decoder, which has
/// started already, as it has once the editor has shown a picture.
void DecodeThroughTheDecoder(benchmark::State& State) {
    OpenAlbum()->GetBitmapManager()->GetManagedBitmap(0)->GetFullSizeBitmap();
    for (auto _ : State) {
        const auto Album = OpenAlbum();
        for (int Id = 0; Id < PictureCount; ++Id)
            benchmark::DoNotOptimize(Album->GetBitmapManager()->GetManagedBitmap(Id)->GetFullSizeBitmap());
    }
}

/// The same pictures decoded in the editor's own process, as they were before, and kept, as the image store
/// keeps them.
void DecodeInProcess(benchmark::State& State) {
    for (auto _ : State) {
        const auto Album = OpenAlbum();
        std::vector<ownership_pointer<art_bitmap>> Decoded;
        Decoded.reserve(PictureCount);
        for (int Id = 0; Id < PictureCount; ++Id)
            Decoded.push_back(
                DecodeImageHere(Album->GetBitmapManager()->GetManagedBitmap(Id)->GetOriginalFileBytes(), ""));
        benchmark::DoNotOptimize(Decoded.data());
    }
}

} // namespace

void AddAlbumCase() {
    AddCase("album", 1.3);
    AddTimedPair("album", "200 photos of 200 x 150", DecodeThroughTheDecoder, DecodeInProcess);
    AddCheck("album", "pixels of the last photo", 0, [] {
        const auto Album = OpenAlbum();
        const auto Last = Album->GetBitmapManager()->GetManagedBitmap(PictureCount - 1);
        return double(
            MaxDifference(*Last->GetFullSizeBitmap(), *DecodeImageHere(Last->GetOriginalFileBytes(), "")));
    });
}
