#pragma once

#include "page_host/embedding.h"
#include "page_host/owned_window.h"

namespace page_host {

/// Records where the engine lies, as the installer of the plug-ins would.
void InstallEngine(const std::filesystem::path& Folder);

/// A top-level window that one plug-in fills. It needs a desktop.
class page {
public:
    /// Starts the plug-in and drops the files on it. `Navigate` is asked only for http and https addresses.
    /// `Close` is called when the user closes the window, and must not delete the page there and then.
    page(const options& Options, navigator Navigate, std::function<void()> Close);
    page(const page&) = delete;
    page& operator=(const page&) = delete;
    ~page();

    HWND Window() const { return Frame.get(); }
    HWND PluginWindow() const { return Plugin->Window(); }

private:
    static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM wParam, LPARAM lParam);

    std::function<void()> Close;
    owned_window Frame;
    std::unique_ptr<embedding> Plugin;
};

} // namespace page_host
