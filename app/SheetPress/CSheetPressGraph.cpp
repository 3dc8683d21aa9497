#include "app/SheetPress/CSheetPress.h"

#include "app/SheetPress/CL_GRAPHIC_DUVE.h"
#include "app/SheetPress/EventRows.h"
#include "app/SheetPress/ReportCalls.h"
#include "app/SheetPress/SheetPressLanguage.h"

#include "print/qvtpr16/CPrintUser.h"

#include "platform/gdi/GdiApi.h"

#include <algorithm>
#include <cmath>

namespace shp {
namespace {

using namespace qvtp;

constexpr int kLevelScale = 1024;
constexpr COLORREF kReferenceGrey = 0xC0C0C0;

// The trace's samples in level units.
std::vector<int> levelsOf(ITrace* trace)
{
    auto single = ComPtr<ITrace>(trace).as<ISinglePulseTrace>();
    if (!single)
        throw ComError(E_POINTER);
    const auto samples = get(single.get(), &ISinglePulseTrace::get_Samples).toVector<double>().value_or(std::vector<double> {});
    std::vector<int> levels(samples.size());
    std::transform(samples.begin(), samples.end(), levels.begin(),
        [](double dB) { return std::isfinite(dB) ? static_cast<int>(dB * kLevelScale) : 0; });
    return levels;
}

void graphText(HDC hdc, int x, int y, const std::string& text)
{
    TextOutA(hdc, x, y, text.c_str(), static_cast<int>(text.size()));
}

// A marker line with its letter under the plot's top, or a short pointer from the curve.
void drawMarker(HDC hdc, int x, const RECT& area, int length, const char* letter, bool pointer, int y)
{
    if (x < area.left || x > area.right)
        return;
    SIZE size {};
    GetTextExtentPoint32A(hdc, letter, 1, &size);
    if (pointer) {
        const int top = std::clamp(y - length / 2, int(area.top), int(area.bottom));
        const int bottom = std::clamp(y + length / 2, int(area.top), int(area.bottom));
        MoveToEx(hdc, x, top, nullptr);
        LineTo(hdc, x, bottom);
        graphText(hdc, x + 2, top, letter);
        return;
    }
    MoveToEx(hdc, x, area.top, nullptr);
    LineTo(hdc, x, area.bottom - size.cy);
    graphText(hdc, x - size.cx / 2, area.bottom - size.cy, letter);
}

// A tick mark over an event with its number; arrows tell span start (right) and end (left).
void drawTick(HDC hdc, POINT at, const std::string& text, int arrows, int length)
{
    if (at.x == -16000)
        return;
    MoveToEx(hdc, at.x, at.y - length, nullptr);
    LineTo(hdc, at.x, at.y + length);
    const int head = std::max(2, length / 3);
    if (arrows & 1) {
        MoveToEx(hdc, at.x, at.y - length, nullptr);
        LineTo(hdc, at.x + head, at.y - length + head);
    }
    if (arrows & 2) {
        MoveToEx(hdc, at.x, at.y - length, nullptr);
        LineTo(hdc, at.x - head, at.y - length + head);
    }
    SIZE size {};
    GetTextExtentPoint32A(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    graphText(hdc, at.x - size.cx / 2, at.y + length + 1, text);
}

} // namespace

// A display range below the trace's highest sample would cut the curve off at the top of the
// graph: the level axis reaches the highest sample of the curves drawn.
double CSheetPress::HighestLevel() const
{
    int highest = 0;
    for (const auto* curve : { &m_curveA, &m_curveB })
        if (!curve->empty())
            highest = std::max(highest, *std::max_element(curve->begin(), curve->end()));
    return double(highest) / kLevelScale;
}

CSheetPress::GraphLayout CSheetPress::Layout() const
{
    if (m_thermal)
        return { 1280, 2000, 10, 55, 22, 440, 300, 440, 760 };
    return { 4000, 4300, 16, 50, 60, 410, 400, 399, 409 };
}

void CSheetPress::DrawGraph(CL_GRAPHIC_DUVE& plotter, const GraphLayout& layout, ITrace* trace,
    const ReportGraphView* view, int markers, CSerializableSetupAcceptance* acceptance, int pointerDivisor)
{
    CDC* dc = m_engine->GetPrinterDC();
    if (m_engine->IsMeasureOnly() || !dc || !dc->GetSafeHdc())
        return;
    HDC hdc = dc->GetSafeHdc();
    const int saved = SaveDC(hdc);
    const int labelHeight = std::max(1, m_engine->PageToDeviceY(layout.m_bandHeight) * layout.m_labelFactor / 1000);
    HFONT font = CreateFontW(labelHeight, 0, 0, 0, layout.m_baseH, 0, 0, 0, 0, 0, 0, 0, 0, u"Times New Roman");
    HGDIOBJ oldFont = SelectObject(hdc, font);
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    plotter.Draw(hdc, 0, 1, 1);
    const RECT plot = plotter.GetRect();
    auto measurements = MeasurementsOf(trace);
    if (markers && view && view->m_cursorA >= 0.0 && view->m_cursorB >= 0.0) {
        const int length = (plot.bottom - plot.top) / pointerDivisor;
        const auto sample = [&](double metres) { return IndexOfDistance(measurements.get(), metres); };
        const double cursors[] = { view->m_subCursorA, view->m_cursorA, view->m_cursorB, view->m_subCursorB };
        const char* letters[] = { "a", "A", "B", "b" };
        for (int i = 0; i < 4; ++i) {
            const POINT at = plotter.SamplePoint(sample(cursors[i]), 0);
            drawMarker(hdc, at.x, plot, length, letters[i], i == 0 || i == 3, at.y);
        }
    }
    auto table = get(trace, &ITrace::get_EventTable);
    if (table && countOf(table) > 0) {
        EventRowFormatter formatter(SpanLimitsOf(table.get()), acceptance, 0);
        IntersectClipRect(hdc, plot.left, plot.top - labelHeight, plot.right + 1, plot.bottom + 1);
        const int length = std::max(3, (plot.bottom - plot.top) / 30);
        for (long i = 0; i < countOf(table); ++i) {
            auto event = itemOf(table, i).as<IPhysicalEvent>();
            if (!event)
                continue;
            const std::string number = formatter.Number(get(event.get(), &IEvent::get_Position));
            const long status = get(event.get(), &IPhysicalEvent::get_Status);
            const int arrows = ((status & SpanStart) ? 1 : 0) | ((status & SpanEnd) ? 2 : 0);
            drawTick(hdc, plotter.SamplePoint(get(event.get(), &IPhysicalEvent::get_CursorA), 0), number, arrows, length);
        }
    }
    SelectObject(hdc, oldFont);
    DeleteObject(font);
    RestoreDC(hdc, saved);
}

void CSheetPress::PrintTrace(ISinglePulseTrace* trace, GraphView view, IFiber* reference, int markers, int zoom,
    CSerializableSetupAcceptance* acceptance, int useSelected)
{
    if (!trace)
        throw ComError(E_POINTER);
    m_curveB.clear();
    DecideThermal();
    GraphLayout layout = Layout();
    AdjustGraphSize(layout.m_labelFactor, layout.m_graphHeight);
    if (m_thermal)
        EnsureLines(30);
    else
        EnsureHeight(layout.m_graphHeight);
    const int line = m_engine->GetLineHeight(m_tableFont);
    const int sectionTop = m_engine->GetY(kPageUnits);
    const bool pageAfter = m_engine->GetMargin(kMarginBottom, kPageUnits) < sectionTop + 2 * line + layout.m_graphHeight;
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    m_engine->DrawSectionFrame(left, sectionTop, right - left, layout.m_graphHeight, ShpString(3320).c_str(), kTitleFont, 0);
    AdjustPlotRect(layout.m_plotHeight, layout.m_plotTop);
    // The 500 × 500 drawing window over the text band, in device units.
    const double scaleX = (m_engine->PageToDeviceX(right) - m_engine->PageToDeviceX(left)) / 500.0;
    const double scaleY = m_engine->PageToDeviceY(layout.m_bandHeight) / 500.0;
    const int originX = m_engine->PageToDeviceX(left);
    const int originY = m_engine->PageToDeviceY(sectionTop);
    CL_GRAPHIC_DUVE plotter(originX + int(layout.m_plotLeft * scaleX), originY + int(layout.m_plotTop * scaleY),
        int(layout.m_plotWidth * scaleX), int(layout.m_plotHeight * scaleY), 3, 3, 11, 1);
    if (CDC* dc = m_engine->GetPrinterDC(); dc && dc->GetSafeHdc())
        plotter.SetDesignUnits(dc->GetDeviceCaps(HORZRES) / 640, dc->GetDeviceCaps(VERTRES) / 480);
    plotter.SetDifferenceDisplay(0);
    plotter.SetLevelScale(kLevelScale);
    double range = get(trace, &ITrace::get_DisplayRange);
    ComPtr<ITrace> referenceTrace;
    if (reference) {
        auto traces = get(reference, &IFiber::get_Traces);
        if (traces)
            call(traces.get(), &ITraceCollection::FindNearestTrace, trace, referenceTrace.put());
        if (referenceTrace)
            range = std::max(range, get(referenceTrace.get(), &ITrace::get_DisplayRange));
    }
    if (m_unitText == "km")
        plotter.SetUnitLabels("km", "m");
    else if (m_unitText == "mi")
        plotter.SetUnitLabels("mi", "mi");
    else
        plotter.SetUnitLabels("kf", "f");
    plotter.SetGrid(1);
    const auto displayDistance = [&](double metres) {
        const double base = m_unit.FromMeters(metres);
        return m_unitText == "mi" ? base : base * 0.001;
    };
    const auto addCurve = [&](ITrace* curveTrace, std::vector<int>& buffer, COLORREF colour) {
        buffer = levelsOf(curveTrace);
        auto measurements = MeasurementsOf(curveTrace);
        const LONG count = static_cast<LONG>(buffer.size());
        const double first = DistanceOfIndex(measurements.get(), 0);
        const double last = DistanceOfIndex(measurements.get(), count > 0 ? count - 1 : 0);
        if (plotter.AddCurve(buffer.data(), count, displayDistance(first), displayDistance(last)))
            plotter.SetCurveStyle(plotter.GetCurveCount() - 1, 0, 1, colour);
    };
    addCurve(trace, m_curveA, 0x000000);
    if (referenceTrace)
        addCurve(referenceTrace.get(), m_curveB, kReferenceGrey);
    plotter.SetLevelRange(0.0, std::max(range, HighestLevel()), true);
    const double kmToDisplay = m_unit.FromMeters(1.0) * (m_unitText == "mi" ? 1000.0 : 1.0);
    if (view)
        plotter.SetDistanceRange(0, view->m_xWindowMin < 0.0 ? view->m_xWindowMin * kmToDisplay : 0.0,
            view->m_traceLengthKm > 0.0 ? view->m_traceLengthKm * kmToDisplay : 0.0);
    else if (m_graphMin != -1.0 && m_graphMax != -1.0)
        plotter.SetDistanceRange(0, m_graphMin, m_graphMax);
    if ((markers || zoom) && view && zoom && !useSelected)
        plotter.SetView(kmToDisplay * view->m_xWindowMin, kmToDisplay * view->m_xWindowMax, view->m_yWindowMin,
            view->m_yWindowMax, view->m_horizontalZoom, view->m_verticalZoom);
    DrawGraph(plotter, layout, trace, view.get(), markers, acceptance, m_quarterPointer ? 4 : 2);
    if (pageAfter)
        m_engine->NewPage();
    else
        m_engine->SetPosition(left, sectionTop + 2 * line + layout.m_graphHeight);
}

void CSheetPress::PrintBidirTrace(
    IBidirectionalTrace* pair, CSerializableSetupAcceptance* acceptance, GraphView view, int zoom, int)
{
    if (!pair)
        throw ComError(E_POINTER);
    auto ab = get(pair, &IBidirectionalTrace::get_TraceAB);
    auto ba = get(pair, &IBidirectionalTrace::get_TraceBA);
    m_curveB.clear();
    DecideThermal();
    GraphLayout layout = Layout();
    AdjustGraphSize(layout.m_labelFactor, layout.m_graphHeight);
    if (m_thermal)
        EnsureLines(30);
    else
        EnsureHeight(layout.m_graphHeight);
    const int line = m_engine->GetLineHeight(m_tableFont);
    const int sectionTop = m_engine->GetY(kPageUnits);
    const bool pageAfter = m_engine->GetMargin(kMarginBottom, kPageUnits) < sectionTop + 2 * line + layout.m_graphHeight;
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    m_engine->DrawSectionFrame(left, sectionTop, right - left, layout.m_graphHeight, ShpString(3320).c_str(), kTitleFont, 0);
    AdjustPlotRect(layout.m_plotHeight, layout.m_plotTop);
    const double scaleX = (m_engine->PageToDeviceX(right) - m_engine->PageToDeviceX(left)) / 500.0;
    const double scaleY = m_engine->PageToDeviceY(layout.m_bandHeight) / 500.0;
    CL_GRAPHIC_DUVE plotter(m_engine->PageToDeviceX(left) + int(layout.m_plotLeft * scaleX),
        m_engine->PageToDeviceY(sectionTop) + int(layout.m_plotTop * scaleY), int(layout.m_plotWidth * scaleX),
        int(layout.m_plotHeight * scaleY), 3, 3, 11, 1);
    plotter.SetLevelScale(kLevelScale);
    plotter.SetUnitLabels(m_unitText == "km" ? "km" : m_unitText == "mi" ? "mi" : "kf", m_unitText == "km" ? "m" : m_unitText == "mi" ? "mi" : "f");
    plotter.SetGrid(1);
    const auto displayDistance = [&](double metres) {
        const double base = m_unit.FromMeters(metres);
        return m_unitText == "mi" ? base : base * 0.001;
    };
    m_curveA = levelsOf(ab.get());
    auto measuresAB = MeasurementsOf(ab.get());
    const LONG countAB = static_cast<LONG>(m_curveA.size());
    plotter.AddCurve(m_curveA.data(), countAB, displayDistance(DistanceOfIndex(measuresAB.get(), 0)),
        displayDistance(DistanceOfIndex(measuresAB.get(), countAB > 0 ? countAB - 1 : 0)));
    plotter.SetCurveStyle(0, 0, 1, 0x000000);
    if (ba) {
        // The B→A trace reversed, its span end laid on the A→B span start.
        m_curveB = levelsOf(ba.get());
        std::reverse(m_curveB.begin(), m_curveB.end());
        auto measuresBA = MeasurementsOf(ba.get());
        const LONG countBA = static_cast<LONG>(m_curveB.size());
        const SpanLimits limitsBA = SpanLimitsOf(get(ba.get(), &ITrace::get_EventTable).get());
        const SpanLimits limitsAB = SpanLimitsOf(get(ab.get(), &ITrace::get_EventTable).get());
        const LONG endIndex = std::isfinite(limitsBA.m_end) ? IndexOfDistance(measuresBA.get(), limitsBA.m_end) : 0;
        const double offset = DistanceOfIndex(measuresBA.get(), std::max<LONG>(0, countBA - 1 - endIndex)) - limitsAB.m_start;
        plotter.AddCurve(m_curveB.data(), countBA, displayDistance(DistanceOfIndex(measuresBA.get(), 0) - offset),
            displayDistance(DistanceOfIndex(measuresBA.get(), countBA > 0 ? countBA - 1 : 0) - offset));
        plotter.SetCurveStyle(1, 0, 1, kReferenceGrey);
    }
    plotter.SetLevelRange(0.0, std::max(get(ab.get(), &ITrace::get_DisplayRange), HighestLevel()), true);
    if (m_graphMin != -1.0 && m_graphMax != -1.0)
        plotter.SetDistanceRange(0, m_graphMin, m_graphMax);
    const double kmToDisplay = m_unit.FromMeters(1.0) * (m_unitText == "mi" ? 1000.0 : 1.0);
    if (zoom && view && !m_engine->IsMeasureOnly())
        plotter.SetView(kmToDisplay * view->m_xWindowMin, kmToDisplay * view->m_xWindowMax, view->m_yWindowMin,
            view->m_yWindowMax, view->m_horizontalZoom, view->m_verticalZoom);
    DrawGraph(plotter, layout, ab.get(), nullptr, 0, acceptance, 2);
    if (pageAfter)
        m_engine->NewPage();
    else
        m_engine->SetPosition(left, sectionTop + 2 * line + layout.m_graphHeight);
}

} // namespace shp
