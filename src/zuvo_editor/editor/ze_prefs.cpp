/*
 * A function-local static owns the object; callers get only a reference pointer.
 */
#include "zuvo_editor/editor/ze_prefs.h"

reference_pointer<ze_prefs> ze_prefs::GetPrefs() {
    static ownership_pointer<ze_prefs> Prefs;
    if (!Prefs.IsSet())
        Prefs = MakeOwned<ze_prefs>();
    return Prefs;
}
