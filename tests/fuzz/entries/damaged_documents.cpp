#include "fuzz/entries/damaged_documents.h"

#include "art_engine/document/art_bitmap_object.h"
#include "art_engine/document/art_file.h"
#include "art_engine/images/art_bitmap_manager.h"
#include "art_engine/images/file_headers.h"
#include "art_engine/images/image_codecs.h"
#include "support/art/test_screen.h"
#include "support/fonts/box_font.h"
#include "zqp/zqp_file.h"

#include <csignal>
#include <cstdlib>
#include <new>
#include <string>

namespace {

constexpr point2d ScreenSize = {160, 120};
/// A few bytes of a TIFF can hold a picture of the largest size that may be imported; such a picture is only
/// imported, since saving it would take the fuzzer's whole time for one input.
constexpr double MostPixelsToSave = 1 << 22;

std::string Quoted(const tqv_error& Error) {
    return std::string(": \"") + Error.GetMessage().GetCString() + "\"";
}

/// Whether the picture decoder program failed in a way that is a fault and no answer: a sanitizer reported
/// one there, or it ended by a signal other than those of the limits of its time, which a damaged file may
/// rightly reach.
bool IsDecoderFault(const tqv_error& Error) {
    const std::string_view Text = Error.GetMessage().View();
    constexpr std::string_view Signal = "The picture decoder ended by signal ";
    const std::size_t At = Text.find(Signal);
    if (At != std::string_view::npos) {
        const int Number = std::atoi(std::string(Text.substr(At + Signal.size())).c_str());
        return Number != SIGXCPU && Number != SIGKILL;
    }
    return Text.find("A sanitizer found a fault in the picture decoder") != std::string_view::npos;
}

/// The composition that a document holds, or empty when it holds none.
ownership_pointer<art_file> OpenComposition(const tqv_string& Bytes) {
    const auto File = zqp_file::LoadZQPData(Bytes);
    const auto Tag = File->GetRootTag()->GetTag("art_file");
    if (!Tag.IsSet())
        return {};
    return art_file::CreateFromTag(Tag);
}

/// Draws a few frames, as the editor would after opening, so that images decode and animations move.
void Show(ownership_pointer<art_file> Document) {
    test_screen Screen(ScreenSize);
    Screen.Root.AddChild(std::move(Document));
    for (int Frame = 0; Frame < 2; ++Frame) {
        // A damaged image is reported once, from the frame that first draws it; the next frames go on.
        try {
            Screen.Tick();
        } catch (const tqv_error&) {
        }
    }
}

} // namespace

bool ReadTagTree(std::string_view Bytes) {
    tqv_string Written;
    try {
        Written = zqp_file::LoadZQPData(tqv_string(Bytes))->GetTQVXMLv1String();
    } catch (const tqv_error&) {
        return false;
    }
    try {
        if (zqp_file::LoadZQPData(Written)->GetTQVXMLv1String() != Written)
            throw broken_promise("A written tag tree reads back different");
    } catch (const tqv_error& Error) {
        throw broken_promise("A written tag tree does not read back" + Quoted(Error));
    }
    return true;
}

bool OpenDrawAndSave(std::string_view Bytes) {
    // Each input starts from the same fonts, so that one cannot spoil the next.
    DestroyFontManager();
    InstallBoxFont();
    tqv_string Saved;
    try {
        auto Document = OpenComposition(tqv_string(Bytes));
        if (!Document.IsSet())
            return false;
        Document->UpdateLayouts();
        Saved = Document->MakeZQPFile()->GetTQVXMLv1String();
        Show(std::move(Document));
    } catch (const tqv_error&) {
        return false;
    }

    // What was saved must open wherever its fonts are missing, and keep what it says.
    DestroyFontManager();
    try {
        auto Reopened = OpenComposition(Saved);
        if (!Reopened.IsSet())
            throw broken_promise("A saved document holds no composition");
        Reopened->UpdateLayouts();
        const tqv_string SavedAgain = Reopened->MakeZQPFile()->GetTQVXMLv1String();
        Show(std::move(Reopened));
        if (!OpenComposition(SavedAgain).IsSet())
            throw broken_promise("A document saved twice holds no composition");
    } catch (const tqv_error& Error) {
        throw broken_promise("A saved document does not open" + Quoted(Error));
    }
    DestroyFontManager();
    return true;
}

bool ImportTiff(std::string_view Bytes) {
    return ImportPicture(Bytes, "picture.tif");
}

