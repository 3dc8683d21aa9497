/*
 * Exposes a typed list of pulse width entries through COM, with SorItemList doing the storing and
 * indexing. Changes and item lookups run inside frame, which turns their outcome into an HRESULT.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorItemList.h"
#include "files/SorCodec/SorObject.h"

// The pulse widths of one acquisition, in the order of the file.
class CPulseWidthInfoCollection : public SorObject<CPulseWidthInfoCollection, IPulseWidthInfoCollection> {
public:
    static constexpr CLSID kClsid = CLSID_PulseWidthInfoCollection;

    HRESULT Add(IPulseWidthInfo* PulseWidthInfo) override
    {
        return frame([&] { m_items.add(PulseWidthInfo); });
    }
    HRESULT Clear() override
    {
        return frame([&] { m_items.clear(); });
    }
    // Counts the entries in the list, not the data points that the entries state.
    HRESULT get_Count(LONG* pVal) override { return getValue(m_items.count(), pVal); }
    HRESULT get_Item(LONG Index, IPulseWidthInfo** pVal) override
    {
        return frame([&] { m_items.item(Index, pVal); });
    }

private:
    SorItemList<IPulseWidthInfo> m_items;
};
