/*
 * Gives the property page its class ID, dialog and caption. The control's table of pages names it
 * by that ID, and UpdateRegistry makes the ID known to COM.
 */
#include "quorvel_activex_plugin/property_page.h"

#include "quorvel_activex_plugin/resource.h"

IMPLEMENT_DYNCREATE(CQuorvel_activex_pluginPropPage, COlePropertyPage)
IMPLEMENT_OLECREATE_EX(CQuorvel_activex_pluginPropPage, "QUORVELACTIVEXPLUGIN.QuorvelactivexpluginPropPage.1",
                       0x5CD2616E, 0x041F, 0x44B9, 0x96, 0xEA, 0xB8, 0xBF, 0xE3, 0x76, 0x44, 0xBF)

BOOL CQuorvel_activex_pluginPropPage::CQuorvel_activex_pluginPropPageFactory::UpdateRegistry(BOOL Register) {
    // FALSE comes from UpdateRegistryAll when the DLL is unregistered.
    if (!Register)
        return AfxOleUnregisterClass(m_clsid, m_lpszProgID);
    return AfxOleRegisterPropertyPageClass(AfxGetInstanceHandle(), m_clsid, IDS_PROPERTY_PAGE_NAME);
}

CQuorvel_activex_pluginPropPage::CQuorvel_activex_pluginPropPage()
    : COlePropertyPage(IDD_PROPERTY_PAGE, IDS_PROPERTY_PAGE_CAPTION) {}
