#include "art_engine/images/pict_runs.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

/// Reads a PICT's big-endian values one after another; past the end of the file, it has ended.
class pict_cursor {
public:
    explicit pict_cursor(std::string_view Bytes, std::size_t At) : Bytes(Bytes), At(At) {}

    bool HasEnded() const { return At > Bytes.size(); }
    std::size_t GetOffset() const { return At; }
    void Skip(std::size_t Count) { At = Count > Bytes.size() ? Bytes.size() + 1 : At + Count; }
    void AlignToWord() { At += At % 2; }

    std::uint32_t Read(int Length) {
        std::uint32_t Value = 0;
        for (int Index = 0; Index < Length; ++Index, ++At)
            Value = Value << 8 | (At < Bytes.size() ? static_cast<unsigned char>(Bytes[At]) : 0);
        return Value;
    }
    std::uint32_t Read8() { return Read(1); }
    std::uint32_t Read16() { return Read(2); }
    std::int32_t ReadSigned16() { return static_cast<std::int16_t>(Read(2)); }

private:
    std::string_view Bytes;
    std::size_t At;
};

struct pict_rectangle {
    std::int32_t Top = 0, Left = 0, Bottom = 0, Right = 0;
    std::int32_t GetWidth() const { return Right - Left; }
    std::int32_t GetHeight() const { return Bottom - Top; }
};

pict_rectangle ReadRectangle(pict_cursor& Cursor) {
    pict_rectangle Rectangle;
    Rectangle.Top = Cursor.ReadSigned16();
    Rectangle.Left = Cursor.ReadSigned16();
    Rectangle.Bottom = Cursor.ReadSigned16();
    Rectangle.Right = Cursor.ReadSigned16();
    return Rectangle;
}

/// Rows whose runs, as FreeImage unpacks them, fill at most Room units (bytes, or words of 16-bit pixels)
/// each; false where one fills more. A row starts with the count of its bytes, in two bytes where rows are
/// longer than 250 bytes. A byte of 0x80 stands for nothing where Silent80 says so.
bool RunsFit(pict_cursor& Cursor, std::int32_t Rows, std::uint32_t RowBytes, std::uint32_t Room, int Unit,
             bool Silent80) {
    for (std::int32_t Row = 0; Row < Rows && !Cursor.HasEnded(); ++Row) {
        const std::uint32_t Length = RowBytes > 250 ? Cursor.Read16() : Cursor.Read8();
        const std::size_t End = Cursor.GetOffset() + Length;
        std::uint64_t Filled = 0;
        while (Cursor.GetOffset() < End && !Cursor.HasEnded()) {
            const std::uint32_t Flag = Cursor.Read8();
            if (Flag == 0x80 && Silent80)
                continue;
            if (Flag & 0x80) {
                Filled += 257 - Flag;
                Cursor.Skip(Unit);
            } else {
                Filled += Flag + 1;
                Cursor.Skip(std::size_t(Flag + 1) * Unit);
            }
            if (Filled > Room)
                return false;
        }
    }
    return true;
}

/// The opcodes that carry pixels.
constexpr std::uint32_t BitsRect = 0x90, BitsRegion = 0x91, PackBitsRect = 0x98, PackBitsRegion = 0x99,
                        DirectBitsRect = 0x9A, DirectBitsRegion = 0x9B;

constexpr std::uint32_t MostColours = 256;
/// The bytes by which a row may be longer than its pixels.
constexpr std::uint64_t RowPadding = 16;

