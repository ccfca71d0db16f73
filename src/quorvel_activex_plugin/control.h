#pragma once

#include "quorvel_activex_plugin/zuvo_activex_web_browser.h"
#include "zuvo_win32_sal/loader/hosted_engine.h"

#include <afxctl.h>
#include <objsafe.h>

/// The control on a page. It runs the engine in its window, with the page's "commandline" for its settings.
class CQuorvel_activex_pluginCtrl : public COleControl {
    DECLARE_DYNCREATE(CQuorvel_activex_pluginCtrl)
    DECLARE_OLECREATE_EX(CQuorvel_activex_pluginCtrl)

public:
    CQuorvel_activex_pluginCtrl();
    ~CQuorvel_activex_pluginCtrl() override;

protected:
    DECLARE_OLECTLTYPE(CQuorvel_activex_pluginCtrl)
    DECLARE_PROPPAGEIDS(CQuorvel_activex_pluginCtrl)
    DECLARE_MESSAGE_MAP()
    DECLARE_DISPATCH_MAP()
    DECLARE_INTERFACE_MAP()

    BEGIN_INTERFACE_PART(ObjectSafety, IObjectSafety)
        STDMETHODIMP GetInterfaceSafetyOptions(REFIID Interface, DWORD * Supported, DWORD * Enabled) override;
        STDMETHODIMP SetInterfaceSafetyOptions(REFIID Interface, DWORD Mask, DWORD Enabled) override;
    END_INTERFACE_PART(ObjectSafety)

    void OnDraw(CDC* Context, const CRect& Bounds, const CRect& Invalid) override;
    void DoPropExchange(CPropExchange* Exchange) override;
    BOOL PreTranslateMessage(MSG* Message) override;
    afx_msg int OnCreate(LPCREATESTRUCT Creation);
    afx_msg void OnZuvoIDChanged() { SetModifiedFlag(); }

private:
    static LRESULT CALLBACK ControlWindowProc(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);
    LRESULT ForwardMessage(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);

    CString CommandLine;
    /// For the page's scripts only; the engine does not get it.
    CString ZuvoID;
    LONG_PTR OldWindowProc = 0;
    zuvo_activex_web_browser Browser{*this};
    /// Declared after what it uses, so that it ends first.
    hosted_engine Engine;
};
