#include "art_engine/images/decoder_process.h"

#include "art_engine/images/decoder_program.h"
#include "art_engine/images/image_codecs.h"
#include "art_engine/images/image_decoding_here.h"
#include "tqv_basics/debug.h"
#include "tqv_basics/number_text.h"
#include "zuvo_lib/waiting.h"

#ifndef _WIN32
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration)

namespace {

using namespace decoder_program;
using decoder_clock = std::chrono::steady_clock;

/// The error texts of the decoders, which the image store reads for its sentences.
tqv_string GetLoadErrorText(const tqv_string& Bytes, const tqv_string& Reason) {
    return "Error loading image file. Byte-Size=" + IntToString(Bytes.GetLength()) + " Error=" + Reason;
}

/// Something this object holds.
const int ProgramLocation = 0;

tqv_string FindDecoderProgram() {
    // The module that holds this code: the engine's library, or a program that has the engine linked in.
    Dl_info Info{};
    std::string Module;
    if (dladdr(&ProgramLocation, &Info) != 0 && Info.dli_fname && Info.dli_fname[0] == '/') {
        Module = Info.dli_fname;
    } else {
        // The program itself, which the loader knows by the name that it was started with.
        char Path[PATH_MAX];
        const ssize_t Length = readlink("/proc/self/exe", Path, sizeof Path - 1);
        if (Length > 0)
            Module.assign(Path, static_cast<std::size_t>(Length));
    }
    const std::size_t Slash = Module.rfind('/');
    return tqv_string(Module.substr(0, Slash == std::string::npos ? 0 : Slash + 1) + FileName);
}

/// A descriptor that closes with its owner.
class descriptor {
public:
    descriptor() = default;
    explicit descriptor(int Fd) : Fd(Fd) {}
    descriptor(descriptor&& Other) noexcept : Fd(std::exchange(Other.Fd, -1)) {}
    descriptor& operator=(descriptor&& Other) noexcept {
        std::swap(Fd, Other.Fd);
        return *this;
    }
    ~descriptor() {
        if (Fd >= 0)
            close(Fd);
    }
    int Get() const { return Fd; }
    bool IsOpen() const { return Fd >= 0; }

private:
    int Fd = -1;
};

/// Moves a descriptor above the two that the program is given, so that its copy there can be made.
descriptor Lift(int Fd) {
    constexpr int Above = 10;
    descriptor Lifted(fcntl(Fd, F_DUPFD_CLOEXEC, Above));
    close(Fd);
    return Lifted;
}

/// The editor's environment, with the program's heap asked to take its large blocks in large pages: a photo's
/// pixels would otherwise cost the system a fault for every few thousand bytes, which together take longer
/// than decoding them.
std::vector<std::string> GetProgramEnvironment() {
    static constexpr std::string_view Tunables = "GLIBC_TUNABLES=";
    static constexpr std::string_view LargePages = "glibc.malloc.hugetlb=1";
    std::vector<std::string> Environment;
    bool Tuned = false;
    for (char** Entry = environ; *Entry; ++Entry) {
        Environment.emplace_back(*Entry);
        if (Environment.back().starts_with(Tunables)) {
            Environment.back() += Environment.back().size() > Tunables.size() ? ":" : "";
            Environment.back() += LargePages;
            Tuned = true;
        }
    }
    if (!Tuned)
        Environment.push_back(std::string(Tunables) + std::string(LargePages));
    return Environment;
}

/// Why the program gave no answer; the texts become the decoders' error texts.
struct program_failure {
    tqv_string Reason;
};

/// The user gave up on the picture while the program read it.
struct given_up {};

/// The running program, kept from one picture to the next.
class decoder_process {
public:
    ~decoder_process() { Stop(); }

    void SetPath(const tqv_string& NewPath) {
        Stop();
        Path = NewPath;
    }
    const tqv_string& GetPath() {
        if (Path.IsEmpty())
            Path = FindDecoderProgram();
        return Path;
    }

