#pragma once
// A single-precision sample array of an acquisition record: a one-dimensional array of floats
// with its lower bound, or none. "None" and "empty" differ: a custom get gives a null array for
// the first and a 0-element array for the second.

#include "platform/com/Variant.h"

#include <optional>
#include <span>
#include <vector>

namespace trace_store {

class FloatArray {
public:
    bool held() const { return m_values.has_value(); }
    std::span<const float> values() const;

    // The custom put: null drops the array; anything but a one-dimensional array of floats is
    // refused with E_INVALIDARG. An array of the held length keeps the held lower bound.
    HRESULT put(SAFEARRAY* array);
    // A copy with the held lower bound; null when none is held.
    HRESULT copy(SAFEARRAY** out) const;
    // Loaded values: a held array keeps its lower bound, a new one starts at 0.
    void assign(std::vector<float> values);
    void clear() { m_values.reset(); }

private:
    std::optional<std::vector<float>> m_values;
    LONG m_lowerBound = 0;
};

} // namespace trace_store