/// Whether the pixels of one opcode overflow; empty where they cannot be followed.
std::optional<bool> PixelsOverflow(pict_cursor& Cursor, std::uint32_t Opcode, const pict_rectangle& Frame) {
    const bool Direct = Opcode == DirectBitsRect || Opcode == DirectBitsRegion;
    if (Direct)
        Cursor.Skip(4); // Where the pixels once lay in memory.
    const std::uint32_t RowField = Cursor.Read16();
    const bool PixelMap = Direct || (RowField & 0x8000) != 0;
    const std::uint32_t RowBytes = RowField & 0x3FFF;
    const pict_rectangle Bounds = ReadRectangle(Cursor);
    std::uint32_t PackType = 0, PixelSize = 1, Components = 1;
    if (PixelMap) {
        Cursor.Skip(2); // Version.
        PackType = Cursor.Read16();
        Cursor.Skip(4 + 8 + 2); // Packed size, resolution, pixel type.
        PixelSize = Cursor.Read16();
        Components = Cursor.Read16();
        Cursor.Skip(2 + 12); // Component size, plane bytes, table, reserved.
        if (!Direct) {
            // The colour table: a seed, flags, and the count less one of its entries, of eight bytes each; no
            // more than the 256 colours of eight bits, which FreeImage's table holds.
            Cursor.Skip(6);
            const std::uint32_t Colours = Cursor.Read16() + 1;
            if (Colours > MostColours)
                return true;
            Cursor.Skip(std::size_t(Colours) * 8);
        }
    }
    Cursor.Skip(8 + 8 + 2); // Source and destination rectangles, and the mode.
    if (Opcode == BitsRegion || Opcode == PackBitsRegion || Opcode == DirectBitsRegion)
        Cursor.Skip(std::max<std::uint32_t>(Cursor.Read16(), 2) - 2);
    if (Cursor.HasEnded())
        return std::nullopt;
    const std::int64_t Width = Bounds.GetWidth();
    const std::int64_t Height = Bounds.GetHeight();
    if (Width <= 0 || Height <= 0 || Width > Frame.GetWidth() || Height > Frame.GetHeight() ||
        PixelSize == 0 || PixelSize > 32 || Components > 4)
        return true;
    // What a row unpacks to: the pixels' bytes of a palette, 16-bit words, or planes of 8-bit channels, one
    // plane each. FreeImage holds no more than that of a row, and the format's rows are no longer than their
    // pixels, rounded up to a whole word, but for a little room of padding.
    const bool Words = Direct && PixelSize == 16;
    const std::uint64_t Unpacked = Direct ? (Words ? 1 : std::clamp<std::uint32_t>(Components, 3, 4)) * Width
                                          : (Width * PixelSize + 7) / 8;
    const std::uint64_t Stored = Direct ? Width * (Words ? 2 : 4) : (Width * PixelSize + 15) / 16 * 2;
    if ((RowBytes < (Words ? 2 * Unpacked : Unpacked) || RowBytes > Stored + RowPadding) &&
        !(RowBytes == 0 && !Direct))
        return true;
    const bool Packed = RowBytes >= 8 && Opcode != BitsRect && Opcode != BitsRegion &&
                        !(Direct && (PackType == 1 || PackType == 2));
    if (!Packed) {
        Cursor.Skip(std::size_t(RowBytes) * std::size_t(Height));
        return false;
    }
    return !RunsFit(Cursor, std::int32_t(Height), RowBytes,
                    std::uint32_t(std::min<std::uint64_t>(Unpacked, RowBytes)), Words ? 2 : 1, !Words);
}

/// Skips a pattern of pixels up to its end: a pattern type, an old pattern, and a colour, or a pixel map with
/// its colour table and its rows, packed when they are 8 bytes or longer. Answers the 0 bytes that remain.
std::optional<std::size_t> SkipPattern(pict_cursor& Cursor) {
    const std::uint32_t Type = Cursor.Read16();
    Cursor.Skip(8);
    if (Type == 2) {
        Cursor.Skip(6);
        return 0;
    }
    if (Type != 1)
        return std::nullopt;
    const std::uint32_t RowBytes = Cursor.Read16() & 0x3FFF;
    const pict_rectangle Bounds = ReadRectangle(Cursor);
    Cursor.Skip(36 + 6);
    Cursor.Skip((std::size_t(Cursor.Read16()) + 1) * 8);
    const std::int32_t Rows = std::max(Bounds.GetHeight(), 0);
    for (std::int32_t Row = 0; Row < Rows && !Cursor.HasEnded(); ++Row)
        Cursor.Skip(RowBytes < 8 ? RowBytes : RowBytes > 250 ? Cursor.Read16() : Cursor.Read8());
    return 0;
}

