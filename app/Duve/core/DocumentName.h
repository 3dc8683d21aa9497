#pragma once
// The name a document is shown by in the program's lists and questions: the file name of its
// path, or, while it has none, the automatic name its save takes (with its extension).

#include "platform/framework/CString.h"

class CSerializableMultipleSetupCable;
class CTraceStoreInfo;

CString DocumentName(const CTraceStoreInfo& document, CSerializableMultipleSetupCable* cables);
