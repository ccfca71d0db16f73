#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

/// While it lives, the permissions of files and folders hold for this thread, even where it runs as root:
/// a folder without the right to read it cannot be listed, as for any other user.
class file_permissions_hold {
public:
    file_permissions_hold() {
        syscall(SYS_capget, &Header, Earlier);
        __user_cap_data_struct Held[2] = {Earlier[0], Earlier[1]};
        Held[0].effective &= ~(1U << CAP_DAC_OVERRIDE | 1U << CAP_DAC_READ_SEARCH);
        syscall(SYS_capset, &Header, Held);
    }
    file_permissions_hold(const file_permissions_hold&) = delete;
    ~file_permissions_hold() { syscall(SYS_capset, &Header, Earlier); }

private:
    __user_cap_header_struct Header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct Earlier[2] = {};
};
