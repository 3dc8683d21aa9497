/*
 * Two variants of the report printer that put smaller graphs on paper. CSheetPressComp keeps the
 * base class's flow and halves its sizes through the hooks that flow calls. CSheetPressLight
 * prints several traces per sheet with a PrintTrace of its own, which reuses the base class's
 * plotter, view and drawing steps but does its own space reckoning. Both depend on the layout
 * fields being changed before the window and plotter are built from them.
 */
#include "app/SheetPress/CSheetPress.h"

#include "app/SheetPress/CL_GRAPHIC_DUVE.h"
#include "app/SheetPress/CPrintComp.h"
#include "app/SheetPress/ReportCalls.h"
#include "app/SheetPress/SheetPressLanguage.h"

#include "print/qvtpr16/CPrintUser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace shp {

using namespace qvtp;

CSheetPressComp::CSheetPressComp(qvtp::CPrintUser* engine, const std::string& unitSystem, const CPrintModeBatch* batch)
    : CSheetPress(engine, unitSystem, batch)
{
    // Makes the base PrintTrace halve the pointers once more, on top of the halved base height.
    m_quarterPointer = true;
}

// Breaks the page only if the graph does not fit in what is left, so two short graphs can share a
// page.
void CSheetPressComp::EnsureHeight(int height)
{
    if (m_engine->GetSpaceLeft() < height)
        m_engine->NewPage();
}

void CSheetPressComp::AdjustGraphSize(int& labelFactor, int& graphHeight)
{
    labelFactor /= 2;
    graphHeight /= 2;
}

// The base PrintTrace also calls this with the marker box's width and base height, so it must stay
// a plain scaling of both values. Odd values lose their half: 55 becomes 27.
void CSheetPressComp::AdjustPlotRect(int& height, int& top)
{
    height /= 2;
    top /= 2;
}

// Without a batch the sheet is laid out for 4 traces.
CSheetPressLight::CSheetPressLight(qvtp::CPrintUser* engine, const std::string& unitSystem, const CPrintModeBatch* batch)
    : CSheetPress(engine, unitSystem, batch)
    , m_tracesPerSheet(batch ? batch->GetTracesPerSheet() : 4)
{
}

// Serves sections opened by BeginGraphSection; PrintTrace below halves the plot's top itself and
// scales the height by the traces per sheet.
void CSheetPressLight::AdjustPlotRect(int& height, int& top)
{
    height /= 2;
    top /= 2;
}

void CSheetPressLight::CompactMode()
{
    // With another kind of engine the cast gives null and the mode stays as it is.
    if (auto* light = dynamic_cast<CPrintLight*>(m_engine))
        light->CompactMode();
}

void CSheetPressLight::PrintLinkMeasurements(ITrace* trace, int includeStart, int includeEnd)
{
    CompactMode();
    // Has to come before m_thermal is read for the table.
    DecideThermal();
    FillLinkTable(trace, m_thermal ? 6 : 3, includeStart, includeEnd);
}

void CSheetPressLight::PrintMarkerInfo(ITrace* trace, int, int useSelected)
{
    CompactMode();
    DecideThermal();
    // The count passed on is 6 if either setting is 2 and otherwise 5, doubled for thermal paper
    // to 12 or 10.
    const bool both = m_general && (m_general->GetLossMethods() == 2 || m_general->GetAttenuationMethods() == 2);
    FillMarkerTable(trace, (both ? 6 : 5) * (m_thermal ? 2 : 1), useSelected);
}

// One block: the graph, titled with the file name and the wavelength, scaled to the number of
// traces on a sheet.
void CSheetPressLight::PrintTrace(ISinglePulseTrace* trace, GraphView view, IFiber* reference, int markers, int zoom,
    CSerializableSetupAcceptance*, int useSelected)
{
    if (!trace)
        throw ComError(E_POINTER);
    DecideThermal();
    GraphLayout layout = Layout();
    layout.m_labelFactor /= 2;
    layout.m_plotTop /= 2;
    // The scales depend on the traces per sheet: a graph height of 4000 becomes 2222 for up to
    // four and 1600 for five or six. A count of 7, or above 8, keeps scale 1.0 and no extra space.
    double graphScale = 1.0;
    double plotScale = 1.0;
    int extra = 0;
    double factor = 1.2;
    if (m_tracesPerSheet <= 4) {
        graphScale = plotScale = 0.5555556;
        extra = 100;
    } else if (m_tracesPerSheet <= 6) {
        graphScale = 0.4;
        plotScale = 0.43478262;
        extra = 325;
        factor = 1.4;
    } else if (m_tracesPerSheet == 8) {
        graphScale = 0.2631579;
        plotScale = 0.24390244;
        extra = 215;
        factor = 1.55;
    }
    layout.m_graphHeight = static_cast<int>(layout.m_graphHeight * graphScale);
    layout.m_plotHeight = static_cast<int>(layout.m_plotHeight * plotScale);
    if (!m_general || m_general->GetLossMethods() != 2) {
        extra += 80;
        layout.m_plotHeight += 10;
    }
    const int frameHeight = static_cast<int>(layout.m_graphHeight * factor);
    // The frame may exceed the space left by up to 200: a frame of 2666 still goes into 2500 but
    // not into 2400.
    if (m_engine->GetSpaceLeft() + 200 < frameHeight)
        m_engine->NewPage();
    const int line = m_engine->GetLineHeight(m_tableFont);
    const int top = m_engine->GetY(kPageUnits);
    const bool pageAfter = m_engine->GetMargin(kMarginBottom, kPageUnits) < top + 2 * line + layout.m_graphHeight;
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    char title[300];
    // A long file name is cut to the buffer, which may cost the title its wavelength.
    std::snprintf(title, sizeof title, "%s (%.0f %s)", m_fileName.c_str(), WavelengthNm(trace) * 1.0, ShpString(3404).c_str());
    m_engine->DrawSectionFrame(left, top, right - left - 150, frameHeight, title, 4, 0);
    // Uses the full width between the margins, although the frame is 150 narrower.
    const DrawingWindow window = WindowOf(layout, left, right, top);
    auto plotter = MakePlotter(window, layout);
    AddTraceAndReference(*plotter, trace, reference);
    GraphOverlay overlay;
    if (markers || zoom)
        overlay.m_samples = ApplyView(trace, view.get(), zoom, useSelected, *plotter);
    overlay.m_markers = markers && view;
    // Here the marker box is the plot itself, so the letters A and B stand on its lower edge.
    overlay.m_markerBox = { window.X(layout.m_plotLeft), window.Y(layout.m_plotTop), window.X(layout.m_plotLeft + layout.m_markerWidth),
        window.Y(layout.m_plotTop + layout.m_plotHeight) };
    overlay.m_pointerLength = static_cast<int>(layout.m_plotHeight / 2 * window.m_scaleY);
    overlay.m_eventMarks = [&](HDC hdc, CL_GRAPHIC_DUVE& p) { AddTraceEventMarks(trace, 0, hdc, p, window); };
    DrawGraph(*plotter, layout, window, overlay);
    if (pageAfter)
        m_engine->NewPage();
    else
        m_engine->SetPosition(left, top + layout.m_graphHeight + extra);
}

} // namespace shp
