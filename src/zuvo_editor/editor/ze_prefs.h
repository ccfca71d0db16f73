#pragma once

#include "tqv_basics/base_object.h"
#include "tqv_basics/pointers.h"

/// The editor's preferences. There is one, made on first use and kept to the end of the program; it holds no
/// setting yet.
class ze_prefs : public base_object {
public:
    static reference_pointer<ze_prefs> GetPrefs();
};
