#pragma once

#include "files/SorCodec/SorCodec.h"
#include "files/SorCodec/SorItemList.h"
#include "files/SorCodec/SorObject.h"

// The runs of samples of a trace, each with its scale factor, in the order of the file.
class CScaleFactorCollection : public SorObject<CScaleFactorCollection, IScaleFactorCollection> {
public:
    static constexpr CLSID kClsid = CLSID_ScaleFactorCollection;

    HRESULT Add(IScaleFactor* ScaleFactor) override
    {
        return frame([&] { m_items.add(ScaleFactor); });
    }
    HRESULT Clear() override
    {
        return frame([&] { m_items.clear(); });
    }
    HRESULT get_Count(LONG* pVal) override { return getValue(m_items.count(), pVal); }
    HRESULT get_Item(LONG Index, IScaleFactor** pVal) override
    {
        return frame([&] { m_items.item(Index, pVal); });
    }

private:
    SorItemList<IScaleFactor> m_items;
};
