/*
 * Locates and appends to the debug log file, counts the nesting of debug descriptions, and chooses
 * what a user reads of an error. When GetUserText or DescribeInputError answers with a shorter
 * sentence, it first writes the full report to the file. DebugLog discards its text, so a report
 * sent only there does not reach the file.
 */
#include "tqv_basics/debug.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

int DebugLogIndent = 0;

#ifndef _WIN32

tqv_string GetHomeFolder() {
    // A HOME that is set but empty counts as no home, and the user's account entry is asked
    // instead.
    if (tqv_string Home = std::getenv("HOME"); !Home.IsEmpty())
        return Home;
    const passwd* Account = getpwuid(getuid());
    return Account && Account->pw_dir ? tqv_string(Account->pw_dir) : tqv_string();
}

tqv_string GetStateFolder() {
    if (tqv_string Folder = std::getenv("XDG_STATE_HOME"); !Folder.IsEmpty())
        return Folder;
    if (const tqv_string Home = GetHomeFolder(); !Home.IsEmpty())
        return Home + "/.local/state";
    // With an error code the call answers an empty path on failure instead of throwing.
    std::error_code Failed;
    return tqv_string(std::filesystem::temp_directory_path(Failed).c_str());
}
#endif

} // namespace

tqv_string FindDebugLogFileName() {
#ifdef _WIN32
    // Windows has the fixed place that the engine has always written to.
    return "c:\\temp\\debug_quorvel.log";
#else
    return GetStateFolder() + "/quorvel/debug_quorvel.log";
#endif
}

tqv_string GetDebugLogFileName() {
    static const tqv_string FileName = FindDebugLogFileName();
    return FileName;
}

void WriteDebugLog(const tqv_string& Text) {
    const std::filesystem::path FileName = GetDebugLogFileName().View();
    std::error_code Ignored;
    std::filesystem::create_directories(FileName.parent_path(), Ignored);
    std::ofstream(FileName, std::ios::app) << (Text + "\n").View();
}

void DebugLog(const tqv_string&) {}

void TQVDebugLogCallStack() {
    DebugLog("*** TQVDebugLogCallStack() Not Debug-Build, no stack-trace information available.");
}

int GetDebugLogIndent() {
    return DebugLogIndent;
}

void ResetDebugLogIndent() {
    DebugLogIndent = 0;
}

void IncreaseDebugLogIndent() {
    ++DebugLogIndent;
}

void DecreaseDebugLogIndent() {
    if (DebugLogIndent > 0)
        --DebugLogIndent;
}

tqv_string GetUserText(const tqv_error& Error) {
    const auto* Check = dynamic_cast<const failed_check*>(&Error);
    if (!Check || Check->GetComment().IsEmpty())
        return Error.GetMessage();
    // Only the comment is returned, so the expression, file and line would be lost to the
    // developer without this.
    WriteDebugLog(Error.GetMessage());
    return Check->GetComment();
}

tqv_string DescribeInputError(const tqv_error& Error, const tqv_string& Damaged) {
    const auto* Check = dynamic_cast<const failed_check*>(&Error);
    // Just a failed check with an empty comment passes this point; GetUserText would show its
    // whole report, whereas here Damaged takes its place.
    if (!Check || !Check->GetComment().IsEmpty())
        return GetUserText(Error);
    WriteDebugLog(Error.GetMessage());
    return Damaged;
}
