#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorObject.h"

#include <cstdint>
#include <optional>
#include <vector>

// The body of one of the maker's own blocks, kept as bytes, and which of them it came from.
class CSpecialProprietary : public SorObject<CSpecialProprietary, ISpecialProprietary> {
public:
    static constexpr CLSID kClsid = CLSID_SpecialProprietary;

    // Values of EProprietaryBlockType (SorBlocks.h).
    HRESULT get_ProprietaryBlockType(LONG* pVal) override { return getValue(m_proprietaryBlockType, pVal); }
    HRESULT put_ProprietaryBlockType(LONG newVal) override { return putValue(m_proprietaryBlockType, newVal); }
    HRESULT get_ProprietaryBlock(SAFEARRAY** pVal) override;
    HRESULT put_ProprietaryBlock(SAFEARRAY* newVal) override;

private:
    LONG m_proprietaryBlockType = 0;
    std::optional<std::vector<std::uint8_t>> m_block; // none until a put
};
