#pragma once
// The type names of events as the event grids' notes and help show them.

#include "model/TraceStore/TraceStore.h"
#include "platform/framework/CString.h"

// The status bits that mark an event as added (from the reference, by the user, for the span).
inline constexpr LONG kAddedEventStatus = AddedFromReference | AddedByUser | AddedForSpan;

// What a table shows for a value that does not exist.
inline constexpr const char* kMissingValue = "- - -";

// The string of an event type (0 for a type without a name).
UINT EventTypeNameId(EEventType type, LONG status, bool withStatusVariants);
// The event-symbol number of a type, the base of its help context (0 for an unknown type).
DWORD EventTypeSymbol(EEventType type);
CString LoadResultString(UINT id);
