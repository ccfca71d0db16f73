// The picture decoder program: it decodes the pictures that the editor hands it, so that a fault of FreeImage
// or of the libraries under it ends this program and not the editor. It runs under limits of memory and of
// processor time, and the editor, which waits for it with a limit of its own, starts it again after a
// failure.

#include "art_engine/images/decoder_program.h"
#include "art_engine/images/image_decoding_here.h"
#include "picture_decoder/jpeg2000_reader.h"
#include "picture_decoder/system_call_filter.h"
#include "picture_decoder/tiff_reader.h"
#include "tqv_basics/debug.h"

#include <cmath>
#include <csignal>
#include <cstring>
#include <malloc.h>
#include <string>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace decoder_program;

namespace {

void Limit(int Resource, rlim_t Soft) {
    rlimit Current{};
    getrlimit(Resource, &Current);
    Current.rlim_cur = Current.rlim_max == RLIM_INFINITY ? Soft : std::min(Soft, Current.rlim_max);
    setrlimit(Resource, &Current);
}

/// Lets the decode go on for that much more processor time; then the system ends the program.
void AllowProcessorTime(double Seconds) {
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    const double Used = double(Usage.ru_utime.tv_sec + Usage.ru_stime.tv_sec) +
                        double(Usage.ru_utime.tv_usec + Usage.ru_stime.tv_usec) * 1e-6;
    Limit(RLIMIT_CPU, static_cast<rlim_t>(std::ceil(Used + Seconds)));
}

std::string ReadMemory(std::uint64_t Size, std::uint64_t At) {
    std::string Bytes(Size, '\0');
    for (std::uint64_t Done = 0; Done < Size;) {
        const ssize_t Count = pread(MemoryDescriptor, Bytes.data() + Done, Size - Done, off_t(At + Done));
        if (Count <= 0)
            _exit(2);
        Done += std::uint64_t(Count);
    }
    return Bytes;
}

memory_view& GetView() {
    static memory_view View(MemoryDescriptor);
    return View;
}

/// Room for an answer of Size bytes at the start of the memory file.
char* MapAnswer(std::uint64_t Size) {
    char* Answer = GetView().Map(Size, true);
    if (!Answer)
        throw std::bad_alloc();
    return Answer;
}

void Send(message_kind Kind, std::uint64_t Size = 0, double Seconds = 0) {
    const message Answer{Kind, 0, Size, 0, Seconds};
    if (send(SocketDescriptor, &Answer, sizeof Answer, MSG_NOSIGNAL) != sizeof Answer)
        _exit(0); // The editor has gone.
}

/// Writes the result into the memory file, its pixels too when they are to follow.
std::uint64_t WriteResult(const art_animated_bitmap& Result, bool PixelsFollow) {
    const point2d Size = Result.Frames[0]->GetSize();
    const auto Frames = static_cast<std::uint32_t>(Result.Frames.GetNumberOfElements());
    const result_header Header{
        Frames, Size.X, Size.Y, PixelsFollow ? 1u : 0u, Result.TotalTime, Result.FormatFromName ? 1u : 0u};
    const std::uint64_t FrameBytes = std::uint64_t(Size.X) * Size.Y * sizeof(agg::rgba8);
    const std::uint64_t Length =
        sizeof Header + Frames * (sizeof(double) + (PixelsFollow ? FrameBytes : sizeof(std::uint64_t)));
    char* Answer = MapAnswer(Length);
    std::memcpy(Answer, &Header, sizeof Header);
    std::uint64_t At = sizeof Header;
    for (const double Start : Result.FrameTimes) {
        std::memcpy(Answer + At, &Start, sizeof Start);
        At += sizeof Start;
    }
    for (const ownership_pointer<art_bitmap>& Frame : Result.Frames) {
        const auto Pixels = Frame->GetPixels();
        if (PixelsFollow) {
            std::memcpy(Answer + At, Pixels.data(), Pixels.size_bytes());
            At += Pixels.size_bytes();
        } else {
            const auto Address = reinterpret_cast<std::uint64_t>(Pixels.data());
            std::memcpy(Answer + At, &Address, sizeof Address);
            At += sizeof Address;
        }
    }
    return At;
}

/// Hands the result over, and holds its pixels until the editor has them.
void HandOver(const art_animated_bitmap& Result) {
    Send(message_kind::Decoded, WriteResult(Result, false));
    for (message Request; ReceiveMessage(SocketDescriptor, Request) == sizeof Request;) {
        if (Request.Kind == message_kind::Taken)
            return;
        if (Request.Kind != message_kind::SendPixels)
            _exit(2);
        Send(message_kind::Decoded, WriteResult(Result, true));
    }
    _exit(0); // The editor has gone.
}

void Answer(const message& Request) {
    const bool Animation = Request.Kind == message_kind::DecodeAnimation;
    const tqv_string Bytes(ReadMemory(Request.Size, 0));
    const tqv_string Name(ReadMemory(Request.NameLength, Request.Size));
    try {
        AllowProcessorTime(HeaderSeconds);
        const picture_plan Plan = PlanDecoding(Bytes, Name, Animation);
        const double Seconds =
            (HeaderSeconds + double(Plan.Pixels) * SecondsPerPixel) * (Sanitized ? SanitizedSlowdown : 1);
        AllowProcessorTime(Seconds);
        Send(message_kind::Budget, 0, Seconds);
        ownership_pointer<art_animated_bitmap> Result;
        if (Animation) {
            Result = DecodeAnimationHere(Bytes);
        } else {
            Result = MakeOwned<art_animated_bitmap>();
            Result->Frames.Push(DecodeImageHere(Bytes, Name));
            Result->FrameTimes.Push(0.0);
        }
        Result->FormatFromName = Plan.FormatFromName;
        HandOver(*Result);
    } catch (const std::bad_alloc&) {
        Send(message_kind::OutOfMemory);
    } catch (const tqv_error& Error) {
        const std::string_view Text = Error.GetMessage().View();
        std::memcpy(MapAnswer(Text.size()), Text.data(), Text.size());
        Send(message_kind::Refused, Text.size());
    }
}

} // namespace

int main() {
    // The program ends with the editor, and leaves no core behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Limit(RLIMIT_CORE, 0);
    // The sanitizers reserve far more address space than this for their own bookkeeping; their allocator
    // keeps the limit on memory in its place.
    if (!Sanitized)
        Limit(RLIMIT_AS, AddressSpace);
    // The memory of one picture serves the next: given back to the system after each, it would have to be
    // faulted in afresh, which costs a small picture more than its decoding.
    mallopt(M_MMAP_THRESHOLD, MostReusedAllocation);
    mallopt(M_TRIM_THRESHOLD, KeptMemoryBytes);
    UseTiffReader(LibtiffReader);
    UseJpeg2000Reader(OpenjpegReader);
    AllowOnlyDecoding();
    for (;;) {
        message Request;
        const ssize_t Received = ReceiveMessage(SocketDescriptor, Request);
        if (Received == 0)
            return 0;
        if (Received != sizeof Request ||
            (Request.Kind != message_kind::DecodeStill && Request.Kind != message_kind::DecodeAnimation))
            return 2;
        Answer(Request);
    }
}
