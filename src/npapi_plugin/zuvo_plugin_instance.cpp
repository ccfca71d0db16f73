/*
 * Runs the engine in the browser's window by replacing the window's procedure: once attached,
 * messages go through PluginWindowProc to the engine, which starts with the size and parameters
 * taken from the element's attributes. Detaching restores the former procedure and stops the
 * engine. Destruction may be asked for in the middle of a message, so the object deletes itself
 * only when the engine is not busy.
 */
#include "npapi_plugin/zuvo_plugin_instance.h"

#include "npapi_plugin/zuvo_npapi_web_browser.h"

namespace {

constexpr host_manners Manners = {
    .Heading = "Quorvel NPAPI Plugin Loader v1.1:",
    .PaintsInnerFrame = false,
    .MessageErrorPrefix = "zuvo_plugin_instance::WinProc() Error: ",
    .UnknownMessageError = "zuvo_plugin_instance::WinProc() Unknown Error: ",
};

} // namespace

NPError NS_PluginInitialize() {
    return NPERR_NO_ERROR;
}

void NS_PluginShutdown() {}

nsPluginInstanceBase* NS_NewPluginInstance(nsPluginCreateData* Data) {
    return Data ? new zuvo_plugin_instance(*Data) : nullptr;
}

void NS_DestroyPluginInstance(nsPluginInstanceBase* Instance) {
    static_cast<zuvo_plugin_instance*>(Instance)->Destroy();
}

zuvo_plugin_instance::zuvo_plugin_instance(const nsPluginCreateData& Data)
    : NPPInstance(Data.instance), Engine(Manners) {
    for (int I = 0; I < Data.argc; ++I) {
        // Lowered names let WIDTH in the page match here, and "commandline" match in StartEngine.
        // Of repeated sizes the last counts; without any, 100 by 100 stays.
        param Param = {tqv_string(Data.argn[I]).ToLower(), Data.argv[I]};
        if (Param.Name == "width")
            Width = Param.Value.ToInt();
        else if (Param.Name == "height")
            Height = Param.Value.ToInt();
        Params.Add(std::move(Param));
    }
}

zuvo_plugin_instance::~zuvo_plugin_instance() = default;

bool zuvo_plugin_instance::AttachWindow(NPWindow* Description) {
    if (!Description || !Description->window || Engine.IsBusy())
        return false;
    Window = static_cast<HWND>(Description->window);
    OldWindowProc = SetWindowLongPtrA(Window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PluginWindowProc));
    SetWindowLongPtrA(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    StartEngine();
    return true;
}

void zuvo_plugin_instance::StartEngine() {
    Engine.Load();
    if (const auto Loader = Engine.GetLoader(); Loader.IsSet()) {
        // The engine reads this attribute after its command line, so the page could name another folder in
        // it.
        for (param& Param : Params)
            if (Param.Name == "commandline")
                Param.Value = Loader->AddStartupPath(Param.Value);
    }
    Browser = MakeOwned<zuvo_npapi_web_browser>(*this);
    Engine.Start(Width, Height, Window, Browser.Access(), nullptr);
}

void zuvo_plugin_instance::DetachWindow() {
    // Messages that reach the window during the stop go to the former procedure, and IsAttached is
    // already false.
    SetWindowLongPtrA(std::exchange(Window, nullptr), GWLP_WNDPROC, OldWindowProc);
    Engine.Stop();
}

void zuvo_plugin_instance::Destroy() {
    // The null marks the request; if the engine is busy now, PluginWindowProc carries it out after
    // the message.
    NPPInstance = nullptr;
    DeleteIfDestroyed();
}

void zuvo_plugin_instance::DeleteIfDestroyed() {
    if (!NPPInstance && !Engine.IsBusy())
        delete this;
}

LRESULT zuvo_plugin_instance::PluginWindowProc(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam) {
    auto* Instance = reinterpret_cast<zuvo_plugin_instance*>(GetWindowLongPtrA(Target, GWLP_USERDATA));
    const LRESULT Result = Instance->WinProc(Target, Message, wParam, lParam);
    // The message may have led to Destroy, so nothing below may touch the instance; the result
    // waits in a local.
    Instance->DeleteIfDestroyed();
    return Result;
}

LRESULT zuvo_plugin_instance::WinProc(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam) {
    // An empty result leaves the message to the code below.
    if (const std::optional<LRESULT> Result = Engine.ForwardMessage(Target, Message, wParam, lParam))
        return *Result;
    if (Message != WM_PAINT)
        return DefWindowProcA(Target, Message, wParam, lParam);
    Engine.PaintLoaderFailure(Target);
    return 0;
}
