#pragma once
// An opaque byte block field: a one-dimensional VT_UI1 SAFEARRAY owned by its holder, or none.

#include "platform/persistence/LockedArray.h"

namespace persistence {

class BinaryBlock : public LockedArray<BYTE, VT_UI1> {
public:
    // A bag value: its array is taken over without copying and the VARIANT is emptied.
    HRESULT takeFrom(VARIANT& value);
    // The stream form: an existing array keeps its lower bound, a new one starts at 0.
    HRESULT assign(std::span<const BYTE> bytes);
};

} // namespace persistence