    ownership_pointer<art_animated_bitmap> Decode(const tqv_string& Bytes, const tqv_string& Name,
                                                  bool Animation) {
        // A program that has ended or been stopped since the last picture would fail this one.
        if (Pid >= 0 && !IsReady())
            Stop();
        if (Pid < 0)
            Start();
        if (Pid < 0)
            throw tqv_error(
                GetLoadErrorText(Bytes, "The picture decoder " + GetPath() + " cannot be started."));
        try {
            return Ask(Bytes, Name, Animation);
        } catch (const given_up&) {
            Stop();
            throw tqv_error(GetLoadErrorText(Bytes, PictureGivenUpText));
        } catch (const program_failure& Failure) {
            // The next picture finds a program ready.
            Stop();
            Start();
            throw tqv_error(GetLoadErrorText(Bytes, Failure.Reason));
        }
        return {};
    }

    void Stop() {
        if (Pid < 0)
            return;
        Socket = {};
        View.reset();
        Memory = {};
        kill(Pid, SIGKILL);
        Reap();
    }

private:
    /// A system that is short of memory for the program is a lack of memory like any other; for anything
    /// else the program cannot be started, which the caller finds.
    static void NoteFailedStart(int Error) {
        if (Error == ENOMEM)
            throw std::bad_alloc();
    }

    /// Whether the program waits for a picture: it has not ended, and it has not been stopped.
    bool IsReady() {
        int Status = 0;
        if (waitpid(Pid, &Status, WNOHANG) != 0) {
            Pid = -1;
            return false;
        }
        // The state follows the name, which ends at the last parenthesis.
        char Line[512];
        const descriptor State(
            open(("/proc/" + std::to_string(Pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC));
        const ssize_t Length = State.IsOpen() ? read(State.Get(), Line, sizeof Line - 1) : -1;
        if (Length <= 0)
            return true;
        const std::string_view Text(Line, static_cast<std::size_t>(Length));
        const std::size_t End = Text.rfind(')');
        return End == std::string_view::npos || End + 2 >= Text.size() ||
               (Text[End + 2] != 'T' && Text[End + 2] != 't');
    }

    void Start() {
        int Pair[2];
        if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, Pair) != 0)
            return NoteFailedStart(errno);
        descriptor Ours = Lift(Pair[0]);
        const descriptor Theirs = Lift(Pair[1]);
        const int Created = memfd_create("picture", MFD_CLOEXEC);
        if (Created < 0)
            return NoteFailedStart(errno);
        descriptor File = Lift(Created);
        if (!Ours.IsOpen() || !Theirs.IsOpen() || !File.IsOpen())
            return;

        // Only the two descriptors and the standard error stream, on which a sanitizer reports, go to the
        // program, whatever else the editor and its libraries hold open; it starts afresh, with no signal
        // blocked or caught, whatever the threads of the editor do.
        posix_spawn_file_actions_t Actions;
        posix_spawn_file_actions_init(&Actions);
        posix_spawn_file_actions_addopen(&Actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&Actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&Actions, Theirs.Get(), SocketDescriptor);
        posix_spawn_file_actions_adddup2(&Actions, File.Get(), MemoryDescriptor);
        posix_spawn_file_actions_addclosefrom_np(&Actions, MemoryDescriptor + 1);
        posix_spawnattr_t Attributes;
        posix_spawnattr_init(&Attributes);
        sigset_t Signals;
        sigemptyset(&Signals);
        posix_spawnattr_setsigmask(&Attributes, &Signals);
        sigfillset(&Signals);
        posix_spawnattr_setsigdefault(&Attributes, &Signals);
        posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        const std::string Program(GetPath().View());
        char* Arguments[] = {const_cast<char*>(Program.c_str()), nullptr};
        pid_t Started = -1;
        std::vector<std::string> Environment = GetProgramEnvironment();
        std::vector<char*> Entries;
        Entries.reserve(Environment.size() + 1);
        for (std::string& Entry : Environment)
            Entries.push_back(Entry.data());
        Entries.push_back(nullptr);
        const int Result =
            posix_spawn(&Started, Program.c_str(), &Actions, &Attributes, Arguments, Entries.data());
        posix_spawnattr_destroy(&Attributes);
        posix_spawn_file_actions_destroy(&Actions);
        if (Result != 0)
            return NoteFailedStart(Result);
        Pid = Started;
        Socket = std::move(Ours);
        Memory = std::move(File);
        View = std::make_unique<memory_view>(Memory.Get());
    }

    /// The status of the ended program.
    int Reap() {
        int Status = 0;
        while (waitpid(Pid, &Status, 0) < 0 && errno == EINTR) {
        }
        Pid = -1;
        return Status;
    }

