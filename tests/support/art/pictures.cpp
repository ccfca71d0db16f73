#include "support/art/pictures.h"

#include "art_engine/images/image_codecs.h"

namespace {

/// Red where two pictures of one size differ by more than the tolerance, grey where by less.
ownership_pointer<art_bitmap> MakeDifference(const art_bitmap& Expected, const art_bitmap& Actual,
                                             int Tolerance) {
    auto Picture = MakeOwned<art_bitmap>(Expected.GetSize());
    for (int Index = 0; Index < Picture->GetPixelDataSize(); ++Index) {
        const int Difference = MaxDifference(Expected.GetPixels()[Index], Actual.GetPixels()[Index]);
        const agg::rgba8 Tolerated = Difference > 0 ? agg::rgba8(200, 200, 200) : pixel::White;
        Picture->GetPixels()[Index] = Difference > Tolerance ? pixel::Red : Tolerated;
    }
    return Picture;
}

tqv_string WritePicture(const tqv_string& Role, const reference_pointer<art_bitmap>& Picture) {
    const testing::TestInfo& Test = *testing::UnitTest::GetInstance()->current_test_info();
    const tqv_string Name = tqv_string(Test.test_suite_name()) + "." + Test.name() + "." + Role + ".png";
    const tqv_string Path = tqv_string(testing::TempDir()) + Name.Replace("/", "_");
    SaveImageFile(Path, Picture, image_format::PNG, DefaultImageQuality, false);
    return tqv_string("\n  ") + Path;
}

} // namespace

testing::AssertionResult PicturesMatch(const reference_pointer<art_bitmap>& Expected,
                                       const reference_pointer<art_bitmap>& Actual, int Tolerance) {
    const int Difference = MaxDifference(*Expected, *Actual);
    if (Difference <= Tolerance)
        return testing::AssertionSuccess();

    const tqv_string Files = WritePicture("expected", Expected) + WritePicture("actual", Actual);
    if (Expected->GetSize() != Actual->GetSize())
        return testing::AssertionFailure() << "The pictures differ in size:" << Files.View();
    return testing::AssertionFailure()
           << "The pictures differ by up to " << Difference << ":" << Files.View()
           << WritePicture("difference", MakeDifference(*Expected, *Actual, Tolerance)).View();
}
