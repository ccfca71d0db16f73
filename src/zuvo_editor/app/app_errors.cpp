#include "zuvo_editor/app/zuvo_app_instance.h"

#include "art_engine/object/art_top_object.h"
#include "zuvo_editor/editor/zuvo_editor.h"
#include "zuvo_editor/widgets/art_message_box.h"
#include "zuvo_lib/files.h"

#include <algorithm>
#include <new>

namespace {

constexpr int MaxRecoverableErrors = 5;

constexpr const char* RecoverableText = "A minor internal error has occurred. An error log was recorded.\n"
                                        "No personal information will be sent.\n\n"
                                        "Error recovery was successful. You may safely continue working.";
constexpr const char* ShortOfMemoryText = "There is not enough memory to do this.";
constexpr const char* UnrecoverableText = "An unrecoverable internal errors has occurred. An error log was\n"
                                          "recorded. No personal information will be sent.\n\n"
                                          "You may attempt to continue editing your zuvo.";

/// A box that was answered lingers as long as errors keep the root from deleting it.
bool IsOpen(const reference_pointer<art_message_box>& Box) {
    return Box.IsSet() && !Box->GetMarkedForDeletion();
}

} // namespace

tqv_string GetCurrentErrorMessage() {
    try {
        throw;
    } catch (const tqv_error& Error) {
        return Error.GetMessage();
    } catch (...) {
        return "UNKNOWN";
    }
}

void zuvo_app_instance::Attempt(const std::function<void()>& Step) {
    try {
        Step();
    } catch (...) {
        LogError(GetCurrentErrorMessage());
    }
}

void zuvo_app_instance::RecoverFromCurrentException() {
    try {
        throw;
    } catch (const file_write_error& Error) {
        LogError(Error.GetMessage());
        Attempt([&] { ShowMessageBox(TopObject, "Error Writing File", Error.GetMessage()); });
    } catch (const input_error& Error) {
        LogError(Error.GetMessage());
        Attempt([&] { ShowMessageBox(TopObject, "Damaged Input", Error.GetMessage()); });
    } catch (const std::bad_alloc&) {
        // A command leaves the editor as it was when memory runs short, so the selection stays. One box says
        // so however often it happens meanwhile.
        LogError(ShortOfMemoryText);
        Attempt([&] {
            if (!IsOpen(ShortOfMemoryBox))
                ShortOfMemoryBox = ShowMessageBox(TopObject, "Not Enough Memory", ShortOfMemoryText);
        });
    } catch (...) {
        ReportError(GetCurrentErrorMessage());
    }
    // An error that comes back on every tick would otherwise freeze the window, with the report unpainted.
    Attempt([&] { TopObject->UpdateLayouts(); });
    Attempt([&] { TopObject->Redraw(); });
}

void zuvo_app_instance::ReportError(const tqv_string& Message) {
    LogError(Message);
    Attempt([&] { ShowErrorBox(); });
    if (ZuvoEditor.IsSet())
        Attempt([&] { ZuvoEditor->ResetSelection(); });
}

void zuvo_app_instance::LogError(const tqv_string& Message) {
    // Errors that recur on every tick must not fill the disk while the report waits for its answer.
    if (!IsOpen(RecoverableErrorBox))
        LoggedErrors.Clear();
    if (std::ranges::find(LoggedErrors, Message) != LoggedErrors.end())
        return;
    LoggedErrors.Add(Message);
    WriteDebugLog(Message);
}

void zuvo_app_instance::ShowErrorBox() {
    if (!IsOpen(RecoverableErrorBox)) {
        ErrorCount = 1;
        RecoverableErrorBox = ShowMessageBox(TopObject, "Recoverable Application Error", RecoverableText);
    } else if (ErrorCount < MaxRecoverableErrors) {
        ++ErrorCount;
    } else if (!IsOpen(UnrecoverableErrorBox)) {
        RecoverableErrorBox->OnCancel();
        UnrecoverableErrorBox = ShowMessageBox(TopObject, "Application Error", UnrecoverableText);
        RecoverableErrorBox = UnrecoverableErrorBox;
    }
}
