#include "support/raster/progressive_jpeg.h"

#include <cstdint>
#include <string>

namespace {

/// The entropy-coded bytes of a scan, with a 0 after every 0xFF.
class bit_writer {
public:
    void Put(std::uint32_t Bits, int Count) {
        for (int Index = Count - 1; Index >= 0; --Index) {
            Byte = static_cast<std::uint8_t>(Byte << 1 | (Bits >> Index & 1));
            if (++Filled == 8)
                Flush();
        }
    }

    /// Pads the last byte with ones.
    std::string Finish() {
        while (Filled != 0)
            Put(1, 1);
        return std::move(Bytes);
    }

private:
    void Flush() {
        Bytes += static_cast<char>(Byte);
        if (Byte == 0xFF)
            Bytes += '\0';
        Byte = 0;
        Filled = 0;
    }

    std::string Bytes;
    std::uint8_t Byte = 0;
    int Filled = 0;
};

std::string Segment(int Marker, const std::string& Data) {
    const std::size_t Length = Data.size() + 2;
    return std::string{'\xFF', static_cast<char>(Marker), static_cast<char>(Length >> 8),
                       static_cast<char>(Length & 0xFF)} +
           Data;
}

std::string Scan(int First, int Last, int High, int Low, const std::string& Coded) {
    return Segment(0xDA, std::string{1, 1, 0, static_cast<char>(First), static_cast<char>(Last),
                                     static_cast<char>(High << 4 | Low)}) +
           Coded;
}

} // namespace

tqv_string MakeManyScanJpeg(int Side) {
    constexpr int HighestBit = 12;
    constexpr int LongestRunClass = 14;
    const std::int64_t Blocks = std::int64_t(Side + 7) / 8 * ((Side + 7) / 8);

    std::string File = "\xFF\xD8";
    File += Segment(0xDB, std::string(1, 0) + std::string(64, 1));
    File += Segment(0xC2,
                    std::string{8, static_cast<char>(Side >> 8), static_cast<char>(Side & 0xFF),
                                static_cast<char>(Side >> 8), static_cast<char>(Side & 0xFF), 1, 1, 0x11, 0});
    // The only difference of the first values is 0, in one bit; the runs of empty blocks are the symbols of
    // the rest, four bits each.
    std::string DcTable = {0x00, 1};
    DcTable += std::string(15, 0) + std::string(1, 0);
    std::string AcTable = {0x10, 0, 0, 0, LongestRunClass + 1};
    AcTable += std::string(12, 0);
    for (int Class = 0; Class <= LongestRunClass; ++Class)
        AcTable += static_cast<char>(Class << 4);
    File += Segment(0xC4, DcTable + AcTable);

    bit_writer Firsts;
    for (std::int64_t Block = 0; Block < Blocks; ++Block)
        Firsts.Put(0, 1);
    File += Scan(0, 0, 0, 0, Firsts.Finish());
    // Every block of a scan is empty: a run of them is a symbol of its class and as many bits.
    bit_writer Runs;
    for (std::int64_t Left = Blocks; Left > 0;) {
        int Class = 0;
        while (Class < LongestRunClass && std::int64_t(2) << Class <= Left)
            ++Class;
        const std::int64_t Run = std::min<std::int64_t>(Left, (std::int64_t(2) << Class) - 1);
        Runs.Put(static_cast<std::uint32_t>(Class), 4);
        Runs.Put(static_cast<std::uint32_t>(Run - (std::int64_t(1) << Class)), Class);
        Left -= Run;
    }
    const std::string EmptyBlocks = Runs.Finish();
    for (int Coefficient = 1; Coefficient < 64; ++Coefficient) {
        File += Scan(Coefficient, Coefficient, 0, HighestBit, EmptyBlocks);
        for (int Bit = HighestBit - 1; Bit >= 0; --Bit)
            File += Scan(Coefficient, Coefficient, Bit + 1, Bit, EmptyBlocks);
    }
    return tqv_string(File + "\xFF\xD9");
}
