#pragma once
// The name a document is shown by in the program's lists and questions: the file name of its
// path, or, while it has none, the automatic name its save takes (with its extension). A name
// shows the extension its save in the default format gives it, the same everywhere.

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/framework/CString.h"

class CSerializableMultipleSetupCable;
class CSerializableSetupCable;
class CTraceStoreInfo;

// The extension (with its point) a save in the format gives a name of that extension: the formats
// of one trace a file (SOR) write ".sor" whatever extension the cable's naming chose; the others
// keep it.
CString SavedExtension(const CString& extension, ESaveFormat format);
CString SavedFileName(const CString& name, ESaveFormat format);
// The cable's automatic file name, with the extension a save in the format gives it.
CString AutomaticFileName(CSerializableSetupCable& cable, ESaveFormat format);
CString DocumentName(const CTraceStoreInfo& document, CSerializableMultipleSetupCable* cables, ESaveFormat format);
