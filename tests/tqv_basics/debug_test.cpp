/*
 * Checks where the debug log lies: at a fixed path on Windows, and elsewhere below the state
 * folder, the home folder or the account's own folder, in that order. Outside Windows,
 * scoped_variable sets the environment for one case and puts it back afterwards.
 * FindDebugLogFileName follows each such change, while GetDebugLogFileName keeps to its first
 * answer.
 */
#include "tqv_basics/debug.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

TEST(debug_log, HasTheFixedPlaceOfWindows) {
    EXPECT_EQ(GetDebugLogFileName(), "c:\\temp\\debug_quorvel.log");
}

#else

/// Sets or clears a variable for the test's time.
class scoped_variable {
public:
    scoped_variable(const char* Name, const char* Value) : Name(Name) {
        // The text is copied because a later setenv may overwrite what getenv points to.
        if (const char* Old = std::getenv(Name))
            Earlier = Old;
        // A null Value removes the variable, whereas an empty string leaves it set but empty; the
        // cases below use both.
        Value ? setenv(Name, Value, 1) : unsetenv(Name);
    }
    ~scoped_variable() { Earlier ? setenv(Name, Earlier->c_str(), 1) : unsetenv(Name); }

private:
    // Only the pointer is kept, so the name must outlive this object, as a literal does.
    const char* Name;
    std::optional<std::string> Earlier;
};

std::string Found() {
    return std::string(FindDebugLogFileName().View());
}

TEST(debug_log, LiesInTheStateFolderOfTheEnvironmentOrOfTheAccount) {
    const std::string Account = getpwuid(getuid())->pw_dir;
    const struct {
        const char *StateHome, *Home;
        std::string Expected;
    } Cases[] = {
        {"/var/state", "/home/someone", "/var/state/quorvel/debug_quorvel.log"},
        {nullptr, "/home/someone", "/home/someone/.local/state/quorvel/debug_quorvel.log"},
        {"", "", Account + "/.local/state/quorvel/debug_quorvel.log"},
        {nullptr, nullptr, Account + "/.local/state/quorvel/debug_quorvel.log"},
    };
    for (const auto& [StateHome, Home, Expected] : Cases) {
        const scoped_variable State("XDG_STATE_HOME", StateHome);
        const scoped_variable User("HOME", Home);
        EXPECT_EQ(Found(), Expected) << (StateHome ? StateHome : "(none)") << ", "
                                     << (Home ? Home : "(none)");
    }
}

TEST(debug_log, StaysWhereItBeganWhenTheEnvironmentChanges) {
    // This call has to come before the variable changes, since it settles the name.
    const tqv_string First = GetDebugLogFileName();
    const scoped_variable State("XDG_STATE_HOME", "/somewhere/else");
    EXPECT_EQ(Found(), "/somewhere/else/quorvel/debug_quorvel.log");
    EXPECT_EQ(GetDebugLogFileName(), First);
}

#endif

} // namespace
