/*
 * Walks the block structure of a GIF without decoding its pixels, either to cut it into a header
 * and pages or to find its largest dimensions. Both functions step a gif_reader over the
 * signature, the screen and its colour table, then go block by block until a byte that starts
 * neither an image nor an extension. The layout holds views into the caller's bytes, which must
 * outlive it.
 */
#include "art_engine/images/gif_extent.h"

#include <algorithm>

namespace {

constexpr int SignatureLength = 6;
constexpr int ExtensionBlock = 0x21;
constexpr int ImageBlock = 0x2C;

/// Past the end it reads zeros, which end every loop over blocks.
class gif_reader {
public:
    explicit gif_reader(std::string_view Bytes) : Rest(Bytes) {}

    void Skip(std::size_t Count) {
        // Once set, the flag stays set; reading exactly to the end does not set it.
        PastEnd = PastEnd || Count > Rest.size();
        Rest.remove_prefix(std::min(Count, Rest.size()));
    }

    int ReadByte() {
        const int Byte = Rest.empty() ? 0 : static_cast<unsigned char>(Rest.front());
        Skip(1);
        return Byte;
    }

    /// How far the reader has come.
    std::size_t GetOffset(std::string_view Bytes) const { return Bytes.size() - Rest.size(); }
    bool IsPastEnd() const { return PastEnd; }

    int ReadWord() {
        // Low byte first, in a statement of its own to fix the order of the reads: 0x40, 0x01
        // gives 320.
        const int Low = ReadByte();
        return Low | ReadByte() << 8;
    }

    // Braces evaluate from left to right, so X is read before Y; parentheses would not promise
    // that.
    point2d ReadPair() { return point2d{ReadWord(), ReadWord()}; }

    void SkipColorTable(int Flags) {
        // The low three bits give the table's size: 7 means 2 << 7 = 256 colours, or 768 bytes.
        if (Flags & 0x80)
            Skip(3 * (2 << (Flags & 7)));
    }

    void SkipData() {
        // Data comes in runs, each led by its length; a length of 0 ends them.
        while (const int Length = ReadByte())
            Skip(Length);
    }

private:
    std::string_view Rest;
    bool PastEnd = false;
};

} // namespace

gif_layout ReadGifLayout(std::string_view Bytes) {
    gif_reader Reader(Bytes);
    Reader.Skip(SignatureLength);
    Reader.ReadPair(); // The screen's size.
    const int ScreenFlags = Reader.ReadByte();
    Reader.ReadWord();
    Reader.SkipColorTable(ScreenFlags);

    gif_layout Layout;
    Layout.Header = Bytes.substr(0, Reader.GetOffset(Bytes));
    // Moves on only after a whole image, so extensions join the page that follows them, and those
    // after the last page are dropped.
    std::size_t PageStart = Reader.GetOffset(Bytes);
    for (int Block = Reader.ReadByte();
         (Block == ImageBlock || Block == ExtensionBlock) && !Reader.IsPastEnd(); Block = Reader.ReadByte()) {
        if (Block == ImageBlock) {
            Reader.Skip(8); // The page's location and size.
            Reader.SkipColorTable(Reader.ReadByte());
        }
        Reader.ReadByte(); // A page's code size or an extension's label.
        Reader.SkipData();
        if (Block == ImageBlock && !Reader.IsPastEnd()) {
            Layout.Pages.Push(Bytes.substr(PageStart, Reader.GetOffset(Bytes) - PageStart));
            PageStart = Reader.GetOffset(Bytes);
        }
    }
    return Layout;
}

point2d MeasureGifExtent(std::string_view Bytes) {
    gif_reader Reader(Bytes);
    Reader.Skip(SignatureLength);
    point2d Extent = Reader.ReadPair();
    const int ScreenFlags = Reader.ReadByte();
    Reader.ReadWord(); // The background colour and the aspect ratio.
    Reader.SkipColorTable(ScreenFlags);

    for (int Block = Reader.ReadByte(); Block == ImageBlock || Block == ExtensionBlock;
         Block = Reader.ReadByte()) {
        if (Block == ImageBlock) {
            Reader.ReadPair(); // The page's location.
            const point2d Size = Reader.ReadPair();
            // Width and height grow separately, so they may come from different pages.
            Extent = {std::max(Extent.X, Size.X), std::max(Extent.Y, Size.Y)};
            Reader.SkipColorTable(Reader.ReadByte());
        }
        Reader.ReadByte(); // A page's code size or an extension's label.
        Reader.SkipData();
    }
    return Extent;
}
