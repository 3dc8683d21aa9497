/*
 * Exposes a typed list of landmarks through COM, leaving storage and index handling to
 * SorItemList. The calls that change the list or fetch an item run inside frame, which turns their
 * outcome into an HRESULT.
 */
#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorItemList.h"
#include "files/SorCodec/SorObject.h"

// The landmarks of a link, in the order of the file.
class CLandmarkCollection : public SorObject<CLandmarkCollection, ILandmarkCollection> {
public:
    static constexpr CLSID kClsid = CLSID_LandmarkCollection;

    HRESULT Add(ILandmark* Landmark) override
    {
        return frame([&] { m_items.add(Landmark); });
    }
    HRESULT Clear() override
    {
        return frame([&] { m_items.clear(); });
    }
    HRESULT get_Count(LONG* pVal) override { return getValue(m_items.count(), pVal); }
    HRESULT get_Item(LONG Index, ILandmark** pVal) override
    {
        return frame([&] { m_items.item(Index, pVal); });
    }

private:
    // Holds interface pointers, so the landmarks are reached through ILandmark and not through the
    // concrete class.
    SorItemList<ILandmark> m_items;
};
