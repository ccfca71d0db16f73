#pragma once

#include "zuvo_win32_sal/loader/zuvo_app_dll_proxy_client.h"

#include <optional>
#include <windows.h>

/// What sets one host's handling of failures apart from the other's.
struct host_manners {
    /// Painted above the reason.
    const char* Heading;
    bool PaintsInnerFrame;
    /// Put before the text of an error that the engine throws while it handles a message.
    const char* MessageErrorPrefix;
    /// The reason when it throws something else there.
    const char* UnknownMessageError;
};

/// The engine of one plug-in window, as both hosts run it. No exception leaves it: a failure ends the engine
/// for good and leaves a reason to be painted.
class hosted_engine {
public:
    explicit hosted_engine(const host_manners& HostManners) : Manners(HostManners) {}

    /// Ends an earlier engine and loads the library. Not while IsBusy.
    void Load();
    /// Starts an instance in the window, unless loading has failed. CommandLine may be null.
    void Start(int Width, int Height, HWND Window, zuvo_web_browser_interface* Browser,
               const char* CommandLine);
    /// The engine's answer; nothing when it is not running or fails now.
    std::optional<LRESULT> ForwardMessage(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);
    /// Releases the instance and unloads the library; while IsBusy, once the outermost call has returned.
    void Stop();

    /// Whether a call into the engine is under way, as it is while the engine shows a dialog. This object and
    /// the browser services must outlive that call.
    bool IsBusy() const { return CallDepth > 0; }
    /// Empty unless the library is loaded.
    reference_pointer<zuvo_app_dll_proxy_client> GetLoader() const { return Loader; }

    /// Answers WM_PAINT while the engine is not running.
    void PaintLoaderFailure(HWND Window) const;

private:
    template <class action>
    bool Guard(const char* ErrorPrefix, const char* UnknownError, action Action);

    const host_manners& Manners;
    ownership_pointer<zuvo_app_dll_proxy_client> Loader;
    tqv_string ErrorText;
    int CallDepth = 0;
    bool IsStopping = false;
};
