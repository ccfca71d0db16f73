/*
 * Has the browser that holds the control open a URL, by way of the control's client site and its
 * container.
 */
#include "quorvel_activex_plugin/zuvo_activex_web_browser.h"

#include "zuvo_lib/unicode.h"

#include <afxctl.h>
#include <urlmon.h>

bool zuvo_activex_web_browser::OpenURL(const char* URL, url_target Target) {
    TQV_CHECK_AS(Target >= url_target::Blank && Target <= url_target::Top, "false");
    const tqv_string WideURL = ConvertUTF8ToUTF16(URL);
    IOleClientSite* Site = Control.GetClientSite();
    IOleContainer* Container = nullptr;
    if (!Site || FAILED(Site->GetContainer(&Container)) || !Container)
        return false;
    const HRESULT Result = HlinkNavigateString(Container, reinterpret_cast<LPCWSTR>(WideURL.GetCString()));
    // GetContainer added a reference for its caller.
    Container->Release();
    // Other success codes count as failure too.
    return Result == S_OK;
}
