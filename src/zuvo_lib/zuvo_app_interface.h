#pragma once

#include "tqv_basics/base_object.h"

/// The application, as the window layer that drives it sees it.
class zuvo_app_interface : public base_object {
public:
    /// Does the work of one tick.
    virtual void Process() = 0;
};
