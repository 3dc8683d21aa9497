#pragma once
// The span page of the bidirectional view: both traces of the current pair, the pair's match
// ratio, and the pair analysed again after every span change.

#include "app/Duve/pages/CPropertyPageSpan.h"

class CPropertyPageSpanBidir : public CPropertyPageSpan {
public:
    CPropertyPageSpanBidir(const CDistanceUnit* unit, CWnd* dataView) : CPropertyPageSpan(unit, dataView, 1) { }

    void SetBidirDataManager(CBidirDataManager* manager) override;
    void SetSpan() override;
    void ShowMatchRatio() override;

private:
    CBidirDataManager* m_pDataManager = nullptr;
};
