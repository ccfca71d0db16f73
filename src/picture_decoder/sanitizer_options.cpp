// How the sanitizers of a sanitized decoder program behave. A sanitizer that finds a fault ends the program
// with a status of its own, which the editor tells from a crash. The program allocates until the limit
// below, and FreeImage expects a failed allocation to return nothing, as it does under the address-space
// limit of an unsanitized build. The sanitizers' runtime, a library of its own, asks the program for them.

extern "C" [[gnu::visibility("default"), gnu::used]] const char*
__asan_default_options() { // NOLINT(bugprone-reserved-identifier)
    return "exitcode=86:allocator_may_return_null=1:hard_rss_limit_mb=5120:detect_leaks=0";
}

extern "C" [[gnu::visibility("default"), gnu::used]] const char*
__ubsan_default_options() { // NOLINT(bugprone-reserved-identifier)
    return "exitcode=86:print_stacktrace=1";
}
