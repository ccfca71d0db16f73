/*
 * Serves the engine from the data of one plug-in instance: URLs go to the browser through
 * NPN_GetURL, and parameters come from the instance's list. The object holds only a reference, so
 * the instance must outlive it.
 */
#include "npapi_plugin/zuvo_npapi_web_browser.h"

#include "npapi_plugin/zuvo_plugin_instance.h"

namespace {

/// Null for a value that is no target.
const char* GetWindowName(url_target Target) {
    switch (Target) {
    case url_target::Blank:
    case url_target::New: return "_blank";
    case url_target::Self:
    case url_target::Current: return "_self";
    case url_target::Parent: return "_parent";
    case url_target::Top: return "_top";
    }
    return nullptr;
}

} // namespace

bool zuvo_npapi_web_browser::OpenURL(const char* URL, url_target Target) {
    const char* WindowName = GetWindowName(Target);
    // An unknown target, or an instance that the browser has destroyed, gives false without a call
    // to the browser.
    return WindowName && Instance.GetNPP() &&
           NPN_GetURL(Instance.GetNPP(), URL, WindowName) == NPERR_NO_ERROR;
}

int zuvo_npapi_web_browser::GetNumberOfParameters() const {
    return Instance.GetParams().GetNumberOfElements();
}

const char* zuvo_npapi_web_browser::GetParameterName(int Index) const {
    return Instance.GetParams()[Index].Name.GetCString();
}

const char* zuvo_npapi_web_browser::GetParameterValue(int Index) const {
    return Instance.GetParams()[Index].Value.GetCString();
}
