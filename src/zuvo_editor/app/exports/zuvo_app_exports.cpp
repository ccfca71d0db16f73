/*
 * Entry points through which a host creates an engine instance, feeds it window messages and
 * releases it. The handle it gets is the window layer, which in turn owns the application object
 * under ZuvoAppInstanceRefName. Creation gives up ownership of the layer to the host, and the
 * release call takes it back.
 */
#include "zuvo_lib/zuvo_app_exports.h"

#include "tqv_basics/debug.h"
#include "zuvo_editor/app/zuvo_app_instance.h"
#include "zuvo_lib/export_guard.h"
#include "zuvo_lib/installed_fonts.h"
#include "zuvo_lib/window_layer.h"

namespace {

graphical_system_abstraction_layer* ToWindowLayer(void* Handle) {
    return static_cast<graphical_system_abstraction_layer*>(Handle);
}

// The flag is set only after the enumeration returns, so one that throws is tried again for the
// next instance.
void EnumerateFontsOnce() {
    static bool Enumerated = false;
    if (!Enumerated)
        EnumerateInstalledFonts();
    Enumerated = true;
}

void StartApplication(graphical_system_abstraction_layer& GAL) {
    auto Owned = MakeOwned<zuvo_app_instance>(&GAL);
    // Taken before the move below, which leaves Owned empty.
    const reference_pointer<zuvo_app_instance> App = Owned;
    GAL.SetGlobalOwner(ZuvoAppInstanceRefName, std::move(Owned));
    try {
        // A window that has no size yet is no failure: Process returns, and a later call starts
        // the editor.
        App->Process();
    } catch (...) {
        // The application must go while its window layer is still whole, not with the layer's owners.
        GAL.TakeGlobalOwner(ZuvoAppInstanceRefName);
        throw;
    }
    GAL.SetZuvoApp(App);
}

} // namespace

void* ZuvoAppCreateNewInstance_v2(int Width, int Height, window_handle Window,
                                  zuvo_web_browser_interface* Browser, const char* CommandLine) {
    return CallForHost("ZuvoAppCreateNewInstance_v2", static_cast<void*>(nullptr), [&]() -> void* {
        auto GAL = CreateWin32GAL(Width, Height, Window, Browser);
        if (CommandLine)
            GAL->ParseCommandLine(CommandLine);
        EnumerateFontsOnce();
        StartApplication(*GAL);
        // Gives up ownership as the last step, so that a throw in any step above still deletes the
        // layer.
        return GAL.Release();
    });
}

std::intptr_t ZuvoAppProcessGUIMessage_v2(void* Handle, gui_message* Message) {
    return CallForHost("ZuvoAppProcessGUIMessage_v2", std::intptr_t(0), [&]() -> std::intptr_t {
        return Handle ? ToWindowLayer(Handle)->ProcessGUIMessage(Message) : 0;
    });
}

void ZuvoAppReleaseAppInstance_v2(void* Handle) {
    if (!Handle)
        return;
    CallForHost("ZuvoAppReleaseAppInstance_v2", [&] {
        // Owning the layer here deletes it at the end of the scope, after the application object
        // that uses it, and also if the release below throws.
        const ownership_pointer<graphical_system_abstraction_layer> GAL(ToWindowLayer(Handle));
        zuvo_app_instance::ReleaseFromWindowLayer(*GAL);
    });
}

const char* ZuvoAppGetVersionString() {
    return EngineVersionText;
}

const char* ZuvoAppGetFailureText() {
    return GetFailureForHost().GetCString();
}
