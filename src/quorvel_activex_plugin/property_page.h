#pragma once

#include <afxctl.h>

/// The control's one property page. It has nothing to set.
class CQuorvel_activex_pluginPropPage : public COlePropertyPage {
    DECLARE_DYNCREATE(CQuorvel_activex_pluginPropPage)
    DECLARE_OLECREATE_EX(CQuorvel_activex_pluginPropPage)

public:
    CQuorvel_activex_pluginPropPage();
};
