#pragma once
// The "Options" page of the print configuration for a bidirectional measurement: the graph
// following the zoom, both directions, and the span-limited event table, which needs both
// directions (off, it is cleared and kept aside until they are chosen again).

#include "app/Duve/results/CXCustomPage.h"

namespace shp {
class CPrintData;
}

class COptionsDlgBidir : public CXCustomPage {
public:
    COptionsDlgBidir(shp::CPrintData* printData, CWnd* parent);

    void LoadFromPrintData();
    void SaveToPrintData();

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnBothDirections();

    DECLARE_MESSAGE_MAP()

private:
    void ApplySpanRule();

    shp::CPrintData* m_pPrintData;
    int m_nZoom = 0;
    int m_nSpanOnly = 0;
    int m_nBothDirections = 0;
    int m_nSavedSpanOnly = 0;
};
