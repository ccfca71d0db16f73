#pragma once

#include <csignal>
#include <sys/resource.h>

/// While it lives, writing beyond the given size fails in every file, as on a full disk.
class file_size_limit {
public:
    explicit file_size_limit(rlim_t Bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &Earlier);
        const rlimit Limit = {Bytes, Earlier.rlim_max};
        setrlimit(RLIMIT_FSIZE, &Limit);
    }
    file_size_limit(const file_size_limit&) = delete;
    ~file_size_limit() { setrlimit(RLIMIT_FSIZE, &Earlier); }

private:
    rlimit Earlier = {};
};
