#pragma once

#include "tqv_basics/base_object.h"
#include "zuvo_lib/url_target.h"

/// What the engine may ask of the browser. The host owns the object and keeps it until the engine instance is
/// released. It belongs to another library, so the engine holds it by a plain pointer.
class zuvo_web_browser_interface : public base_object {
public:
    /// URL is UTF-8. Answers whether the browser took the request.
    virtual bool OpenURL(const char* URL, url_target Target) = 0;

    // The attributes of the page's plug-in tag. The texts last as long as this object.
    virtual int GetNumberOfParameters() const = 0;
    virtual const char* GetParameterName(int Index) const = 0;
    virtual const char* GetParameterValue(int Index) const = 0;
};
