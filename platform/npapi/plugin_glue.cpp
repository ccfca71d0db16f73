/*
 * Joins the browser's C function tables to the plug-in's C++ instances. NP_GetEntryPoints hands
 * out the NPP functions, and NP_Initialize keeps a copy of the browser's table for NPN_GetURL.
 * Between NPP_New and NPP_Destroy, an element's pdata holds its plug-in object, which the other
 * calls look up there.
 */
#include <new>
#include <npfunctions.h>
#include <pluginbase.h>

namespace {

// All null before NP_Initialize and after NP_Shutdown, which NPN_GetURL reports as an error.
NPNetscapeFuncs Browser;

nsPluginInstanceBase* PluginOf(NPP Instance) {
    return Instance ? static_cast<nsPluginInstanceBase*>(Instance->pdata) : nullptr;
}

NPError NPP_New(NPMIMEType Type, NPP Instance, std::uint16_t Mode, std::int16_t Count, char* Names[],
                char* Values[], NPSavedData* Saved) {
    if (!Instance)
        return NPERR_INVALID_INSTANCE_ERROR;
    nsPluginCreateData Data{Instance, Type, Mode, Count, Names, Values, Saved};
    try {
        // A null result and a failed allocation both end as the out-of-memory error, with pdata
        // null.
        Instance->pdata = NS_NewPluginInstance(&Data);
    } catch (const std::bad_alloc&) {
        Instance->pdata = nullptr;
    }
    return Instance->pdata ? NPERR_NO_ERROR : NPERR_OUT_OF_MEMORY_ERROR;
}

NPError NPP_Destroy(NPP Instance, NPSavedData**) {
    nsPluginInstanceBase* Plugin = PluginOf(Instance);
    if (!Plugin)
        return NPERR_INVALID_INSTANCE_ERROR;
    // Cleared before the teardown, so a call that arrives for this instance meanwhile is refused
    // instead of reaching a dying object.
    Instance->pdata = nullptr;
    if (Plugin->IsAttached())
        Plugin->DetachWindow();
    NS_DestroyPluginInstance(Plugin);
    return NPERR_NO_ERROR;
}

NPError NPP_SetWindow(NPP Instance, NPWindow* Window) {
    nsPluginInstanceBase* Plugin = PluginOf(Instance);
    if (!Plugin)
        return NPERR_INVALID_INSTANCE_ERROR;
    // A missing NPWindow and a null handle inside one both mean that the window is gone. A further
    // window while attached changes nothing and still succeeds.
    const bool HasWindow = Window && Window->window;
    if (HasWindow && !Plugin->IsAttached() && !Plugin->AttachWindow(Window))
        return NPERR_MODULE_LOAD_FAILED_ERROR;
    if (!HasWindow && Plugin->IsAttached())
        Plugin->DetachWindow();
    return NPERR_NO_ERROR;
}

} // namespace

NPError NP_GetEntryPoints(NPPluginFuncs* Functions) {
    // A shorter table is refused because the assignment below writes a whole one.
    if (!Functions || Functions->size < sizeof *Functions)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    *Functions = {
        Functions->size, NP_VERSION_MAJOR << 8 | NP_VERSION_MINOR, NPP_New, NPP_Destroy, NPP_SetWindow, {}};
    return NPERR_NO_ERROR;
}

NPError NP_Initialize(NPNetscapeFuncs* Functions) {
    // The high byte is the major version: 0x0100 gives 1, which is above 0 and refused.
    if (Functions && Functions->version >> 8 > NP_VERSION_MAJOR)
        return NPERR_INCOMPATIBLE_VERSION_ERROR;
    if (!Functions || Functions->size < sizeof *Functions)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    // Copied before the plug-in starts, so that its start-up code can already call the browser.
    Browser = *Functions;
    return NS_PluginInitialize();
}

NPError NP_Shutdown() {
    NS_PluginShutdown();
    Browser = {};
    return NPERR_NO_ERROR;
}

NPError NPN_GetURL(NPP Instance, const char* URL, const char* Target) {
    return Browser.geturl ? Browser.geturl(Instance, URL, Target) : NPERR_INVALID_FUNCTABLE_ERROR;
}
