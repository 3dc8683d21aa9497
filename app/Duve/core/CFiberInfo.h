#pragma once
// One fibre of a document in the data manager: the fibre object and its trace records.

#include "app/Duve/core/CTraceInfo.h"

#include <memory>
#include <vector>

class CFiberInfo {
public:
    CFiberInfo() = default;
    virtual ~CFiberInfo() = default;
    CFiberInfo(const CFiberInfo&) = delete;
    CFiberInfo& operator=(const CFiberInfo&) = delete;

    // The view state a first trace record starts from (the main data manager's saved view).
    void SetViewSource(const CTraceInfo::ViewState* source) { m_pViewSource = source; }

    void SetFiber(IFiber* fiber);
    IFiber* GetFiber() const { return m_spFiber.get(); }
    CTraceInfo* AddTrace(ITrace* trace, bool addToFiber);
    void RemoveTrace(int index);
    void RemoveCurrentTrace() { RemoveTrace(m_nCurrentTrace); }
    int GetTraceCount() const { return static_cast<int>(m_traces.size()); }
    CTraceInfo* GetTraceInfo(int index) const;
    CTraceInfo* GetCurrentTraceInfo() const { return GetTraceInfo(m_nCurrentTrace); }
    int GetCurrentTraceIndex() const { return m_nCurrentTrace; }
    void SetCurrentTrace(int index);
    CTraceInfo* NextTrace();
    CTraceInfo* PreviousTrace();
    BYTE IsSelected() const { return m_bSelected; }
    void SetSelected(BYTE selected) { m_bSelected = selected; }
    BYTE GetFlag() const { return m_bFlag; }
    void SetFlag(BYTE flag) { m_bFlag = flag; }
    void SetTraceFlag(BYTE flag);

    BYTE m_bDisplay = 1;
    BYTE m_bUpdateFiber = 1;
    int m_nSwitchChannel = -1;

private:
    std::vector<std::shared_ptr<CTraceInfo>> m_traces;
    ComPtr<IFiber> m_spFiber;
    int m_nCurrentTrace = 0;
    BYTE m_bSelected = 0;
    BYTE m_bFlag = 0;
    const CTraceInfo::ViewState* m_pViewSource = nullptr;
};
