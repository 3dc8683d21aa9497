// The spectrum analyser's trace: the main file's spectrum with, for a job with a second file, the
// second one in light grey, in the view the instrument showed, with the channel numbers as tick
// marks on the trace and the two markers when asked. The spectrum graph draws it.

#include "print/qvtpr16/CGraphItemMarker.h"
#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/CPrintOsa.h"
#include "print/qvtpr16/CTHzGraph.h"
#include "print/qvtpr16/CTickManager.h"
#include "print/qvtpr16/ReportBlocks.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CPen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qvtp {
namespace {

// The current file's trace with its offsets: levels in hundredths of a dB, the power offset added
// truncated toward zero; its first and last wavelength in nm.
struct Spectrum {
    std::vector<int> m_levels;
    float m_first = 0.0f;
    float m_last = 0.0f;
};

Spectrum ReadSpectrum()
{
    double offP = 0.0;
    double offWL = 0.0;
    if (data_GetOffsetActive() == 0) {
        offP = data_GetOffsetPower();
        offWL = data_GetOffsetWaveLength();
    }
    Spectrum spectrum;
    const int n = data_GetNumberOfSamples();
    const int* samples = data_GetSamplesPTR();
    spectrum.m_first = float(data_GetFirstLambdaValue() + offWL);
    spectrum.m_last = float(data_GetLastLambdaValue() + offWL);
    if (!samples)
        return spectrum;
    const int shift = int(std::trunc(offP * -100.0));
    for (int i = 0; i < n; ++i)
        spectrum.m_levels.push_back(samples[i] - shift);
    return spectrum;
}

// The channels' numbers as tick marks on the main trace, clipped to the plot.
void DrawChannels(CDC& dc, const CL_GRAPHIC& graph, CPen& pen)
{
    CTickManager ticks;
    const int count = data_GetNbOfEvent();
    for (int i = 0; i < count; ++i) {
        data_SetEventIndex(i);
        const int sample = graph.DistanceToSample(0, data_GetEventChanWlength(0));
        ticks.AddTickMark(0, Printf("%d", data_GetEventChanNumberDisplay()), POINT { sample, 0 }, i, 0, 1);
        if (auto* mark = ticks.FindTickMark(i, 0))
            mark->m_pen = &pen;
        if (auto* mark = ticks.GetTickMarkAt(i, 0))
            mark->SetPosition(graph.SampleToPoint(0, sample));
    }
    RECT plot {};
    graph.GetPlotRect(plot);
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(plot.left, plot.top, plot.right + 1, plot.bottom + 1);
    ticks.Draw(dc);
    dc.RestoreDC(saved);
}

// Markers A and B over the plot, their letters centred on their lines at its bottom; one outside
// the view is not drawn.
void DrawMarkers(CDC& dc, const CL_GRAPHIC& graph, CPen& pen)
{
    RECT plot {};
    graph.GetPlotRect(plot);
    CGraphItemMarker markers[2];
    const int samples[2] = { data_GetMarkerA(), data_GetMarkerB() };
    for (int i = 0; i < 2; ++i) {
        CGraphItemMarker& marker = markers[i];
        marker.m_letter = i == 0 ? 'A' : 'B';
        marker.m_align = TA_CENTER | TA_TOP;
        marker.m_area = plot;
        if (!marker.IsInsideBox(marker.GetPosition()))
            marker.SetPosition(POINT { plot.left, plot.top });
        marker.SetPosition(graph.SampleToPoint(0, samples[i]));
        marker.m_pen = &pen;
        marker.Draw(dc);
    }
}

} // namespace

void CPrintOsa::DrawSpectrum(int withMarkers, RECT page)
{
    CDC* dc = m_engine->GetPrinterDC();
    if (!dc)
        return;
    file_SetCurrentIndex(m_mainSlot);
    const Spectrum main = ReadSpectrum();
    Spectrum second;
    if (m_printReference) {
        file_SetCurrentIndex(m_refSlot);
        second = ReadSpectrum();
        file_SetCurrentIndex(m_mainSlot);
    }
    std::vector<int> all = main.m_levels;
    all.insert(all.end(), second.m_levels.begin(), second.m_levels.end());
    const auto range = SampleRange(all.data(), int(all.size()));
    // A trace without samples has no level range: its frame stays empty.
    if (!range || main.m_levels.empty())
        return;
    const int left = m_engine->PageToDeviceX(page.left);
    const int top = m_engine->PageToDeviceY(page.top);
    CTHzGraph graph(left, top, m_engine->PageToDeviceX(page.right) - left, m_engine->PageToDeviceY(page.bottom) - top, 3, 3,
        m_printReference ? 2 : 1);
    if (m_printReference)
        graph.SetCurveStyle(1, 0, 1, RGB(200, 200, 200));
    graph.SetLevelScale(100);
    graph.SetLevelRange(float((range->first - 500) * 0.01), float((range->second + 500) * 0.01), 1);
    graph.SetUnitLabels("nm", "dBm");
    graph.SetGridMode(data_GetGrid() == 0 ? 1 : 0);
    graph.AddCurve(main.m_levels.data(), int(main.m_levels.size()), main.m_first, main.m_last, 0.0f);
    if (!second.m_levels.empty())
        graph.AddCurve(second.m_levels.data(), int(second.m_levels.size()), second.m_first, second.m_last, 0.0f);
    // The offsets are the view's left and bottom edges; an unset zoom shows the whole range.
    const float hZoom = data_GetHorizontalZoom() > 0.0 ? float(data_GetHorizontalZoom()) : 1.0f;
    const float vZoom = data_GetVerticalZoom() > 0.0 ? float(data_GetVerticalZoom()) : 1.0f;
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    graph.GetDistanceLimits(x0, x1);
    graph.GetLevelLimits(y0, y1);
    const float hOffset = float(data_GetHorizontalOffset());
    const float vOffset = float(data_GetVerticalOffset());
    graph.SetView(hOffset, hOffset + (x1 - x0) / hZoom, vOffset, vOffset + (y1 - y0) / vZoom, hZoom, vZoom);
    m_engine->SelectFont(kBodyFontSlot);
    graph.Draw(*dc, 0, 0, 0);
    if (!withMarkers)
        return;
    CPen pen(PS_SOLID, int(dc->GetDeviceCaps(HORZRES) * 0.0015625), RGB(0, 0, 0));
    DrawChannels(*dc, graph, pen);
    DrawMarkers(*dc, graph, pen);
}

} // namespace qvtp
