/*
 * Ties the control class to COM through MFC's maps: its class ID, window messages, script
 * property, extra interface and property page. UpdateRegistry, which UpdateRegistryAll calls on
 * the class's factory, writes or removes its registry entries.
 */
#include "quorvel_activex_plugin/control.h"
#include "quorvel_activex_plugin/property_page.h"
#include "quorvel_activex_plugin/resource.h"
#include "quorvel_activex_plugin/type_library.h"

namespace {

// SETCLIENTSITEFIRST asks for the site before the saved properties are loaded; ACTIVATEWHENVISIBLE
// asks the container to activate the control, and so start the engine, without a click. The class
// and the registry both take this value, so that they agree.
constexpr DWORD MiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                             OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

} // namespace

IMPLEMENT_DYNCREATE(CQuorvel_activex_pluginCtrl, COleControl)
IMPLEMENT_OLECREATE_EX(CQuorvel_activex_pluginCtrl, "QUORVELACTIVEXPLUGIN.QuorvelactivexpluginCtrl.1",
                       0xBEEA6AD3, 0x2723, 0x4819, 0x86, 0xA6, 0x39, 0xB9, 0x4E, 0x10, 0xC5, 0x19)
IMPLEMENT_OLECTLTYPE(CQuorvel_activex_pluginCtrl, IDS_CONTROL_NAME, MiscStatus)

BEGIN_MESSAGE_MAP(CQuorvel_activex_pluginCtrl, COleControl)
    ON_WM_CREATE()
    ON_OLEVERB(AFX_IDS_VERB_PROPERTIES, OnProperties)
END_MESSAGE_MAP()

BEGIN_DISPATCH_MAP(CQuorvel_activex_pluginCtrl, COleControl)
    DISP_PROPERTY_NOTIFY(CQuorvel_activex_pluginCtrl, "zuvoid", ZuvoID, OnZuvoIDChanged, VT_BSTR)
END_DISPATCH_MAP()

BEGIN_INTERFACE_MAP(CQuorvel_activex_pluginCtrl, COleControl)
    INTERFACE_PART(CQuorvel_activex_pluginCtrl, IID_IObjectSafety, ObjectSafety)
END_INTERFACE_MAP()

BEGIN_PROPPAGEIDS(CQuorvel_activex_pluginCtrl, 1)
    PROPPAGEID(CQuorvel_activex_pluginPropPage::guid)
END_PROPPAGEIDS(CQuorvel_activex_pluginCtrl)

BOOL CQuorvel_activex_pluginCtrl::CQuorvel_activex_pluginCtrlFactory::UpdateRegistry(BOOL Register) {
    if (!Register)
        return AfxOleUnregisterClass(m_clsid, m_lpszProgID);
    // Apartment threading keeps calls to a control on the thread that made it.
    return AfxOleRegisterControlClass(AfxGetInstanceHandle(), m_clsid, m_lpszProgID, IDS_CONTROL_NAME,
                                      IDB_TOOLBOX, afxRegApartmentThreading, MiscStatus, TypeLibraryID,
                                      MajorVersion, MinorVersion);
}
