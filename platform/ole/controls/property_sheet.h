#pragma once

#include <afxctl.h>

namespace ole {

/// A window with a tab for each property page of a control. The user may close it at any time.
class property_sheet {
public:
    property_sheet(const std::string& Title, const std::vector<CLSID>& Pages);
    property_sheet(const property_sheet&) = delete;
    property_sheet& operator=(const property_sheet&) = delete;
    ~property_sheet() { DestroyWindow(Window); }

    bool IsOpen() const { return IsWindow(Window); }

private:
    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);
    void Paint() const;

    std::vector<std::string> Captions;
    HWND Window = nullptr;
};

} // namespace ole
