#pragma once

#include "zuvo_lib/zuvo_web_browser_interface.h"

class COleControl;

/// The services of the browser around a control. There are no parameters: the page's settings reach the
/// engine through the command line.
class zuvo_activex_web_browser : public zuvo_web_browser_interface {
public:
    explicit zuvo_activex_web_browser(COleControl& Owner) : Control(Owner) {}

    /// Every target means the frame of the control's page.
    bool OpenURL(const char* URL, url_target Target) override;
    int GetNumberOfParameters() const override { return 0; }
    const char* GetParameterName(int) const override { TQV_CHECK(false); }
    const char* GetParameterValue(int) const override { TQV_CHECK(false); }

private:
    COleControl& Control;
};
