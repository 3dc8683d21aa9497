#pragma once
// The safe arrays of the parameter objects: samples as UI2, proprietary bodies as UI1.

#include "platform/com/ComError.h"
#include "platform/com/SafeArrayValue.h"

#include <optional>
#include <span>
#include <vector>

// The elements of a one-dimensional array of `vt`, or of one whose element type is not recorded
// but whose elements are as wide as T; nothing for any other array.
template <class T>
std::optional<std::vector<T>> arrayElements(SAFEARRAY* array)
{
    const SafeArrayView<T> elements(array, UntypedArrays::ByElementSize);
    if (!elements)
        return std::nullopt;
    return std::vector<T>(elements.values().begin(), elements.values().end());
}

// A new array holding the values; raises E_OUTOFMEMORY when it cannot be made.
template <class T>
SAFEARRAY* newArray(std::span<const T> values)
{
    auto array = SafeArrayValue::fromSpan(values);
    if (!array)
        throw ComError(E_OUTOFMEMORY);
    return array.detach();
}