/// The bytes that follow an opcode that carries no pixels, by the format's table; empty for an opcode whose
/// data this reading cannot measure.
std::optional<std::size_t> GetDataLength(pict_cursor& Cursor, std::uint32_t Opcode) {
    // The opcodes below 0x30 of fixed lengths; those of other lengths are marked 0xFF.
    constexpr std::uint8_t Fixed[0x30] = {
        0, 0, 8,    2,    1,    2,    4,    4,    2,    8,    8,    4,    4,    2,    4,    4,
        8, 2, 0xFF, 0xFF, 0xFF, 2,    2,    0,    0,    0,    6,    6,    0,    6,    0,    6,
        8, 4, 6,    2,    0xFE, 0xFE, 0xFE, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFE, 0xFE, 0xFE};
    // 0xFE: a word that counts the bytes after it.
    const auto Counted16 = [&] { return std::optional<std::size_t>(Cursor.Read16()); };
    if (Opcode >= 0x12 && Opcode <= 0x14)
        return SkipPattern(Cursor);
    if (Opcode >= 0x28 && Opcode <= 0x2B) {
        // A text after the place where it starts: a point, or one or two offsets of a byte.
        Cursor.Skip(Opcode == 0x28 ? 4 : Opcode == 0x2B ? 2 : 1);
        return std::optional<std::size_t>(Cursor.Read8());
    }
    if (Opcode < 0x30) {
        if (Opcode == 0x01) {
            // A region, whose first word counts its bytes with itself.
            const std::uint32_t Size = Cursor.Read16();
            return Size >= 2 ? std::optional<std::size_t>(Size - 2) : std::nullopt;
        }
        if (Fixed[Opcode] == 0xFF)
            return std::nullopt;
        return Fixed[Opcode] == 0xFE ? Counted16() : std::optional<std::size_t>(Fixed[Opcode]);
    }
    // Rectangles, rounded ones and ovals of eight bytes, arcs of twelve; then the same of the last shape,
    // of nothing, or an arc's four bytes of angles.
    if (Opcode < 0x70)
        return Opcode % 16 < 8 ? (Opcode >= 0x60 ? 12 : 8) : (Opcode >= 0x60 ? 4 : 0);
    // Polygons and regions, whose first word counts their bytes with itself.
    if (Opcode < 0x90 && Opcode % 16 < 8) {
        const std::uint32_t Size = Cursor.Read16();
        return Size >= 2 ? std::optional<std::size_t>(Size - 2) : std::nullopt;
    }
    if (Opcode < 0x90)
        return 0;
    if (Opcode < 0xA0 || (Opcode > 0xA1 && Opcode < 0xB0))
        return Counted16();
    if (Opcode == 0xA0)
        return 2;
    if (Opcode == 0xA1) {
        Cursor.Skip(2);
        return Counted16();
    }
    if (Opcode < 0xD0)
        return 0;
    if (Opcode < 0x100 || Opcode >= 0x8100)
        return std::optional<std::size_t>(Cursor.Read(4));
    if (Opcode < 0x8000)
        return (Opcode >> 8) * 2;
    return 0;
}

} // namespace

pict_pixels CheckPictPixels(std::string_view Pict) {
    // The file's owner's 512 bytes, the old size of the picture, then its frame.
    pict_cursor Cursor(Pict, 512 + 2);
    const pict_rectangle Frame = ReadRectangle(Cursor);
    bool Version2 = false;
    if (Cursor.Read8() == 0x00 && Cursor.Read8() == 0x11 && Cursor.Read16() == 0x02FF) {
        Version2 = true;
    } else {
        Cursor = pict_cursor(Pict, 512 + 2 + 8);
        if (Cursor.Read16() != 0x1101)
            return pict_pixels::Sound;
    }
    bool SeenPixels = false;
    // No picture has more opcodes than its file has bytes.
    for (std::size_t Count = 0; Count < Pict.size() && !Cursor.HasEnded(); ++Count) {
        if (Version2)
            Cursor.AlignToWord();
        const std::uint32_t Opcode = Version2 ? Cursor.Read16() : Cursor.Read8();
        if (Opcode == 0xFF)
            return pict_pixels::Sound;
        if (Opcode == BitsRect || Opcode == BitsRegion || Opcode == PackBitsRect ||
            Opcode == PackBitsRegion || Opcode == DirectBitsRect || Opcode == DirectBitsRegion) {
            const std::optional<bool> Overflows = PixelsOverflow(Cursor, Opcode, Frame);
            if (!Overflows)
                break;
            if (*Overflows)
                return pict_pixels::Overflowing;
            SeenPixels = true;
            continue;
        }
        const std::optional<std::size_t> Length = GetDataLength(Cursor, Opcode);
        if (!Length)
            break;
        Cursor.Skip(*Length);
    }
    // Opcodes that the format's rules cannot follow to the file's pixels, which FreeImage may read otherwise.
    return SeenPixels ? pict_pixels::Sound : pict_pixels::Unreadable;
}
