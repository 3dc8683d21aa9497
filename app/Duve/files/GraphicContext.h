#pragma once
// How each trace was last shown (cursors, zoom, offsets, manual zoom window, selected event row)
// travels in the trace's software context, so a file reopens the way it was left; and the name
// and version of the program that saved a document.

#include "platform/framework/CString.h"

class CTraceInfo;
class CTraceStoreInfo;
struct ITrace;
struct ITraceStore;

// The records' display state into the traces' contexts, every fibre in turn. False without a
// document or for a fibre or trace record that is missing.
bool WriteGraphicContext(CTraceStoreInfo* document);
bool WriteGraphicContextAt(CTraceStoreInfo* document, int fiber);
// A record's display state into the contexts of a trace handed to the report printer (a copy of
// the record's trace): all of it, the report zooms where the display did. Nothing for a trace
// without a graphic context; a failing put throws.
void StoreDisplayState(ITrace* trace, const CTraceInfo& record);
// The contexts' display state back into the records after a load.
bool ReadGraphicContext(CTraceStoreInfo* document);

// "<mode title> <version>", the stamp a saved document carries; the main window sets the
// program's own once, and every save writes it.
CString SoftwareStamp(const CString& modeTitle, const CString& version);
void SetSoftwareStamp(const CString& stamp);
const CString& GetSoftwareStamp();
void StampSoftwareVersion(ITraceStore* document, const CString& stamp);
void StampSoftwareVersionIfAny(CTraceStoreInfo* document, const CString& stamp);
