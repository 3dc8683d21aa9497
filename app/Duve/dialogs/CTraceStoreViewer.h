#pragma once
// A diagnostic window: every property of every open document's data object as a tree, rebuilt on
// "Refresh", and how often a running measurement refreshes its trace data.

#include "app/Duve/core/ComErrorPresenter.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CTreeCtrl.h"

class CTraceStoreManager;

class CTraceStoreViewer : public CDialog {
public:
    static constexpr UINT kTemplate = 359;

    explicit CTraceStoreViewer(CWnd* parent = nullptr) : CDialog(kTemplate, parent) { }

    void SetDataManager(CTraceStoreManager* dataManager) { m_pDataManager = dataManager; }
    void SetErrorPresenter(ComErrorPresenter presenter) { m_presentError = std::move(presenter); }
    // Called for each new trace data of a measurement: 1000 / the milliseconds since the last
    // call, "0.00" within one tick.
    void UpdateRefreshRate();
    void UpdateRefreshRate(DWORD now);
    void RebuildTree();
    CTreeCtrl& GetTree() { return m_tree; }

protected:
    BOOL OnInitDialog() override;
    void OnRefresh() { RebuildTree(); }

private:
    CTreeCtrl m_tree;
    CTraceStoreManager* m_pDataManager = nullptr;
    ComErrorPresenter m_presentError;
    DWORD m_lastTick = 0;

    DECLARE_MESSAGE_MAP()
};
