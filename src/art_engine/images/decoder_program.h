#pragma once

#include <cstdint>

// How the editor and its picture decoder program speak. The editor starts the program with a socket and a
// memory file on two known descriptors. For each picture it writes the file's bytes, then its name, into the
// memory file and sends a request; the program reads them, tells how much processor time the decode may
// take, decodes, writes the result into the same memory file and answers. The program serves one picture
// after another until the socket closes.

namespace decoder_program {

constexpr const char* FileName = "zuvo_picture_decoder";
constexpr int SocketDescriptor = 3;
constexpr int MemoryDescriptor = 4;

enum class message_kind : std::uint32_t {
    // Requests. Size counts the bytes of the picture's file, which NameLength bytes of its name follow.
    DecodeStill = 0x5a500001,
    DecodeAnimation,
    // Answers.
    /// Seconds of processor time that the decode may take, now that the header has been read.
    Budget,
    /// The memory file holds a result of Size bytes.
    Decoded,
    /// The memory file holds the text of the error, Size bytes.
    Refused,
    OutOfMemory,
};

struct message {
    message_kind Kind{};
    std::uint32_t Spare = 0;
    std::uint64_t Size = 0;
    std::uint64_t NameLength = 0;
    double Seconds = 0;
};

/// The start of a result. The start time of each frame follows, then the pixels of each frame: red, green,
/// blue and alpha, premultiplied, rows top first.
struct result_header {
    std::uint32_t FrameCount = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint32_t Spare = 0;
    double TotalTime = 0;
};

/// Reading a header and refusing a file take far less than this, on a busy machine too.
constexpr double HeaderSeconds = 2;
/// Decoding a picture takes less than this for each of its pixels: 13 s for the largest that may be imported.
constexpr double SecondsPerPixel = 100e-9;
/// The address space of the program: room for the largest picture that may be imported in the widest form
/// that FreeImage decodes to (four floating-point samples), twice, with the libraries.
constexpr std::uint64_t AddressSpace = std::uint64_t(5) << 30;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

/// A sanitized program takes longer, and ends with this status when a sanitizer finds a fault.
constexpr double SanitizedSlowdown = 4;
constexpr int SanitizerFoundAFault = 86;

} // namespace decoder_program
