/*
 * Prints one trace's reduced graph and the table that goes with it. PrintLightGraph halves the
 * shared layout, sizes a frame for graph and table together, and leaves the cursor under the graph
 * or on a new page. PrintLinkMeasurements and PrintMarkerInfo choose the acquisition first, then
 * fill the table that BeginLightTable opens. All three select the light font before they measure
 * or create anything.
 */
#include "print/qvtpr16/CSheetPressLight.h"

#include "print/qvtpr16/CPrintLight.h"

#include "platform/dockeeper/DocKeeper.h"

#include <algorithm>

namespace qvtp {

CSheetPressLight::CSheetPressLight(CPrintLight* engine, std::string unitName, int tracesPerSheet)
    : CSheetPress(engine, std::move(unitName)), m_light(engine), m_lightTraces(tracesPerSheet)
{
}

void CSheetPressLight::SelectLightFont()
{
    // Scaling comes before slot 0 is created and selected, because PrintLightGraph works out block
    // heights right after this call.
    m_light->ScaleForItems();
    m_engine->CreateReportFont(0, "Times New Roman", 0, 13, 400, 0, 0, 1.0);
    m_engine->SelectFont(0);
}

void CSheetPressLight::PrintLightGraph(int zoomAndMarkers, const std::string& title)
{
    SelectLightFont();
    GraphLayout layout = GraphLayoutFor(m_engine->IsThermal());
    layout.m_labelFont /= 2;
    layout.m_block /= 2;
    layout.m_plotHeight /= 2;
    layout.m_plotTop /= 2;
    double factor = 1.2;
    int gap = 200;
    if (m_lightTraces == 8) {
        // A halved block of 1050 becomes 500 here; the plot's top offset and the label font stay
        // at half size.
        layout.m_block = static_cast<int>(layout.m_block * 0.4761905);
        layout.m_plotHeight = static_cast<int>(layout.m_plotHeight * 0.4761905);
        factor = 1.6;
        gap = 350;
    }
    // The frame holds the table printed under the graph too (three rows, six on the roll), and a
    // line to spare under its last.
    const int tableRows = m_engine->IsThermal() ? 6 : 3;
    const int frame = std::max(static_cast<int>(layout.m_block * factor),
        layout.m_block + gap + m_engine->GetBlockHeight(0, tableRows + 1, 1));
    // The frame may exceed the space left by up to the gap before a new page is taken.
    if (m_engine->GetSpaceLeft() + gap < frame)
        m_engine->NewPage();
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    const int y0 = m_engine->GetY(kPageUnits);
    // Decided from the y0 the frame is drawn at: if it passes the bottom margin, the table starts
    // on a new page, not under the graph.
    const bool overflow = m_engine->GetMargin(kMarginBottom, kPageUnits) < y0 + frame;
    m_engine->DrawSectionFrame(left, y0, right - left - 150, frame, title.c_str(), 4, 0);
    const GraphBox box { layout.m_plotLeft, layout.m_plotTop, layout.m_markerBox, layout.m_markerBase, layout.m_markerBase / 2 };
    DrawGraphBlock(zoomAndMarkers, y0, layout, box, 0, 1);
    if (overflow)
        m_engine->NewPage();
    else
        m_engine->SetPosition(left, y0 + layout.m_block + gap);
}

int CSheetPressLight::BeginLightTable(int thermalRows)
{
    const int rows = Prologue(3, thermalRows);
    SelectLightFont();
    m_engine->CreateTable(m_engine->GetMargin(kMarginLeft, kPageUnits) + Indent(), m_engine->GetY(kPageUnits),
        FontSlot(), rows, 6, 0);
    return rows;
}

void CSheetPressLight::PrintLinkMeasurements()
{
    SetAcquisitionIndex(m_lightAcqIndex);
    // The argument is evaluated first, so the table exists and its row count is known before
    // filling starts.
    FillLinkMeasurements(BeginLightTable(6));
}

void CSheetPressLight::PrintMarkerInfo()
{
    data_SetAcqIndex(m_lightAcqIndex);
    FillMarkerInfo(BeginLightTable(6));
}

} // namespace qvtp
