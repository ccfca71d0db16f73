#pragma once

#include <npapi.h>

struct nsPluginCreateData {
    NPP instance;
    NPMIMEType type;
    std::uint16_t mode;
    std::int16_t argc;
    char** argn;
    char** argv;
    NPSavedData* saved;
};

/// The plug-in's side of one element of a page.
class nsPluginInstanceBase {
public:
    virtual ~nsPluginInstanceBase() = default;

    /// Called when the browser first passes a window.
    virtual bool AttachWindow(NPWindow* Window) = 0;
    /// Called when the browser takes the window away, and before it destroys the instance.
    virtual void DetachWindow() = 0;
    virtual bool IsAttached() const = 0;
};

// The plug-in defines these.
NPError NS_PluginInitialize();
void NS_PluginShutdown();
nsPluginInstanceBase* NS_NewPluginInstance(nsPluginCreateData* Data);
void NS_DestroyPluginInstance(nsPluginInstanceBase* Instance);
