#pragma once
// The corrections a trace of an older file version receives after it is read: the fix-ups of
// versions 30 and 31, the conversion of the older event table, and the wavelength order.

#include "files/TraceFileIO/TraceFileData.h"

void FixupVersion30(TraceFileData& trace);
void FixupVersion31(TraceFileData& trace);
void FixupWavelengthOrder(TraceFileData& trace);

// Converts the events of every acquisition and bidirectional pair from the older event form:
// groups of reflections headed by a type-13 event become one event with sub-events, and types
// and status bits take their current codes.
void ConvertOlderEventTable(TraceFileData& trace);

// The current type of an older event type, and the current status of an older one.
std::uint16_t OlderEventType(std::uint16_t olderType);
std::uint16_t OlderEventStatus(std::uint16_t olderStatus, std::uint16_t olderType);