    [[noreturn]] void Fail(const tqv_string& Reason) { throw program_failure{Reason}; }

    [[noreturn]] void FailAtItsEnd() {
        Socket = {};
        const int Status = Reap();
        if (WIFSIGNALED(Status))
            Fail("The picture decoder ended by signal " + IntToString(WTERMSIG(Status)) + ".");
        if (Sanitized && WIFEXITED(Status) && WEXITSTATUS(Status) == SanitizerFoundAFault)
            Fail("A sanitizer found a fault in the picture decoder, as it reported.");
        Fail("The picture decoder ended with status " + IntToString(WEXITSTATUS(Status)) + ".");
    }

    void Write(std::string_view Bytes, std::uint64_t At) {
        while (!Bytes.empty()) {
            const ssize_t Written = pwrite(Memory.Get(), Bytes.data(), Bytes.size(), static_cast<off_t>(At));
            if (Written < 0 && errno == EINTR)
                continue;
            if (Written <= 0)
                throw std::bad_alloc(); // The memory file is full.
            Bytes.remove_prefix(static_cast<std::size_t>(Written));
            At += static_cast<std::uint64_t>(Written);
        }
    }

    /// The answer of Size bytes, which the memory file must hold.
    const char* MapAnswer(std::uint64_t Size) {
        struct stat File {};
        if (fstat(Memory.Get(), &File) != 0 || std::uint64_t(File.st_size) < Size)
            Fail("The picture decoder's answer is shorter than it says.");
        const char* Answer = View->Map(Size, false);
        if (!Answer)
            throw std::bad_alloc();
        return Answer;
    }

    /// Keeps the pages of the memory file for the next picture, unless they are many.
    void Done(std::uint64_t Size) {
        if (Size > KeptMemoryBytes)
            View->Release();
    }

