#pragma once
// The raw samples of a single-pulse trace: a one-dimensional VT_UI2 SAFEARRAY owned by the trace,
// or none. While held, the array stays locked for data access.

#include "platform/com/Variant.h"

#include <span>

namespace trace_store {

class RawSampleArray {
public:
    RawSampleArray() = default;
    RawSampleArray(const RawSampleArray&) = delete;
    RawSampleArray& operator=(const RawSampleArray&) = delete;
    ~RawSampleArray();

    ULONG count() const;
    std::span<const USHORT> values() const;
    std::span<USHORT> values();

    // IRawSamples put: null clears; an array of the same length is copied into the held one
    // (which keeps its bounds); any other becomes a copy with the caller's bounds.
    HRESULT put(SAFEARRAY* array);
    // A copy with the same bounds; null when there are no samples.
    HRESULT copy(SAFEARRAY** out) const;
    // A new content of `count` values, left to the caller to fill: an existing array keeps its
    // lower bound, a new one starts at 0. A count of 0 clears.
    HRESULT resize(ULONG count);
    void clear();

    // What the array takes: VT_UI2, or an untyped array of two-byte elements.
    static bool isRawArray(SAFEARRAY* array);

private:
    HRESULT hold(SAFEARRAY* array);

    SAFEARRAY* m_array = nullptr;
    USHORT* m_data = nullptr;
};

} // namespace trace_store
