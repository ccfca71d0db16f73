#include "picture_decoder/system_call_filter.h"

#include "art_engine/images/decoder_program.h"

#include <fcntl.h>
#include <memory>
#include <seccomp.h>
#include <unistd.h>
#include <utility>

using namespace decoder_program;

namespace {

/// The calls that decoding makes: on descriptors that the program has, on its own memory, its own time
/// and limits, and its own end. Those that the C library makes for an abort come with them, the eager wait
/// yields the processor, and the C library's sort asks how much memory the machine has.
constexpr int AllowedCalls[] = {
    SCMP_SYS(read),         SCMP_SYS(pread64),     SCMP_SYS(readv),          SCMP_SYS(write),
    SCMP_SYS(pwrite64),     SCMP_SYS(writev),      SCMP_SYS(lseek),          SCMP_SYS(recvfrom),
    SCMP_SYS(recvmsg),      SCMP_SYS(sendto),      SCMP_SYS(sendmsg),        SCMP_SYS(ftruncate),
    SCMP_SYS(fstat),        SCMP_SYS(close),       SCMP_SYS(mmap),           SCMP_SYS(munmap),
    SCMP_SYS(mremap),       SCMP_SYS(mprotect),    SCMP_SYS(madvise),        SCMP_SYS(brk),
    SCMP_SYS(futex),        SCMP_SYS(sched_yield), SCMP_SYS(clock_gettime),  SCMP_SYS(clock_getres),
    SCMP_SYS(gettimeofday), SCMP_SYS(time),        SCMP_SYS(getrusage),      SCMP_SYS(getrlimit),
    SCMP_SYS(getpid),       SCMP_SYS(gettid),      SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigreturn),
    SCMP_SYS(exit),         SCMP_SYS(exit_group),  SCMP_SYS(sysinfo),
};

#if defined(__SANITIZE_THREAD__)
constexpr bool UnderSanitizers = true;
#else
constexpr bool UnderSanitizers = Sanitized;
#endif

/// A condition on the argument of that index.
scmp_arg_cmp Argument(unsigned Index, scmp_compare Comparison, scmp_datum_t Value, scmp_datum_t Mask = 0) {
    return Comparison == SCMP_CMP_MASKED_EQ ? scmp_arg_cmp{Index, Comparison, Mask, Value}
                                            : scmp_arg_cmp{Index, Comparison, Value, 0};
}

struct filter_releaser {
    void operator()(scmp_filter_ctx Filter) const { seccomp_release(Filter); }
};

} // namespace

void AllowOnlyDecoding() {
    // The sanitizers need more for their reports: they read the program's own maps, write to the standard
    // error stream, and fork to start a program that names the places of the report, which then ends in
    // the child without ending the report. Starting a program, making a socket and writing a file still end
    // the program.
    const std::unique_ptr<void, filter_releaser> Filter(
        seccomp_init(UnderSanitizers ? SCMP_ACT_ALLOW : SCMP_ACT_KILL_PROCESS));
    // The filter runs at every call: as a tree of the calls' numbers, rather than a list, it costs the
    // eager wait for the editor's next message less.
    if (!Filter || seccomp_attr_set(Filter.get(), SCMP_FLTATR_CTL_OPTIMIZE, 2) != 0)
        _exit(2);
    // Where the system would slow the processor's speculation down for a filtered program, it need not: the
    // program holds nothing but the pictures that it is given. A system that cannot tell it so is let be.
    seccomp_attr_set(Filter.get(), SCMP_FLTATR_CTL_SSB, 1);
    const auto Add = [&](std::uint32_t Action, int Call, auto... Conditions) {
        if (seccomp_rule_add(Filter.get(), Action, Call, sizeof...(Conditions), Conditions...) != 0)
            _exit(2);
    };
    if (UnderSanitizers) {
        for (const int Call :
             {SCMP_SYS(socket), SCMP_SYS(socketpair), SCMP_SYS(connect), SCMP_SYS(bind), SCMP_SYS(execve),
              SCMP_SYS(execveat), SCMP_SYS(ptrace), SCMP_SYS(process_vm_writev), SCMP_SYS(unlink),
              SCMP_SYS(unlinkat), SCMP_SYS(rename), SCMP_SYS(renameat), SCMP_SYS(renameat2)})
            Add(SCMP_ACT_KILL_PROCESS, Call);
        // Files are opened to be read only.
        for (const int Call : {SCMP_SYS(open), SCMP_SYS(openat)}) {
            const unsigned Flags = Call == SCMP_SYS(open) ? 1 : 2;
            for (const auto& [Mask, Value] :
                 {std::pair{O_ACCMODE, O_WRONLY}, {O_ACCMODE, O_RDWR}, {O_CREAT, O_CREAT}})
                Add(SCMP_ACT_KILL_PROCESS, Call,
                    Argument(Flags, SCMP_CMP_MASKED_EQ, scmp_datum_t(Value), scmp_datum_t(Mask)));
        }
    } else {
        for (const int Call : AllowedCalls)
            Add(SCMP_ACT_ALLOW, Call);
        // fstat, as the C library makes it, asks of a descriptor, not of a name.
        Add(SCMP_ACT_ALLOW, SCMP_SYS(newfstatat),
            Argument(3, SCMP_CMP_MASKED_EQ, AT_EMPTY_PATH, AT_EMPTY_PATH));
        // The program lowers only its own limits, and signals only itself, as an abort does.
        Add(SCMP_ACT_ALLOW, SCMP_SYS(prlimit64), Argument(0, SCMP_CMP_EQ, 0));
        Add(SCMP_ACT_ALLOW, SCMP_SYS(setrlimit));
        Add(SCMP_ACT_ALLOW, SCMP_SYS(tgkill), Argument(0, SCMP_CMP_EQ, scmp_datum_t(getpid())));
    }
    if (seccomp_load(Filter.get()) != 0)
        _exit(2);
}
