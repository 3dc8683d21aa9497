/*
 * Moves a proprietary body between safe arrays and the stored bytes, copying both ways.
 */
#include "files/SorCodec/ProprietaryObject.h"

#include "files/SorCodec/SorArrays.h"

HRESULT CSpecialProprietary::get_ProprietaryBlock(SAFEARRAY** pVal)
{
    return frame([&] {
        requirePointer(pVal);
        *pVal = m_block ? newArray(std::span<const std::uint8_t>(*m_block)) : nullptr;
    });
}

HRESULT CSpecialProprietary::put_ProprietaryBlock(SAFEARRAY* newVal)
{
    return frame([&] {
        // A null array does not reset the block, so no call here takes a filled block back to
        // none.
        requirePointer(newVal);
        auto bytes = arrayElements<std::uint8_t>(newVal);
        if (!bytes)
            throwError(E_INVALIDARG);
        // Reached only after a successful conversion, so a refused array leaves the earlier block
        // in place.
        m_block = std::move(*bytes);
    });
}