    message Receive(decoder_clock::time_point Deadline) {
        message Answer;
        if (const ssize_t Received = ReceiveEagerly(Socket.Get(), Answer); Received >= 0 || errno != EAGAIN)
            return TakeAnswer(Received, Answer);
        for (;;) {
            const auto Left =
                std::chrono::duration_cast<std::chrono::milliseconds>(Deadline - decoder_clock::now());
            if (Left.count() <= 0) {
                kill(Pid, SIGKILL);
                Reap();
                Socket = {};
                Fail("The picture decoder took longer than any picture may take.");
            }
            // The window lives meanwhile, and the user may give up on the picture.
            const answer_wait Waited =
                WaitForAnswer(Socket.Get(), static_cast<int>(std::min<long long>(Left.count(), INT_MAX)));
            if (Waited == answer_wait::GivenUp) {
                kill(Pid, SIGKILL);
                Reap();
                Socket = {};
                throw given_up{};
            }
            if (Waited == answer_wait::TimedOut)
                continue;
            const ssize_t Received = recv(Socket.Get(), &Answer, sizeof Answer, MSG_DONTWAIT);
            if (Received < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
                continue;
            return TakeAnswer(Received, Answer);
        }
    }

    message TakeAnswer(ssize_t Received, const message& Answer) {
        if (Received <= 0)
            FailAtItsEnd();
        if (Received != sizeof Answer)
            Fail("The picture decoder answered nonsense.");
        return Answer;
    }

    ownership_pointer<art_animated_bitmap> Ask(const tqv_string& Bytes, const tqv_string& Name,
                                               bool Animation) {
        Write(Bytes.View(), 0);
        Write(Name.View(), static_cast<std::uint64_t>(Bytes.GetLength()));
        const message Request{Animation ? message_kind::DecodeAnimation : message_kind::DecodeStill, 0,
                              static_cast<std::uint64_t>(Bytes.GetLength()),
                              static_cast<std::uint64_t>(Name.GetLength()), 0};
        if (send(Socket.Get(), &Request, sizeof Request, MSG_NOSIGNAL) != sizeof Request)
            FailAtItsEnd();

        // A machine that runs other work besides gives the program less than all of its time. The budget
        // that the program names allows for a sanitized program's pace already.
        const auto Allow = [](double Seconds) {
            return decoder_clock::now() + std::chrono::duration_cast<decoder_clock::duration>(
                                              std::chrono::duration<double>(1.5 * Seconds + 1));
        };
        auto Deadline = Allow(HeaderSeconds * (Sanitized ? SanitizedSlowdown : 1));
        for (;;) {
            const message Answer = Receive(Deadline);
            switch (Answer.Kind) {
            case message_kind::Budget:
                if (!(Answer.Seconds >= 0 && Answer.Seconds < 1e6))
                    Fail("The picture decoder answered nonsense.");
                Deadline = Allow(Answer.Seconds);
                continue;
            case message_kind::Decoded: return TakeResult(Answer.Size);
            case message_kind::Refused: {
                constexpr std::uint64_t LongestText = 1 << 16;
                const std::uint64_t Length = std::min(Answer.Size, LongestText);
                const tqv_string Text(std::string_view(MapAnswer(Length), Length));
                throw tqv_error(Text);
            }
            case message_kind::OutOfMemory:
                // The program's limit holds every picture that may be imported, so the system, or a limit of
                // the editor's that the program inherits, ran short; the picture is sound.
                throw std::bad_alloc();
            case message_kind::DecodeStill:
            case message_kind::DecodeAnimation:
            case message_kind::Taken:
            case message_kind::SendPixels: break;
            }
            Fail("The picture decoder answered nonsense.");
        }
    }

    void Tell(message_kind Kind) {
        const message Request{Kind, 0, 0, 0, 0};
        if (send(Socket.Get(), &Request, sizeof Request, MSG_NOSIGNAL) != sizeof Request)
            FailAtItsEnd();
    }

    /// Reads the frames' pixels where the program holds them. False where the system does not let one
    /// process read another's memory.
    bool ReadFromTheProgram(const std::vector<std::uint64_t>& Addresses, art_animated_bitmap& Animation,
                            std::uint64_t FrameBytes) {
        for (std::size_t Index = 0; Index < Addresses.size(); ++Index) {
            auto* Into =
                reinterpret_cast<char*>(Animation.Frames[static_cast<int>(Index)]->GetPixels().data());
            for (std::uint64_t Done = 0; Done < FrameBytes;) {
                iovec Local{Into + Done, FrameBytes - Done};
                iovec Remote{reinterpret_cast<void*>(Addresses[Index] + Done), FrameBytes - Done};
                const ssize_t Count = process_vm_readv(Pid, &Local, 1, &Remote, 1, 0);
                if (Count <= 0)
                    return false;
                Done += std::uint64_t(Count);
            }
        }
        return true;
    }

    ownership_pointer<art_animated_bitmap> TakeResult(std::uint64_t Size, bool PixelsMustFollow = false) {
        result_header Header;
        if (Size < sizeof Header)
            Fail("The picture decoder answered nonsense.");
        const char* Answer = MapAnswer(Size);
        std::memcpy(&Header, Answer, sizeof Header);
        if (Header.FrameCount < 1 ||
            !IsImportableSize(Header.Width, Header.Height,
                              static_cast<int>(std::min(Header.FrameCount, 1u << 30))))
            Fail("The picture decoder answered nonsense.");
        const std::uint64_t FrameBytes = std::uint64_t(Header.Width) * Header.Height * sizeof(agg::rgba8);
        std::uint64_t At = sizeof Header + std::uint64_t(Header.FrameCount) * sizeof(double);
        const std::uint64_t PerFrame = Header.PixelsFollow ? FrameBytes : sizeof(std::uint64_t);
        if (At + PerFrame * Header.FrameCount != Size || (PixelsMustFollow && !Header.PixelsFollow))
            Fail("The picture decoder answered nonsense.");

        auto Animation = MakeOwned<art_animated_bitmap>();
        Animation->TotalTime = Header.TotalTime;
        Animation->FormatFromName = Header.FormatFromName != 0;
        for (std::uint32_t Index = 0; Index < Header.FrameCount; ++Index) {
            double Start = 0;
            std::memcpy(&Start, Answer + sizeof Header + Index * sizeof(double), sizeof Start);
            Animation->FrameTimes.Push(Start);
        }
        std::vector<std::uint64_t> Addresses;
        for (std::uint32_t Index = 0; Index < Header.FrameCount; ++Index, At += PerFrame) {
            auto Frame =
                MakeOwned<art_bitmap>(point2d(Header.Width, Header.Height), art_bitmap::unset_pixels());
            if (Header.PixelsFollow)
                std::memcpy(Frame->GetPixels().data(), Answer + At, FrameBytes);
            else
                Addresses.push_back(0), std::memcpy(&Addresses.back(), Answer + At, sizeof(std::uint64_t));
            Animation->Frames.Push(std::move(Frame));
        }
        if (!Header.PixelsFollow && !ReadFromTheProgram(Addresses, *Animation, FrameBytes)) {
            Tell(message_kind::SendPixels);
            const message Again = Receive(decoder_clock::now() + std::chrono::seconds(10));
            if (Again.Kind != message_kind::Decoded)
                Fail("The picture decoder answered nonsense.");
            return TakeResult(Again.Size, true);
        }
        Tell(message_kind::Taken);
        Done(Size);
        return Animation;
    }

    tqv_string Path;
    pid_t Pid = -1;
    descriptor Socket;
    descriptor Memory;
    std::unique_ptr<memory_view> View;
};

std::mutex ProcessLock;

decoder_process& GetProcess() {
    static decoder_process Process;
    return Process;
}

ownership_pointer<art_animated_bitmap> DecodeElsewhere(const tqv_string& Bytes, const tqv_string& Name,
                                                       bool Animation) {
    const std::scoped_lock Lock(ProcessLock);
    return GetProcess().Decode(Bytes, Name, Animation);
}

} // namespace

tqv_string GetDecoderProgramPath() {
    const std::scoped_lock Lock(ProcessLock);
    return GetProcess().GetPath();
}

void UseDecoderProgram(const tqv_string& Path) {
    const std::scoped_lock Lock(ProcessLock);
    GetProcess().SetPath(Path);
}

void StopDecoderProgram() {
    const std::scoped_lock Lock(ProcessLock);
    GetProcess().Stop();
}

void CheckDecoderProgram() {
    const tqv_string Path = GetDecoderProgramPath();
    if (access(Path.GetCString(), X_OK) != 0)
        throw tqv_error("The picture decoder " + Path +
                        " is missing, so no picture can be shown. It belongs beside the editor's library.");
}

ownership_pointer<art_bitmap> LoadImageFromMemory(const tqv_string& Bytes, const tqv_string& FileName) {
    return std::move(DecodeElsewhere(Bytes, FileName, false)->Frames[0]);
}

ownership_pointer<art_animated_bitmap> LoadAnimatedImageFromMemory(const tqv_string& Bytes) {
    return DecodeElsewhere(Bytes, "", true);
}

ownership_pointer<art_animated_bitmap> LoadPictureFromMemory(const tqv_string& Bytes,
                                                             const tqv_string& FileName, bool Animation) {
    return DecodeElsewhere(Bytes, FileName, Animation);
}

#else

// FreeImage is not built for Windows here, so the Windows side decodes where it is: see the README.

tqv_string GetDecoderProgramPath() {
    return {};
}

void CheckDecoderProgram() {}

void UseDecoderProgram(const tqv_string&) {}

void StopDecoderProgram() {}

ownership_pointer<art_bitmap> LoadImageFromMemory(const tqv_string& Bytes, const tqv_string& FileName) {
    return DecodeImageHere(Bytes, FileName);
}

ownership_pointer<art_animated_bitmap> LoadAnimatedImageFromMemory(const tqv_string& Bytes) {
    return DecodeAnimationHere(Bytes);
}

ownership_pointer<art_animated_bitmap> LoadPictureFromMemory(const tqv_string& Bytes,
                                                             const tqv_string& FileName, bool Animation) {
    const bool FormatFromName = PlanDecoding(Bytes, FileName, Animation).FormatFromName;
    ownership_pointer<art_animated_bitmap> Result;
    if (Animation) {
        Result = DecodeAnimationHere(Bytes);
    } else {
        Result = MakeOwned<art_animated_bitmap>();
        Result->Frames.Push(DecodeImageHere(Bytes, FileName));
        Result->FrameTimes.Push(0.0);
    }
    Result->FormatFromName = FormatFromName;
    return Result;
}

#endif

bool HasGifSignature(std::string_view Bytes) {
    return Bytes.starts_with("GIF87a") || Bytes.starts_with("GIF89a");
}
