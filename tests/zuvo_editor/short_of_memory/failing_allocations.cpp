#include "failing_allocations.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <dlfcn.h>
#include <exception>
#include <link.h>
#include <new>
#include <pthread.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>

// A sanitizer brings an allocator of its own, which must stay in charge.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)

bool failing_allocations::AreAvailable() {
    return false;
}
void failing_allocations::Arm(long) {}
long failing_allocations::Disarm() {
    return 0;
}

#else

extern "C" {
// The C library's own allocator, under the names by which it stays reachable when it is replaced.
void* __libc_malloc(std::size_t Size);                          // NOLINT(bugprone-reserved-identifier)
void* __libc_calloc(std::size_t Count, std::size_t Size);       // NOLINT(bugprone-reserved-identifier)
void* __libc_realloc(void* Block, std::size_t Size);            // NOLINT(bugprone-reserved-identifier)
void* __libc_memalign(std::size_t Alignment, std::size_t Size); // NOLINT(bugprone-reserved-identifier)
}

namespace {

// Plain values: the allocator runs before any constructor and after every destructor.

/// The code of this program. Only the allocations that it asks for fail: how the libraries survive a failure
/// of their own is theirs.
struct code_range {
    std::uintptr_t Start, End;
};
constexpr int MostRanges = 16;
code_range OwnCode[MostRanges];
int OwnCodeRanges = 0;

int NoteOwnCode(dl_phdr_info* Object, std::size_t, void*) {
    const bool IsOwn = Object->dlpi_name[0] == '\0';
    for (int Index = 0; IsOwn && Index < Object->dlpi_phnum; ++Index) {
        const ElfW(Phdr)& Segment = Object->dlpi_phdr[Index];
        if (Segment.p_type == PT_LOAD && (Segment.p_flags & PF_X) != 0 && OwnCodeRanges < MostRanges) {
            const std::uintptr_t Start = Object->dlpi_addr + Segment.p_vaddr;
            OwnCode[OwnCodeRanges++] = {Start, Start + Segment.p_memsz};
        }
    }
    return 0;
}

bool IsOwnCode(const void* Address) {
    const auto Value = reinterpret_cast<std::uintptr_t>(Address);
    for (int Index = 0; Index < OwnCodeRanges; ++Index)
        if (Value >= OwnCode[Index].Start && Value < OwnCode[Index].End)
            return true;
    return false;
}

bool Armed = false;
pthread_t ArmedThread;
long Count = 0;
long FailAt = 0;
bool Failed = false;

bool Fails(const void* Caller) {
    if (!Armed || !pthread_equal(pthread_self(), ArmedThread) || !IsOwnCode(Caller))
        return false;
    if (++Count == FailAt) {
        Failed = true;
        return true;
    }
    return Failed && std::uncaught_exceptions() > 0;
}

/// As the C library's allocator says that it has run out.
bool ShouldFail(const void* Caller) {
    if (!Fails(Caller))
        return false;
    errno = ENOMEM;
    return true;
}

} // namespace

bool failing_allocations::AreAvailable() {
    return true;
}

void failing_allocations::Arm(long Failing) {
    if (OwnCodeRanges == 0)
        dl_iterate_phdr(NoteOwnCode, nullptr);
    ArmedThread = pthread_self();
    Count = 0;
    FailAt = Failing;
    Failed = false;
    Armed = true;
}

long failing_allocations::Disarm() {
    Armed = false;
    return Count;
}

// NOLINTBEGIN(readability-inconsistent-declaration-parameter-name): the C library's declarations.
extern "C" void* malloc(std::size_t Size) {
    return ShouldFail(__builtin_return_address(0)) ? nullptr : __libc_malloc(Size);
}

extern "C" void* calloc(std::size_t Count, std::size_t Size) {
    return ShouldFail(__builtin_return_address(0)) ? nullptr : __libc_calloc(Count, Size);
}

extern "C" void* realloc(void* Block, std::size_t Size) {
    return Size > 0 && ShouldFail(__builtin_return_address(0)) ? nullptr : __libc_realloc(Block, Size);
}

extern "C" void* memalign(std::size_t Alignment, std::size_t Size) {
    return ShouldFail(__builtin_return_address(0)) ? nullptr : __libc_memalign(Alignment, Size);
}

extern "C" void* aligned_alloc(std::size_t Alignment, std::size_t Size) {
    return ShouldFail(__builtin_return_address(0)) ? nullptr : __libc_memalign(Alignment, Size);
}

extern "C" int posix_memalign(void** Block, std::size_t Alignment, std::size_t Size) {
    *Block = ShouldFail(__builtin_return_address(0)) ? nullptr : __libc_memalign(Alignment, Size);
    return *Block ? 0 : ENOMEM;
}

// A program that the editor starts needs memory of the system too: for the process, its socket and its memory
// file. Each of these calls counts as an allocation.

extern "C" int posix_spawn(pid_t* Started, const char* Path, const posix_spawn_file_actions_t* Actions,
                           const posix_spawnattr_t* Attributes, char* const Arguments[],
                           char* const Environment[]) {
    if (Fails(__builtin_return_address(0)))
        return ENOMEM;
    using spawn = int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                          char* const[], char* const[]);
    static const auto Spawn = reinterpret_cast<spawn>(dlsym(RTLD_NEXT, "posix_spawn"));
    return Spawn(Started, Path, Actions, Attributes, Arguments, Environment);
}

extern "C" int socketpair(int Domain, int Type, int Protocol, int Pair[2]) {
    if (ShouldFail(__builtin_return_address(0)))
        return -1;
    using pair = int (*)(int, int, int, int[2]);
    static const auto Make = reinterpret_cast<pair>(dlsym(RTLD_NEXT, "socketpair"));
    return Make(Domain, Type, Protocol, Pair);
}

extern "C" int memfd_create(const char* Name, unsigned Flags) {
    if (ShouldFail(__builtin_return_address(0)))
        return -1;
    using create = int (*)(const char*, unsigned);
    static const auto Create = reinterpret_cast<create>(dlsym(RTLD_NEXT, "memfd_create"));
    return Create(Name, Flags);
}
// NOLINTEND(readability-inconsistent-declaration-parameter-name)

// The C++ library's operator new calls malloc from its own code, so the program's calls are told apart here.

namespace {

void* AllocateForNew(std::size_t Size, std::size_t Alignment, const void* Caller) {
    const std::size_t Bytes = Size > 0 ? Size : 1;
    void* Block = ShouldFail(Caller) ? nullptr
                  : Alignment > 0    ? __libc_memalign(Alignment, Bytes)
                                     : __libc_malloc(Bytes);
    if (!Block)
        throw std::bad_alloc();
    return Block;
}

} // namespace

void* operator new(std::size_t Size) {
    return AllocateForNew(Size, 0, __builtin_return_address(0));
}

void* operator new[](std::size_t Size) {
    return AllocateForNew(Size, 0, __builtin_return_address(0));
}

void* operator new(std::size_t Size, std::align_val_t Alignment) {
    return AllocateForNew(Size, static_cast<std::size_t>(Alignment), __builtin_return_address(0));
}

void* operator new[](std::size_t Size, std::align_val_t Alignment) {
    return AllocateForNew(Size, static_cast<std::size_t>(Alignment), __builtin_return_address(0));
}

#endif
