#pragma once
// The grid of the bidirectional table pages: its rows index the bidirectional event collection.

#include "app/Duve/results/CDuveEventGrid.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

class CDuveBidirEventGrid : public CDuveEventGrid {
public:
    void SetBidirEvents(IBidirectionalEventCollection* events) { m_spEvents = events; }
    IBidirectionalEventCollection* GetBidirEvents() const { return m_spEvents.get(); }
    CString GetRowTip(int eventIndex) override;
    DWORD GetRowHelpId(int eventIndex) override;

private:
    ComPtr<IBidirectionalEventCollection> m_spEvents;
};
