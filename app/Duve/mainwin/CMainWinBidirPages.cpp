#include "app/Duve/mainwin/CMainWinBidirPages.h"

#include "app/Duve/core/CBidirTraceEntry.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/frame/CXQvtButtonBar.h"

IMPLEMENT_DYNCREATE(CMainWinBidirPages, CMainWinEnhancedToolBar)

void CMainWinBidirPages::ApplyUserRights()
{
    CMainWinEnhancedToolBar::ApplyUserRights();
    bool usable = false;
    if (CBidirTraceEntry* entry = m_pDataManager->GetCurrentBidirInfo() ? m_pDataManager->GetCurrentBidirEntry() : nullptr) {
        if (!entry->trace)
            throw ComError(E_POINTER);
        ComPtr<IBidirectionalEventCollection> table;
        throwIfFailed(entry->trace->get_EventTable(table.put()), entry->trace.get());
        // An instrument still initialising keeps the files as they are.
        usable = table && (!IsInstrumentAvailable() || m_bInitDone);
    }
    // The commands that need a pair with its event table.
    for (int button : {side_bar::kSave, side_bar::kPrint, side_bar::kClose})
        EnableButton(button, usable);
}
