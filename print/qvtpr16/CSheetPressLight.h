#pragma once
// The DUVE report of the light page style: per trace a small graph under its title, then its
// link measurements or its marker values, in half-sheet columns.

#include "print/qvtpr16/CSheetPress.h"

namespace qvtp {

class CPrintLight;

class CSheetPressLight : public CSheetPress {
public:
    CSheetPressLight(CPrintLight* engine, std::string unitName, int tracesPerSheet);

    void PrintLinkMeasurements() override;
    void PrintMarkerInfo() override;
    // The graph of the current item under its title.
    void PrintLightGraph(int zoomAndMarkers, const std::string& title);
    void SetLightAcqIndex(int index) { m_lightAcqIndex = index; }

private:
    // Half-size text in half-width columns (the engine scales once a document), the light font.
    void SelectLightFont();
    // The light items' table of label and value columns, no frame, no room check.
    int BeginLightTable(int thermalRows);

    CPrintLight* m_light;
    int m_lightTraces;
    int m_lightAcqIndex = 0;
};

} // namespace qvtp
