/*
 * Fills a tree with one root item per record of the data manager and lets each document save
 * itself into a property bag bound to that item. The refresh button rebuilds the tree, while the
 * rate display is driven separately by calls from outside. The two paths share only the window.
 */
#include "app/Duve/dialogs/CTraceStoreViewer.h"

#include "app/Duve/core/CTraceStoreInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "app/Duve/core/CTreeViewPropertyBag.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/com/ComError.h"
#include "platform/win/WinApi.h"

#include <cstdio>

BEGIN_MESSAGE_MAP(CTraceStoreViewer, CDialog)
    ON_BN_CLICKED(IDC_VIEWER_REFRESH, OnRefresh)
END_MESSAGE_MAP()

BOOL CTraceStoreViewer::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_VIEWER_TREE, this);
    return TRUE;
}

void CTraceStoreViewer::RebuildTree()
{
    // Clearing comes before the manager check, so without a manager the tree ends up empty.
    m_tree.DeleteAllItems();
    if (!m_pDataManager)
        return;
    try {
        for (int i = 0; i < m_pDataManager->GetDataInfoCount(); ++i) {
            const CTraceStoreInfo* record = m_pDataManager->GetDataInfo(i);
            const HTREEITEM item = m_tree.InsertItem(record ? record->m_strPath.GetString() : "", TVI_ROOT, TVI_LAST);
            ITraceStore* document = record ? record->GetDocument() : nullptr;
            // The item is already inserted here. A record without a document keeps its bare item,
            // and the throw ends the loop, so later records are not listed.
            if (!document)
                throw ComError(E_POINTER);
            ComPtr<IPersistPropertyBag> persist;
            throwIfFailed(document->QueryInterface(IPersistPropertyBag::iid, persist.putVoid()));
            CTreeViewPropertyBag bag(item, &m_tree);
            throwIfFailed(persist->Save(&bag, FALSE, TRUE), persist.get());
        }
    } catch (const ComError& error) {
        if (m_presentError)
            m_presentError(error);
    }
}

void CTraceStoreViewer::UpdateRefreshRate()
{
    UpdateRefreshRate(::GetTickCount());
}

void CTraceStoreViewer::UpdateRefreshRate(DWORD now)
{
    // Returning before m_lastTick is updated means the first call after the window opens measures
    // from the last call that had a window.
    if (!m_hWnd)
        return;
    // A gap of 250 ms shows "4.00". Equal ticks would divide by zero, hence the 0.0. The unsigned
    // subtraction stays right when the tick count wraps.
    const double rate = now != m_lastTick ? 1000.0 / static_cast<double>(now - m_lastTick) : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.02f", rate);
    SetDlgItemText(IDC_VIEWER_RATE, text);
    m_lastTick = now;
}
