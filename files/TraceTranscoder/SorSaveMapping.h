#pragma once

#include "files/SorCodec/SorCodec.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/SafeArrayValue.h"

#include <string>
#include <vector>

namespace transcoder {

struct SorSave {
    ComPtr<ISorCodecData> sor;
    // The fields that could not hold the document's value and were written at their limit.
    std::vector<std::string> clamped;
};

// The SOR codec's objects for the first trace of the first fibre of a document, ready for
// Save. Unless contextOnly is set, the document's native image rides along as the maker's
// proprietary block, from which a load restores the whole document. Failures are raised.
SorSave SaveSorDocument(ITraceStore* document, const SafeArrayValue& image, bool contextOnly);

} // namespace transcoder
