#pragma once

#include "support/base/temporary_folder.h"

/// The colour that the stand-in engine fills its window with.
constexpr std::uint32_t StandInColor = 0x2080C0;

/// The folder of the stand-in engine (tests/stand_in_engine).
std::string GetStandInEngineFolder();
/// The folder of the plug-ins and the real engine.
std::string GetLibraryFolder();

/// What stand-in engines write while this object exists, in this process and in those that it starts.
class stand_in_log {
public:
    stand_in_log();
    ~stand_in_log();

    /// The lines since the last call of either function.
    std::vector<std::string> Take();
    /// Waits for a line, and passes over it and all before it.
    [[nodiscard]] bool WaitFor(const std::string& Line);

private:
    std::vector<std::string> ReadNewLines() const;

    temporary_folder Folder;
    std::size_t LinesTaken = 0;
};
