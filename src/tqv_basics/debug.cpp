#include "tqv_basics/debug.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

int DebugLogIndent = 0;

tqv_string GetStateFolder() {
    if (tqv_string Folder = std::getenv("XDG_STATE_HOME"); !Folder.IsEmpty())
        return Folder;
    return tqv_string(std::getenv("HOME")) + "/.local/state";
}

} // namespace

tqv_string GetDebugLogFileName() {
    return GetStateFolder() + "/quorvel/debug_quorvel.log";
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
    WriteDebugLog(Error.GetMessage());
    return Check->GetComment();
}

tqv_string DescribeInputError(const tqv_error& Error, const tqv_string& Damaged) {
    const auto* Check = dynamic_cast<const failed_check*>(&Error);
    if (!Check || !Check->GetComment().IsEmpty())
        return GetUserText(Error);
    WriteDebugLog(Error.GetMessage());
    return Damaged;
}
