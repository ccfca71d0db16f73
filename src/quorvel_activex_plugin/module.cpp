/*
 * Registers and unregisters the DLL's type library and then its classes, which are left alone
 * where the type library fails.
 */
#include "quorvel_activex_plugin/type_library.h"

#include <afxctl.h>

namespace {

class CQuorvel_activex_pluginApp : public COleControlModule {};

// MFC needs one such object, made as the DLL loads.
CQuorvel_activex_pluginApp Module;

} // namespace

STDAPI DllRegisterServer() {
    if (!AfxOleRegisterTypeLib(AfxGetInstanceHandle(), TypeLibraryID))
        return SELFREG_E_TYPELIB;
    return COleObjectFactoryEx::UpdateRegistryAll(TRUE) ? S_OK : SELFREG_E_CLASS;
}

STDAPI DllUnregisterServer() {
    if (!AfxOleUnregisterTypeLib(TypeLibraryID, MajorVersion, MinorVersion))
        return SELFREG_E_TYPELIB;
    return COleObjectFactoryEx::UpdateRegistryAll(FALSE) ? S_OK : SELFREG_E_CLASS;
}
