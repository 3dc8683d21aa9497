#pragma once
// The event table of one direction of the current bidirectional pair: the event table page on
// the A->B trace (or, mirrored, the B->A trace), whose analysis and deletions have the pair
// analysed again.

#include "app/Duve/results/CPropertyPageEvent.h"

class CBidirDataManager;
class CDataPageHost;

class CPropertyPageBidirTableAB : public CPropertyPageEvent {
public:
    explicit CPropertyPageBidirTableAB(CWnd* parent) : CPropertyPageBidirTableAB(0, parent) { }

    void SetDataHost(CDataPageHost* host) { m_pDataHost = host; }
    void SetBidirDataManager(CBidirDataManager* manager);
    CBidirDataManager* GetBidirDataManager() const { return m_pDataManager; }

    int OnActivatePage() override;
    void AnalyzeTrace() override;
    void DeleteSelectedEvent() override;

protected:
    CPropertyPageBidirTableAB(BYTE direction, CWnd* parent) : CPropertyPageEvent(direction, parent), m_bDirection(direction) { }
    int GetPageMode() const override { return m_bDirection ? 14 : 13; }

private:
    CBidirDataManager* m_pDataManager = nullptr;
    CDataPageHost* m_pDataHost = nullptr;
    BYTE m_bDirection = 0;
};

class CPropertyPageBidirTableBA : public CPropertyPageBidirTableAB {
public:
    explicit CPropertyPageBidirTableBA(CWnd* parent) : CPropertyPageBidirTableAB(1, parent) { }
};