/// Reads the headers as the picture decoder reads them before it decodes, and rewrites the bytes as it does
/// for FreeImage, here, where the fuzzer sees what the reading covers and a sanitizer's report on it is a
/// finding.
void ReadHeaders(std::string_view Bytes) {
    for (const auto Read : {ReadJpeg2000Size, ReadSgiSize, ReadPictSize, ReadIffSize, ReadXbmSize,
                            ReadMngSize, ReadJpegFrameSize, ReadWbmpSize})
        static_cast<void>(Read(Bytes));
    for (const auto Count : {GetLeastSgiBytes, GetLeastDdsBytes, GetLeastTgaBytes, GetLeastPnmBytes,
                             GetLeastBmpBytes, GetLeastIcoBytes})
        static_cast<void>(Count(Bytes));
    for (const auto Test : {TgaRunsPassThePicture, XbmBitsEndEarly, IcoDepthIsKnown, HasCameraRawSignature})
        static_cast<void>(Test(Bytes));
    for (const auto Rewrite : {MakeXbmReadable, RemoveTiffExifPointers, MakeTgaPixelsOfFourBytes,
                               MakeTgaColourTableWhole, DecodeTopDownBmpRuns})
        static_cast<void>(Rewrite(Bytes));
    static_cast<void>(ReadJpegComponentCount(Bytes));
    static_cast<void>(GetJpeg2000Precision(Bytes));
    static_cast<void>(ReadJpeg2000Components(Bytes));
    static_cast<void>(RemoveJpegExif(Bytes));
    static_cast<void>(GetGreyPngBitDepth(Bytes));
    if (const auto Tiff = ReadTiffHeader(Bytes)) {
        static_cast<void>(Tiff->HasOversizedTiles());
        static_cast<void>(WidenTwoBitPaletteTiff(Bytes, *Tiff));
    }
    if (const auto Dds = ReadDdsHeader(Bytes)) {
        static_cast<void>(RoundDdsSidesUpToBlocks(Bytes, *Dds));
        static_cast<void>(MakeDdsColoursFourFold(Bytes, *Dds));
    }
    if (const auto Exr = ReadExrHeader(Bytes))
        static_cast<void>(MoveExrDataWindowToOrigin(Bytes, *Exr));
    if (const auto Psd = ReadPsdHeader(Bytes))
        static_cast<void>(MakePsdColoursRgb(Bytes, *Psd));
    if (const auto Bmp = ReadBmpHeader(Bytes)) {
        static_cast<void>(ShortenBmpHeader(Bytes, *Bmp));
        static_cast<void>(EndBmpRunsAtTheLastRow(Bytes, *Bmp));
        static_cast<void>(BmpRunsEndEarly(Bytes, *Bmp));
    }
}

bool ImportPicture(std::string_view Bytes, const char* FileName) {
    ReadHeaders(Bytes);
    // The decoder program is asked first, so that a fault of its own is told from an answer.
    try {
        const tqv_string Picture(Bytes);
        static_cast<void>(LoadPictureFromMemory(Picture, FileName, HasGifSignature(Bytes)));
    } catch (const tqv_error& Error) {
        if (IsDecoderFault(Error))
            throw broken_promise("The picture decoder failed" + Quoted(Error));
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
    return ImportAsTheEditorDoes(Bytes, FileName);
}

bool ImportAsTheEditorDoes(std::string_view Bytes, const char* FileName) {
    // The screen's labels need a font, and the machine's own would take long to list at the first input.
    DestroyFontManager();
    InstallBoxFont();
    auto Document = MakeOwned<art_file>(point2df(ScreenSize));
    point2df Size;
    tqv_string Saved;
    try {
        const auto Stored = Document->GetBitmapManager()->AddManagedBitmap(
            MakeOwned<art_managed_bitmap>(FileName, tqv_string(Bytes)));
        Size = Document->EmplaceChild<art_bitmap_object>(point2df(ScreenSize) / 2, Stored)->GetSize();
    } catch (const tqv_error&) {
        return false;
    } catch (const std::bad_alloc&) {
        // A picture that may be imported, for which the sanitized decoder's memory ran short: the editor
        // says so, as of any picture that memory cannot hold.
        return false;
    }
    if (Size.X * Size.Y > MostPixelsToSave)
        return true;
    try {
        Document->UpdateLayouts();
        Saved = Document->MakeZQPFile()->GetTQVXMLv1String();
        Show(std::move(Document));
        const auto Reopened = OpenComposition(Saved);
        if (!Reopened.IsSet())
            throw broken_promise("A saved picture holds no composition");
        const auto Image = Reopened->GetBitmapManager()->GetManagedBitmap(0);
        if (!Image.IsSet() || point2df(Image->GetSize()) != Size)
            throw broken_promise("A saved picture reads back at another size");
    } catch (const tqv_error& Error) {
        throw broken_promise("A document with an imported picture does not save and open" + Quoted(Error));
    }
    return true;
}
