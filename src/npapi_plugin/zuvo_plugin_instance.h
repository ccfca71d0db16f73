#pragma once

#include "tqv_basics/array.h"
#include "zuvo_win32_sal/loader/hosted_engine.h"

#include <pluginbase.h>

class zuvo_npapi_web_browser;

/// An attribute of the page's element.
struct param {
    /// In lower case.
    tqv_string Name;
    tqv_string Value;
};

/// The plug-in for one element of a page. It runs the engine in the window that the browser passes.
class zuvo_plugin_instance final : public nsPluginInstanceBase {
public:
    explicit zuvo_plugin_instance(const nsPluginCreateData& Data);

    bool AttachWindow(NPWindow* Description) override;
    void DetachWindow() override;
    bool IsAttached() const override { return Window != nullptr; }

    /// Deletes this object; during a call into the engine, once that has returned.
    void Destroy();

    /// Null once the browser has destroyed the instance.
    NPP GetNPP() const { return NPPInstance; }
    const array<param>& GetParams() const { return Params; }

private:
    ~zuvo_plugin_instance() override;

    static LRESULT CALLBACK PluginWindowProc(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam);
    LRESULT WinProc(HWND Target, UINT Message, WPARAM wParam, LPARAM lParam);
    void StartEngine();
    void DeleteIfDestroyed();

    NPP NPPInstance;
    HWND Window = nullptr;
    LONG_PTR OldWindowProc = 0;
    array<param> Params;
    int Width = 100;
    int Height = 100;
    ownership_pointer<zuvo_npapi_web_browser> Browser;
    /// Declared after what it uses, so that it ends first.
    hosted_engine Engine;
};
