#pragma once

#include <afxctl.h>

namespace ole {

/// The factory of this library for the class; null when there is none.
COleObjectFactoryEx* FindFactory(REFCLSID Class);

std::string LoadText(HINSTANCE Module, UINT ID);

/// Makes a window whose procedure lies in this library. Its class is gone at once, since it must not outlive
/// the library.
HWND CreateModuleWindow(WNDPROC Procedure, const std::string& Title, HWND Parent, const CRect& Place,
                        void* Parameter);

} // namespace ole
