#pragma once

#include "zuvo_lib/zuvo_web_browser_interface.h"

class zuvo_plugin_instance;

/// The services of a browser with the Netscape plug-in interface. Every attribute of the element is a
/// parameter.
class zuvo_npapi_web_browser : public zuvo_web_browser_interface {
public:
    explicit zuvo_npapi_web_browser(const zuvo_plugin_instance& Owner) : Instance(Owner) {}

    bool OpenURL(const char* URL, url_target Target) override;
    int GetNumberOfParameters() const override;
    const char* GetParameterName(int Index) const override;
    const char* GetParameterValue(int Index) const override;

private:
    const zuvo_plugin_instance& Instance;
};
