/*
 * Compares pictures pixel by pixel and, only when they do not match, writes PNG files that show
 * why. Both forms of PicturesMatch hand their failure to Mismatch with the tolerance as a function
 * of the pixel's index, so one number and a list take the same path. AllowVariation widens such a
 * list before the comparison.
 */
#include "support/art/pictures.h"

#include "art_engine/images/image_codecs.h"

namespace {

// Does not check Index, so both pictures must have that pixel; callers see to equal sizes.
int Difference(const art_bitmap& Expected, const art_bitmap& Actual, int Index) {
    return MaxDifference(Expected.GetPixels()[Index], Actual.GetPixels()[Index]);
}

/// Red where two pictures of one size differ by more than the tolerance of the pixel, grey where by less.
ownership_pointer<art_bitmap> MakeDifference(const art_bitmap& Expected, const art_bitmap& Actual,
                                             const auto& ToleranceAt) {
    auto Picture = MakeOwned<art_bitmap>(Expected.GetSize());
    for (int Index = 0; Index < Picture->GetPixelDataSize(); ++Index) {
        const int Off = Difference(Expected, Actual, Index);
        // A difference equal to the tolerance still passes. With a tolerance of 2, a pixel off by
        // 0 is white, by 1 or 2 grey, and by 3 red.
        const agg::rgba8 Tolerated = Off > 0 ? agg::rgba8(200, 200, 200) : pixel::White;
        Picture->GetPixels()[Index] = Off > ToleranceAt(Index) ? pixel::Red : Tolerated;
    }
    return Picture;
}

// Needs a running test, since current_test_info() is null outside one. The name depends only on
// test and role, so a second mismatch in the same test uses the same paths.
tqv_string WritePicture(const tqv_string& Role, const reference_pointer<art_bitmap>& Picture) {
    const testing::TestInfo& Test = *testing::UnitTest::GetInstance()->current_test_info();
    const tqv_string Name = tqv_string(Test.test_suite_name()) + "." + Test.name() + "." + Role + ".png";
    // Names of parameterized tests contain slashes, which would be read as folders. Only the name
    // is changed, as the folder's path needs its own.
    const tqv_string Path = tqv_string(testing::TempDir()) + Name.Replace("/", "_");
    SaveImageFile(Path, Picture, image_format::PNG, DefaultImageQuality, false);
    // The line break in front puts each file on its own line of the message.
    return tqv_string("\n  ") + Path;
}

/// A failure that names the pictures, and for pictures of one size the one of their differences.
testing::AssertionResult Mismatch(const reference_pointer<art_bitmap>& Expected,
                                  const reference_pointer<art_bitmap>& Actual, const auto& ToleranceAt) {
    const tqv_string Files = WritePicture("expected", Expected) + WritePicture("actual", Actual);
    // Has to come before the difference picture, which indexes both pictures alike.
    if (Expected->GetSize() != Actual->GetSize())
        return testing::AssertionFailure() << "The pictures differ in size:" << Files.View();
    return testing::AssertionFailure()
           << "The pictures differ by up to " << MaxDifference(*Expected, *Actual) << ":" << Files.View()
           << WritePicture("difference", MakeDifference(*Expected, *Actual, ToleranceAt)).View();
}

} // namespace

testing::AssertionResult PicturesMatch(const reference_pointer<art_bitmap>& Expected,
                                       const reference_pointer<art_bitmap>& Actual, int Tolerance) {
    if (MaxDifference(*Expected, *Actual) <= Tolerance)
        return testing::AssertionSuccess();
    return Mismatch(Expected, Actual, [Tolerance](int) { return Tolerance; });
}

testing::AssertionResult PicturesMatch(const reference_pointer<art_bitmap>& Expected,
                                       const reference_pointer<art_bitmap>& Actual,
                                       const std::vector<int>& Tolerances) {
    // The list needs an entry for each pixel of Expected; the index is not checked.
    const auto ToleranceAt = [&Tolerances](int Index) { return Tolerances[Index]; };
    // Pictures of different sizes skip the loop, so no pixel is read past the end, and the loop
    // stops at the first one out of tolerance.
    bool Within = Expected->GetSize() == Actual->GetSize();
    for (int Index = 0; Within && Index < Expected->GetPixelDataSize(); ++Index)
        Within = Difference(*Expected, *Actual, Index) <= ToleranceAt(Index);
    return Within ? testing::AssertionSuccess() : Mismatch(Expected, Actual, ToleranceAt);
}

void AllowVariation(std::vector<int>& Tolerances, const art_bitmap& Exact, const art_bitmap& Varied,
                    int Tolerance) {
    // Takes the maximum, not a sum, so several variations can be applied in turn. With Tolerance
    // 2, a change of 5 raises a pixel to 7, and a later variation that changes it by 3 leaves it
    // there. The list must already have its full size.
    for (int Index = 0; Index < Exact.GetPixelDataSize(); ++Index)
        Tolerances[Index] = std::max(Tolerances[Index], Tolerance + Difference(Exact, Varied, Index));
}
