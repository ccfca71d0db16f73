/*
 * Binds the engine library's exported functions and drives one engine instance through them.
 * LoadEngine has to come first: it tries the bare library name if asked, then the folder from the
 * registry, and fills the function pointers that the instance methods call through. CreateInstance
 * then stores the handle that ProcessGUIMessage and ReleaseInstance pass back to the engine.
 * Libraries stay in LoadedDLLs until the destructor, which releases the instance before it unloads
 * the code that the release runs in.
 */
#include "zuvo_win32_sal/loader/zuvo_app_dll_proxy_client.h"

#include "tqv_basics/debug.h"
#include "zuvo_lib/site_settings.h"
#include "zuvo_lib/system_abstraction_layer.h"
#include "zuvo_win32_sal/loader/windows_registry_key.h"

namespace {

constexpr const char* LibraryName = "zuvo_app.dll";
constexpr const char* KeyPath = R"(HKEY_LOCAL_MACHINE\Software\quorvel)";
constexpr const char* ValueName = "zuvo_app_path";
constexpr const char* SilentStartFailure = "The editor could not start, and gave no reason.";

tqv_string GetValuePath() {
    return tqv_string(KeyPath) + "\\" + ValueName;
}

/// Cuts blanks and control codes from both ends, and then backslashes from the last. The bytes from 0x80 on
/// are letters of a folder's name.
tqv_string TrimFolder(const tqv_string& Folder) {
    // Taken as a signed char, a byte from 0x80 on would be negative and count as a blank.
    const auto IsBlank = [](unsigned char Character) { return Character <= ' '; };
    std::string_view Text = Folder.View();
    while (!Text.empty() && IsBlank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsBlank(Text.back()))
        Text.remove_suffix(1);
    while (Text.ends_with('\\'))
        Text.remove_suffix(1);
    return tqv_string(Text);
}

} // namespace

zuvo_app_dll_proxy_client::~zuvo_app_dll_proxy_client() {
    try {
        ReleaseInstance();
    } catch (...) {
        // An engine that cannot even be released is unloaded all the same; there is nobody left to tell.
    }
    for (auto& Library : LoadedDLLs)
        Library.Value->Unload();
}

void zuvo_app_dll_proxy_client::LoadEngine(bool TryByName) {
    // This pointer marks the whole set as bound, which holds because a failed attempt clears it
    // again.
    if (ZuvoCreateInstance)
        return;
    TQV_CHECK(ZuvoAppHandle==NULL);
    // StartupPath is not set on this way, since the system's search does not tell the folder.
    if (TryByName && TryToResolveEntryPoints(LibraryName))
        return;

    const tqv_string Path = ReadEnginePath();
    if (!TryToResolveEntryPoints(Path + "\\" + LibraryName))
        throw tqv_error("Could not load zuvo_app.dll.\n    Is the Registry String-Value:\n      " +
                        GetValuePath() + "=\n          " + Path +
                        "\n    set to the correct, full path of the quorvel application?\n\n" +
                        GetInstallHelpText());
    // Kept only once the library is bound, so a failed attempt leaves the path unchanged.
    StartupPath = Path;
}

tqv_string zuvo_app_dll_proxy_client::ReadEnginePath() {
    try {
        // An empty value is passed on as it is; no engine is found then, and the message shows the value.
        return TrimFolder(windows_registry_key::GetKey(KeyPath)->GetValue(ValueName));
    } catch (...) {
        throw tqv_error(
            "Could not read the Registry String-Value:\n       " + GetValuePath() +
            "\n    This registry value must be set to the full path location of the quorvel plugin dll "
            "(zuvo_app.dll).\n\n" +
            GetInstallHelpText());
    }
}

bool zuvo_app_dll_proxy_client::TryToResolveEntryPoints(const tqv_string& LibraryPath) {
    try {
        ResolveEntryPoints(LibraryPath);
        return true;
    } catch (...) {
        // The pointers are filled one by one. If the second lookup threw, the first would still be
        // set, and LoadEngine would take the engine for bound.
        ZuvoCreateInstance = nullptr;
        ZuvoReleaseInstance = nullptr;
        ZuvoProcessGUIMessage = nullptr;
        ZuvoGetFailureText = nullptr;
        return false;
    }
}

