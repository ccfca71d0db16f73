#pragma once

#include "page_host/options.h"

#include <functional>
#include <memory>
#include <windows.h>

namespace page_host {

/// Is asked to show an address in the named browser window or frame, and answers whether it does.
using navigator = std::function<bool(const std::string& Address, const std::string& Target)>;

struct embedding_request {
    HWND Parent;
    RECT Place;
    std::filesystem::path LibraryFolder;
    std::vector<attribute> Attributes;
    navigator Navigate;
};

/// A running plug-in in a child window. Deleting it releases the plug-in in the order that a browser keeps.
class embedding {
public:
    embedding() = default;
    embedding(const embedding&) = delete;
    embedding& operator=(const embedding&) = delete;
    virtual ~embedding() = default;

    virtual HWND Window() const = 0;
    virtual void MoveTo(const RECT& Place) = 0;
    /// Offers a key message before it is dispatched, and answers whether the plug-in took it.
    virtual bool TranslateKey(MSG&) { return false; }
};

// Both throw std::runtime_error when the plug-in cannot be loaded or refuses.
std::unique_ptr<embedding> EmbedNetscapePlugin(const embedding_request& Request);
std::unique_ptr<embedding> EmbedActiveXControl(const embedding_request& Request);

} // namespace page_host
