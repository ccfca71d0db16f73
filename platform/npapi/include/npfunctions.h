#pragma once

#include <npapi.h>

/// What the plug-in offers. It takes no streams or events and does not print, so the last entries stay null.
struct NPPluginFuncs {
    std::uint16_t size;
    std::uint16_t version;
    NPError (*newp)(NPMIMEType Type, NPP Instance, std::uint16_t Mode, std::int16_t Count, char* Names[],
                    char* Values[], NPSavedData* Saved);
    NPError (*destroy)(NPP Instance, NPSavedData** Saved);
    NPError (*setwindow)(NPP Instance, NPWindow* Window);
    void* unused[11];
};

/// What the browser offers.
struct NPNetscapeFuncs {
    std::uint16_t size;
    std::uint16_t version;
    NPError (*geturl)(NPP Instance, const char* URL, const char* Target);
    void* unused[20];
};

#define NP_EXPORT extern "C" [[gnu::visibility("default")]]

NP_EXPORT NPError NP_GetEntryPoints(NPPluginFuncs* Functions);
NP_EXPORT NPError NP_Initialize(NPNetscapeFuncs* Functions);
NP_EXPORT NPError NP_Shutdown();
