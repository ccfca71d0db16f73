// Compiled twice, once against the stand-in's headers and once against the system's, into the list that
// ZUVO_MEASURES names.

#include "windows/measures.h"

#include <windows.h>

#include <commdlg.h>
#include <mmsystem.h>
#include <shellapi.h>

#define CONSTANT(Name) {#Name, static_cast<long long>(Name)},
#define RECORD(Name) {"sizeof " #Name, static_cast<long long>(sizeof(Name))},

const std::vector<measure> ZUVO_MEASURES = {
#include "measured_names.inc"
};
