#pragma once
// Reading and writing bag properties; a failing bag is raised with its own error object.

#include "platform/com/Interfaces.h"
#include "platform/com/VariantValue.h"

namespace persistence {

// VT_EMPTY when the bag does not have the property.
Variant ReadBagProperty(IPropertyBag* bag, const char16_t* name, IErrorLog* log);
// The bag converts the stored value to the default's type; the default when it is missing.
Variant ReadBagPropertyWithDefault(IPropertyBag* bag, const char16_t* name, const Variant& fallback, IErrorLog* log);
void WriteBagProperty(IPropertyBag* bag, const char16_t* name, Variant& value);

// A child or item handed over in a bag value (VT_UNKNOWN or VT_DISPATCH alike) asked for `iid`;
// empty for a null pointer or an object that does not answer.
ComPtr<IUnknown> objectOf(const Variant& value, REFIID iid);
// Whether a bag value holds an object reference at all (null included).
bool holdsObject(const Variant& value);

} // namespace persistence
