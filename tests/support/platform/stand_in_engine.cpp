#include "support/platform/stand_in_engine.h"

#include "support/base/waiting.h"

#include <algorithm>
#include <fstream>
#include <iostream>

namespace {

constexpr const char* LogVariable = "ZUVO_STAND_IN_LOG";

} // namespace

std::string GetStandInEngineFolder() {
    return ZUVO_BUILD_FOLDER "/tests/stand_in_engine";
}

std::string GetLibraryFolder() {
    return ZUVO_BUILD_FOLDER "/lib";
}

stand_in_log::stand_in_log() {
    setenv(LogVariable, (Folder / "log").GetCString(), 1);
}

stand_in_log::~stand_in_log() {
    unsetenv(LogVariable);
}

std::vector<std::string> stand_in_log::Take() {
    std::vector<std::string> Lines = ReadNewLines();
    LinesTaken += Lines.size();
    return Lines;
}

bool stand_in_log::WaitFor(const std::string& Line) {
    const bool Came = WaitUntil([&] {
        const std::vector<std::string> Lines = ReadNewLines();
        const auto Found = std::ranges::find(Lines, Line);
        // With 2 lines taken and a match in the second new line, LinesTaken becomes 4.
        if (Found != Lines.end())
            LinesTaken += Found - Lines.begin() + 1;
        return Found != Lines.end();
    });
    // Nothing was taken, so these lines remain for the next call.
    if (!Came)
        for (const std::string& Other : ReadNewLines())
            std::cerr << "The engine wrote instead: " << Other << '\n';
    return Came;
}

std::vector<std::string> stand_in_log::ReadNewLines() const {
    std::ifstream File((Folder / "log").GetCString());
    std::vector<std::string> Lines;
    std::size_t Number = 0;
    // A last line without its newline sets eof and is left for a later read, as it may be only
    // half written.
    for (std::string Line; std::getline(File, Line) && !File.eof();)
        if (Number++ >= LinesTaken)
            Lines.push_back(Line);
    return Lines;
}
