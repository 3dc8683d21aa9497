#pragma once
// What a trace lets the user change beyond its event table, from the rights the file converter
// grants it and the module that measured it.

#include "platform/com/Types.h"

struct ITrace;

// A module of this model never lets the user change its trace's span or information.
inline constexpr LONG kModelWithoutEditing = 45;
inline constexpr long kPermitSpanManagement = 0x200;

// The model number of the module that measured the trace; 0 without module information.
LONG ModuleModelOf(ITrace* trace);
// The trace information is editable with the right to change the IOR, the helix factor or any
// right above them, unless the module forbids it.
bool TraceInfoEditable(long permission, LONG model);
// In the automatic test mode the setup decides, unless the trace may not be changed at all or the
// module forbids it.
bool TraceInfoEditableAutomatic(long permission, LONG model, bool setupAllowsEditing);
