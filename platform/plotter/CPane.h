#pragma once
// A layer of a chart: its graph objects, drawn in the order they were inserted.

#include "platform/plotter/ItemList.h"

namespace qpg {

class CPane final : public ItemList<IPane> {
public:
    HRESULT Draw(HDC dc) override
    {
        if (!dc)
            return S_OK;
        // Copied: a sink told of a drawing may change the pane.
        const auto items = Items();
        for (IUnknown* item : items)
            if (auto* object = plotObjectOf(item))
                object->Draw(dc);
        return S_OK;
    }
    HRESULT SetMapper(IDeviceMapper* mapper) override
    {
        m_mapper.Reset(mapper);
        return S_OK;
    }

private:
    Held<IDeviceMapper> m_mapper;
};

} // namespace qpg
