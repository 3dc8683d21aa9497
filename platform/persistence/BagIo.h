#pragma once
// Reading and writing bag properties; a failing bag is raised with its own error object.

#include "platform/com/VariantValue.h"
#include "platform/com/Interfaces.h"

namespace trace_store {

// VT_EMPTY when the bag does not have the property.
Variant ReadBagProperty(IPropertyBag* bag, const char16_t* name, IErrorLog* log);
// The bag converts the stored value to the default's type; the default when it is missing.
Variant ReadBagPropertyWithDefault(IPropertyBag* bag, const char16_t* name, const Variant& fallback, IErrorLog* log);
void WriteBagProperty(IPropertyBag* bag, const char16_t* name, Variant& value);

// A child or item handed over in a bag value (VT_UNKNOWN or VT_DISPATCH alike) asked for `iid`;
// empty for a null pointer or an object that does not answer.
ComPtr<IUnknown> objectOf(const Variant& value, REFIID iid);

// The largest "Count" a bag list may give: the stored files never come near it, and it keeps a
// damaged count from allocating without bound.
inline constexpr LONG kMaximumBagCount = 1 << 20;

} // namespace trace_store
