#pragma once

#include "tqv_basics/tqv_hash_map.h"
#include "zuvo_lib/zuvo_app_exports.h"
#include "zuvo_win32_sal/loader/loaded_dll.h"

/// Finds and loads the engine library, and drives one instance of it. Failures are thrown with a text for the
/// user. What the engine throws passes through, and must be gone before the loader is deleted.
class zuvo_app_dll_proxy_client : public base_object {
public:
    zuvo_app_dll_proxy_client() = default;
    /// Releases an instance that is still there, and unloads the library.
    ~zuvo_app_dll_proxy_client() override;

    /// Binds the library in the folder that the registry names, unless one is bound. With TryByName the
    /// system's own search comes first.
    void LoadEngine(bool TryByName);
    /// CommandLine may be null; the engine gets it through AddStartupPath. An engine that does not start is
    /// thrown as its own reason.
    void CreateInstance(int Width, int Height, window_handle Window, zuvo_web_browser_interface* Browser,
                        const char* CommandLine);
    std::intptr_t ProcessGUIMessage(gui_message* Message);
    void ReleaseInstance();

    /// Whether there is an instance to take messages.
    bool IsEngineLoaded() const { return ZuvoCreateInstance && ZuvoAppHandle; }
    /// Ends a command line with the engine's folder, so that nothing in the line can override or swallow it.
    tqv_string AddStartupPath(const tqv_string& CommandLine) const;

    static tqv_string ReadEnginePath();
    static tqv_string GetInstallHelpText();

private:
    bool TryToResolveEntryPoints(const tqv_string& LibraryPath);
    void ResolveEntryPoints(const tqv_string& LibraryPath);
    template <class T>
    T GetDLLFunction(const tqv_string& LibraryPath, const char* FunctionName);

    /// Without a closing backslash.
    tqv_string StartupPath;
    decltype(&ZuvoAppCreateNewInstance_v2) ZuvoCreateInstance = nullptr;
    decltype(&ZuvoAppReleaseAppInstance_v2) ZuvoReleaseInstance = nullptr;
    decltype(&ZuvoAppProcessGUIMessage_v2) ZuvoProcessGUIMessage = nullptr;
    /// Null for an engine that cannot say why it failed.
    decltype(&ZuvoAppGetFailureText) ZuvoGetFailureText = nullptr;
    tqv_string_hash_map<ownership_pointer<loaded_dll>> LoadedDLLs;
    void* ZuvoAppHandle = nullptr;
};
