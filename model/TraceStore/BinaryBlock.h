#pragma once
// The opaque byte block behind IBinaryBlock: a one-dimensional VT_UI1 SAFEARRAY owned by its
// holder, or none. While held, the array stays locked for data access.

#include "platform/com/Variant.h"

#include <span>

namespace trace_store {

class BinaryBlock {
public:
    BinaryBlock() = default;
    BinaryBlock(BinaryBlock&& other) noexcept;
    BinaryBlock& operator=(BinaryBlock&& other) noexcept;
    BinaryBlock(const BinaryBlock&) = delete;
    BinaryBlock& operator=(const BinaryBlock&) = delete;
    ~BinaryBlock();

    ULONG size() const;
    std::span<const BYTE> bytes() const;

    // IBinaryBlock put: null destroys the block; an array of the same length is copied into the
    // held one (which keeps its bounds); any other becomes a full copy.
    HRESULT put(SAFEARRAY* array);
    // A full copy with the same bounds; null when there is none.
    HRESULT copy(SAFEARRAY** out) const;
    // A bag value: its array is taken over without copying and the VARIANT is emptied.
    HRESULT takeFrom(VARIANT& value);
    // The stream form: an existing array keeps its lower bound, a new one starts at 0.
    HRESULT assign(std::span<const BYTE> bytes);
    void clear();

    // The element type the block takes: VT_UI1, or an untyped array of one-byte elements.
    static bool isByteArray(SAFEARRAY* array);

private:
    HRESULT hold(SAFEARRAY* array);

    SAFEARRAY* m_array = nullptr;
    BYTE* m_data = nullptr;
};

} // namespace trace_store