void zuvo_app_dll_proxy_client::ResolveEntryPoints(const tqv_string& LibraryPath) {
    // An exception from one of these three lookups fails the whole attempt; only the fourth
    // function may be absent.
    ZuvoCreateInstance =
        GetDLLFunction<decltype(ZuvoCreateInstance)>(LibraryPath, "ZuvoAppCreateNewInstance_v2");
    ZuvoReleaseInstance =
        GetDLLFunction<decltype(ZuvoReleaseInstance)>(LibraryPath, "ZuvoAppReleaseAppInstance_v2");
    ZuvoProcessGUIMessage =
        GetDLLFunction<decltype(ZuvoProcessGUIMessage)>(LibraryPath, "ZuvoAppProcessGUIMessage_v2");
    try {
        ZuvoGetFailureText =
            GetDLLFunction<decltype(ZuvoGetFailureText)>(LibraryPath, "ZuvoAppGetFailureText");
    } catch (const tqv_error&) {
        // An engine of an earlier build starts or fails without a word.
        ZuvoGetFailureText = nullptr;
    }
}

// Loads a library at the first lookup for its path and reuses it for the later ones. The cast is
// unchecked, so the name and T must belong to the same export.
template <class T>
T zuvo_app_dll_proxy_client::GetDLLFunction(const tqv_string& LibraryPath, const char* FunctionName) {
    if (!LoadedDLLs.KeyExists(LibraryPath))
        LoadedDLLs.Add(LibraryPath, CreateLoadedDLL(LibraryPath));
    return reinterpret_cast<T>(LoadedDLLs[LibraryPath]->GetFunction(FunctionName));
}

tqv_string zuvo_app_dll_proxy_client::AddStartupPath(const tqv_string& CommandLine) const {
    // With the folder C:\Zuvo, the line a=1 becomes a=1 startup_path="C:\Zuvo".
    return DropUnclosedQuote(CommandLine) + " startup_path=\"" + StartupPath + "\"";
}

void zuvo_app_dll_proxy_client::CreateInstance(int Width, int Height, window_handle Window,
                                               zuvo_web_browser_interface* Browser, const char* CommandLine) {
    TQV_CHECK(!ZuvoAppHandle);
    TQV_CHECK(ZuvoCreateInstance);
    // The command line is a temporary that lasts only until this call returns.
    ZuvoAppHandle =
        ZuvoCreateInstance(Width, Height, Window, Browser, AddStartupPath(CommandLine).GetCString());
    if (ZuvoAppHandle)
        return;
    // A missing function, a null answer and an empty text all lead to SilentStartFailure. The
    // handle is still null, so CreateInstance may be called again.
    const char* Reason = ZuvoGetFailureText ? ZuvoGetFailureText() : nullptr;
    throw tqv_error(Reason && *Reason ? tqv_string(Reason) : tqv_string(SilentStartFailure));
}

std::intptr_t zuvo_app_dll_proxy_client::ProcessGUIMessage(gui_message* Message) {
    TQV_CHECK(ZuvoAppHandle);
    return ZuvoProcessGUIMessage(ZuvoAppHandle, Message);
}

void zuvo_app_dll_proxy_client::ReleaseInstance() {
    // The handle is cleared before the engine is called, so a release that throws is not repeated
    // by the destructor. Without an instance this does nothing.
    if (ZuvoAppHandle)
        ZuvoReleaseInstance(std::exchange(ZuvoAppHandle, nullptr));
}

tqv_string zuvo_app_dll_proxy_client::GetInstallHelpText() {
    const tqv_string Text = R"(If you see this page, the <site> plugin is not installed correctly.

To fix this problem:

1) Uninstall the <site> Plugin:

   In Windows 2000/XP, go to Start -> Settings -> Control Panel -> Add/Remove Programs
     then find the <site> Plugin in the list and click the Remove Button

   In Windows Vista, go to Start -> Control Panel -> Programs and Features
     then find the <site> Plugin in the list and click the Uninstall Button

2) Re-install the <site> Plugin:
   Go to <host> and edit or create a zuvo. You will be prompted to install the plugin.
   Or go directly to <root>main/download_plugin and follow the instructions.

3) If that doesn't work, try closing all browser windows and then repeating steps 1) and 2)
)";
    const tqv_string HostName = tqv_string(UpdateSiteRoot).GetAfter('/').GetAfter('/').GetBefore('/');
    return Text.Replace("<site>", SiteName).Replace("<host>", HostName).Replace("<root>", UpdateSiteRoot);
}
