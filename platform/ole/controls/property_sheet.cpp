#include "ole/controls/property_sheet.h"

#include "ole/controls/module.h"
#include "win32/resources.h"

#include <algorithm>
#include <cstdio>

using namespace ole;

namespace {

constexpr int Margin = 8;
constexpr int TabWidth = 80;
constexpr int TabHeight = 24;

} // namespace

std::string COlePropertyPage::Caption() const {
    return LoadText(AfxGetInstanceHandle(), CaptionID);
}

POINT COlePropertyPage::Size() const {
    constexpr int PixelsPerDialogUnit = 2;
    const auto& Resources = win32::module_resources::Of(AfxGetInstanceHandle());
    POINT Units{};
    if (const auto Dialog = Resources.find("DIALOG/" + std::to_string(DialogID)); Dialog != Resources.end())
        std::sscanf(Dialog->second.c_str(), "%d, %d", &Units.x, &Units.y);
    return {Units.x * PixelsPerDialogUnit, Units.y * PixelsPerDialogUnit};
}

property_sheet::property_sheet(const std::string& Title, const std::vector<CLSID>& Pages) {
    POINT Size{};
    for (const CLSID& Class : Pages) {
        const COleObjectFactoryEx* Factory = FindFactory(Class);
        const std::unique_ptr<CCmdTarget> Object(Factory ? Factory->Create() : nullptr);
        if (const auto* Page = dynamic_cast<COlePropertyPage*>(Object.get())) {
            Captions.push_back(Page->Caption());
            Size = {std::max(Size.x, Page->Size().x), std::max(Size.y, Page->Size().y)};
        }
    }
    Window = CreateModuleWindow(Procedure, Title, nullptr,
                                RECT{0, 0, Size.x + 2 * Margin, Size.y + TabHeight + 2 * Margin}, nullptr);
    SetWindowLongPtrA(Window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

LRESULT property_sheet::Procedure(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam) {
    const auto* Sheet = reinterpret_cast<const property_sheet*>(GetWindowLongPtrA(Window, GWLP_USERDATA));
    if (!Sheet || Message != WM_PAINT)
        return DefWindowProcA(Window, Message, wParam, lParam);
    Sheet->Paint();
    return 0;
}

void property_sheet::Paint() const {
    PAINTSTRUCT Painting;
    HDC Context = BeginPaint(Window, &Painting);
    RECT Area;
    GetClientRect(Window, &Area);
    FillRect(Context, &Area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    Rectangle(Context, Margin, Margin + TabHeight, Area.right - Margin, Area.bottom - Margin);
    int Left = Margin;
    for (const std::string& Caption : Captions) {
        RECT Tab{Left, Margin, Left + TabWidth, Margin + TabHeight + 1};
        Rectangle(Context, Tab.left, Tab.top, Tab.right, Tab.bottom);
        InflateRect(&Tab, -Margin, -Margin / 2);
        DrawTextA(Context, Caption.c_str(), -1, &Tab, 0);
        Left += TabWidth;
    }
    EndPaint(Window, &Painting);
}
