#include "art_engine/images/free_image.h"

#include "art_engine/images/file_headers.h"

#include "tqv_basics/debug.h"
#include "tqv_basics/number_text.h"

#include <cstdarg>
#include <string_view>
#include <utility>

#ifndef _WIN32
#include <tiffio.h>
#endif

tqv_string LastFreeImageError;

namespace {

bool TiffDataDamaged = false;

#ifndef _WIN32
/// libtiff reports every tag that FreeImage asks it about and it does not know as an error too; the others
/// say that pixels were lost. The coders name no module.
void RecordTiffError(const char* Module, const char*, va_list) {
    if (!Module || std::string_view(Module) != "TIFFFieldWithTag")
        TiffDataDamaged = true;
}
#endif

void FreeImageOutputMessageHandler(FREE_IMAGE_FORMAT Format, const char* Message) {
    LastFreeImageError = Message ? Message : "";
    if (const char* FormatName = FreeImage_GetFormatFromFIF(Format))
        LastFreeImageError += tqv_string(" (Format=") + FormatName + ")";
}

fi_memory OpenMemory(BYTE* Data, DWORD Size) {
    FreeImage_SetOutputMessage(FreeImageOutputMessageHandler);
#ifndef _WIN32
    // FreeImage reads TIFFs through the system's libtiff, which prints its errors and warnings on the
    // standard error stream unless it is told otherwise: more than a hundred lines for every TIFF, one for
    // each tag that FreeImage asks it about and it does not know. They go: where a decode fails, FreeImage's
    // own message follows them, and after one that succeeds they would stand as the last message.
    TIFFSetErrorHandler(RecordTiffError);
    TIFFSetWarningHandler(nullptr);
#endif
    fi_memory FIMemory(FreeImage_OpenMemory(Data, Size));
    TQV_CHECK(FIMemory);
    return FIMemory;
}

DWORD GetTagElementSize(FREE_IMAGE_MDTYPE Type) {
    switch (Type) {
    case FIDT_BYTE:
    case FIDT_ASCII:
    case FIDT_SBYTE:
    case FIDT_UNDEFINED: return 1;
    case FIDT_SHORT:
    case FIDT_SSHORT: return 2;
    case FIDT_LONG:
    case FIDT_SLONG:
    case FIDT_FLOAT:
    case FIDT_IFD: return 4;
    case FIDT_RATIONAL:
    case FIDT_SRATIONAL:
    case FIDT_DOUBLE: return 8;
    default: TQV_CHECK(false);
    }
}

} // namespace

FREE_IMAGE_FORMAT DetectFormat(FIMEMORY* Memory, std::string_view Bytes) {
    const bool Raw = HasCameraRawSignature(Bytes);
    for (int Index = 0; Index < FreeImage_GetFIFCount(); ++Index) {
        const auto Format = FREE_IMAGE_FORMAT(Index);
        if (Format == FIF_RAW) {
            if (Raw)
                return FIF_RAW;
            continue;
        }
        FreeImage_SeekMemory(Memory, 0, SEEK_SET);
        const bool Claimed = FreeImage_ValidateFromMemory(Format, Memory);
        FreeImage_SeekMemory(Memory, 0, SEEK_SET);
        if (Claimed)
            return Format == FIF_TIFF && Raw ? FIF_RAW : Format;
    }
    return FIF_UNKNOWN;
}

bool TakeTiffDataDamage() {
    return std::exchange(TiffDataDamaged, false);
}

fi_memory OpenMemoryForReading(const tqv_string& Bytes) {
    // FreeImage neither writes to nor frees memory that it is lent.
    return OpenMemory(reinterpret_cast<BYTE*>(const_cast<char*>(Bytes.View().data())), Bytes.GetLength());
}

fi_memory OpenMemoryForWriting() {
    return OpenMemory(nullptr, 0);
}

tqv_string GetWrittenBytes(FIMEMORY* Memory) {
    BYTE* Data = nullptr;
    DWORD Size = 0;
    const bool Res = FreeImage_AcquireMemory(Memory, &Data, &Size);
    TQV_CHECK(Res);
    return tqv_string(std::string_view(reinterpret_cast<const char*>(Data), Size));
}

tqv_string EncodeFIBitmap(FIBITMAP* Bitmap, FREE_IMAGE_FORMAT Format, int Flags) {
    const fi_memory Memory = OpenMemoryForWriting();
    if (!FreeImage_SaveToMemory(Format, Bitmap, Memory.get(), Flags)) {
        const point2d Size(FreeImage_GetWidth(Bitmap), FreeImage_GetHeight(Bitmap));
        throw tqv_error("Error saving image file Resolution: " + PointToString(Size) +
                        "\n\tFreeImage Error: " + LastFreeImageError);
    }
    return GetWrittenBytes(Memory.get());
}

void FreeImage_SetupTag(FIBITMAP* FIBitmap, FREE_IMAGE_MDMODEL Model, const char* Key, FREE_IMAGE_MDTYPE Type,
                        DWORD Count, const void* Value) {
    TQV_CHECK(FIBitmap);
    const fi_tag Tag(FreeImage_CreateTag());
    const bool Complete = Tag && FreeImage_SetTagKey(Tag.get(), Key) &&
                          FreeImage_SetTagType(Tag.get(), Type) && FreeImage_SetTagCount(Tag.get(), Count) &&
                          FreeImage_SetTagLength(Tag.get(), GetTagElementSize(Type) * Count) &&
                          FreeImage_SetTagValue(Tag.get(), Value);
    if (!Complete)
        throw tqv_error("FreeImage_SetupTag() Error: " + LastFreeImageError);
    const bool Res = FreeImage_SetMetadata(Model, FIBitmap, Key, Tag.get());
    TQV_CHECK(Res);
}
