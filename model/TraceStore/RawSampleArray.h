#pragma once
// The raw samples of a single-pulse trace: a one-dimensional VT_UI2 SAFEARRAY owned by the trace,
// or none.

#include "platform/persistence/LockedArray.h"

namespace trace_store {

class RawSampleArray : public persistence::LockedArray<USHORT, VT_UI2> {
public:
    // A copy with the same bounds; null when there are no samples, even in a held empty array.
    HRESULT copy(SAFEARRAY** out) const;
    // A new content of `count` values, left to the caller to fill: an existing array keeps its
    // lower bound, a new one starts at 0. A count of 0 clears.
    HRESULT resize(ULONG count);
};

} // namespace trace_store
