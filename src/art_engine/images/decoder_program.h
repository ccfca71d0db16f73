#pragma once

#include <cstdint>

#ifndef _WIN32
#include <cerrno>
#include <chrono>
#include <sched.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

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
    /// After a result: the editor has its pixels, which the program may now free.
    Taken,
    /// After a result whose pixels the editor could not read where they lie: they are to follow in the
    /// memory file.
    SendPixels,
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
/// blue and alpha, premultiplied, rows top first. The pixels stay where the program decoded them unless the
/// editor asks for them: then the address of each frame's pixels in the program follows in their place, and
/// the editor reads them from there, which spares a copy.
struct result_header {
    std::uint32_t FrameCount = 0;
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    std::uint32_t PixelsFollow = 0;
    double TotalTime = 0;
    /// Only the file's name told the format of its bytes.
    std::uint32_t FormatFromName = 0;
    std::uint32_t Spare = 0;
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
/// The status that the programs' sanitizer options (sanitizer_options.cpp) set.
constexpr int SanitizerFoundAFault = 86;

/// The memory file keeps its pages after a result of up to this size, which the next picture then reuses, and
/// so does the program's heap.
constexpr std::uint64_t KeptMemoryBytes = std::uint64_t(64) << 20;
/// The largest allocation of the program that comes from its heap, whose pages the next picture reuses; a
/// larger one has pages of its own, which go back to the system when it is freed.
constexpr int MostReusedAllocation = 32 << 20;

#ifndef _WIN32
/// How long each side asks again and again for the other's next message before it sleeps until the message
/// comes: waking a process that sleeps takes the system longer than a small picture takes to decode, and
/// pictures follow one another closely when a document opens.
constexpr auto EagerWait = std::chrono::microseconds(500);

/// Receives a message as recv does, but without sleeping, and again when a signal cuts it short: -1 with
/// errno EAGAIN when none came within the eager wait.
inline ssize_t ReceiveEagerly(int Socket, message& Message) {
    const auto End = std::chrono::steady_clock::now() + EagerWait;
    for (;;) {
        const ssize_t Received = recv(Socket, &Message, sizeof Message, MSG_DONTWAIT);
        if (Received < 0 && errno == EINTR)
            continue;
        if (Received >= 0 || (errno != EAGAIN && errno != EWOULDBLOCK) ||
            std::chrono::steady_clock::now() >= End) {
            if (Received < 0 && errno == EWOULDBLOCK)
                errno = EAGAIN;
            return Received;
        }
        // The other side may share this processor.
        sched_yield();
    }
}

/// Receives a message as recv does, sleeping only when it does not come soon.
inline ssize_t ReceiveMessage(int Socket, message& Message) {
    const ssize_t Received = ReceiveEagerly(Socket, Message);
    if (Received >= 0 || errno != EAGAIN)
        return Received;
    return recv(Socket, &Message, sizeof Message, 0);
}

/// A view of the start of the memory file, kept from one picture to the next: mapping the file and faulting
/// its pages in again for every picture costs more than the copies themselves.
class memory_view {
public:
    explicit memory_view(int File) : File(File) {}
    memory_view(const memory_view&) = delete;
    memory_view& operator=(const memory_view&) = delete;
    ~memory_view() { Unmap(); }

    /// Room for Size bytes, which the file is first made to hold where Grow says so; null when the memory ran
    /// out.
    char* Map(std::uint64_t Size, bool Grow) {
        struct stat Status {};
        if (Grow && (fstat(File, &Status) != 0 ||
                     (std::uint64_t(Status.st_size) < Size && ftruncate(File, off_t(Size)) != 0)))
            return nullptr;
        if (Size > Length) {
            Unmap();
            constexpr std::uint64_t Step = std::uint64_t(2) << 20;
            const std::uint64_t Rounded = (Size + Step - 1) / Step * Step;
            void* Start = mmap(nullptr, Rounded, PROT_READ | PROT_WRITE, MAP_SHARED, File, 0);
            if (Start == MAP_FAILED)
                return nullptr;
            Base = static_cast<char*>(Start);
            Length = Rounded;
        }
        return Base;
    }

    /// Gives the file's pages back.
    void Release() {
        Unmap();
        ftruncate(File, 0);
    }

private:
    void Unmap() {
        if (Base)
            munmap(Base, Length);
        Base = nullptr;
        Length = 0;
    }

    int File;
    char* Base = nullptr;
    std::uint64_t Length = 0;
};
#endif

} // namespace decoder_program
