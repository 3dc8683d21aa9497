/*
 * Asks each item for its pane interface and draws those that have one, so later panes paint over
 * earlier ones.
 */
#pragma once
// A chart's panes, drawn first to last.

#include "platform/plotter/ItemList.h"

namespace qpg {

class CGraph final : public ItemList<IGraph> {
public:
    HRESULT Draw(HDC dc) override
    {
        if (!dc)
            return S_OK;
        for (IUnknown* item : Items()) {
            IPane* pane = nullptr;
            if (SUCCEEDED(item->QueryInterface(IPane::iid, reinterpret_cast<void**>(&pane))) && pane) {
                pane->Draw(dc);
                // Gives back the reference QueryInterface added.
                pane->Release();
            }
        }
        return S_OK;
    }
};

} // namespace qpg
