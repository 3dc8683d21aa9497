#pragma once
// The "Options" page of the print configuration for a normal measurement: the event table
// limited to the span, the graph following the display zoom (manual or on the selected event),
// markers, reference trace and which traces are printed. It edits the report printer's options,
// read before its window exists and written when the user prints.

#include "app/Duve/results/CXCustomPage.h"

namespace shp {
class CPrintData;
}

class COptionsDlg : public CXCustomPage {
public:
    COptionsDlg(shp::CPrintData* printData, CWnd* parent);

    // Set by the owner before the page is made: the report can show no markers.
    void SetMarkersUnavailable(BYTE unavailable) { m_bNoMarkers = unavailable; }
    void LoadFromPrintData();
    void SaveToPrintData();

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnZoom();
    void OnManualZoom();
    void OnZoomOnSelectedEvent();
    void OnEnable(BOOL enable);

    DECLARE_MESSAGE_MAP()

private:
    void ApplyZoomRule();
    bool Checked(int id) const;

    shp::CPrintData* m_pPrintData;
    int m_nSpanOnly = 0;
    int m_nZoom = 0;
    int m_nMarkers = 0;
    int m_nReference = 0;
    int m_nPrintRange = 0;
    int m_nBothDirections = 0;
    int m_nZoomOnSelectedEvent = 0;
    BYTE m_bNoMarkers = 0;
};
