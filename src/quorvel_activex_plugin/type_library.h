/*
 * Identifies the type library for registration; the version also marks the control's saved
 * properties.
 */
#pragma once

#include <objbase.h>

// As quorvel_activex_plugin.idl has them.
constexpr GUID TypeLibraryID = {0x97478456, 0x1D88, 0x4944, {0xB1, 0xF6, 0x95, 0xF9, 0xF9, 0x39, 0x5B, 0xBD}};
constexpr WORD MajorVersion = 1;
constexpr WORD MinorVersion = 0;
