// The DUVE trace block: the graph renderer mapped onto the page, the file's markers and the
// numbered tick marks of the printed events.
#include "print/qvtpr16/CSheetPress.h"

#include "print/qvtpr16/CFormatTextEvent.h"
#include "print/qvtpr16/CGraphItemMarker.h"
#include "print/qvtpr16/CGraphItemPointer.h"
#include "print/qvtpr16/CGraphItemTickMark.h"
#include "print/qvtpr16/CL_GRAPHIC.h"
#include "print/qvtpr16/CLinearMarker.h"
#include "print/qvtpr16/CLinearTable.h"
#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/QvtPrintLanguage.h"
#include "print/qvtpr16/ReportBlocks.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRgn.h"
#include "platform/gdi/GdiApi.h"
#include "platform/physics/PairWindow.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace qvtp {
namespace {

// Tested as bit masks against an event's status, which may carry other bits as well. This one and
// the next pick the events the traces are aligned on and the shape of their tick marks.
constexpr unsigned short kMarkSpanStart = 0x0800;
constexpr unsigned short kMarkSpanEnd = 0x1000;
constexpr int kGraphTitleFont = 4;
constexpr COLORREF kReferenceGrey = RGB(192, 192, 192);
// The logical square the graph is laid out in.
constexpr int kGraphUnits = 500;

// Strips spaces only, so tabs and line ends stay. "  7 " gives "7", and a text of nothing but
// spaces gives an empty string.
std::string blankTrimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The samples of the current acquisition, widened for the renderer; reversed for the far end's
// trace of a bidirectional file.
std::vector<int> widenedSamples(bool reversed)
{
    // Reads whichever file and acquisition are selected at the call, so the caller must switch
    // both first. Reversed, sample 0 of a 5-sample trace lands at index 4 and sample 4 at index 0.
    std::vector<int> samples(data_GetNbOfSample());
    for (unsigned i = 0; i < samples.size(); ++i)
        samples[reversed ? samples.size() - 1 - i : i] = data_GetSample(i);
    return samples;
}

// The index of the first event of the current acquisition with a status bit; -1 without one.
int eventWithStatus(unsigned short bit)
{
    // A hit leaves the event index on the event found, and callers rely on that by reading
    // data_GetEventPosition() straight afterwards. Nothing here puts the index back to 0.
    const int count = data_GetNbOfEvent();
    for (int i = 0; i < count; ++i) {
        data_SetEventIndex(i);
        if (data_GetEventStatus() & bit)
            return i;
    }
    return -1;
}

} // namespace

const CSheetPress::GraphLayout& CSheetPress::GraphLayoutFor(bool thermal)
{
    // Values follow the field order of GraphLayout. The normal plot covers 50 to 460 across and 60
    // to 460 down in the 500-unit square; the thermal one covers 55 to 495 and 22 to 322.
    static constexpr GraphLayout kNormal { 16, 4000, 4300, 409, 399, 409, 50, 60, 410, 400 };
    static constexpr GraphLayout kThermal { 10, 1280, 2000, 760, 440, 760, 55, 22, 440, 300 };
    return thermal ? kThermal : kNormal;
}

// The height argument is ignored here: the normal page style tests a fixed 3520 page units.
// PrintGraph compares the block's real height with the bottom margin afterwards.
void CSheetPress::EnsureSpaceForGraph(int)
{
    if (!m_engine->IsThermal() && m_engine->GetSpaceLeft() < 3520)
        m_engine->NewPage();
}

float CSheetPress::DisplayDistance(double metres) const { return float(ToDisplay(metres)); }

// Metres of the last span-start event of the current acquisition; 0 without one.
double CSheetPress::GraphOrigin()
{
    // The loop runs on after a match, so with several span starts the last one sets the origin,
    // whereas eventWithStatus stops at the first. The event index goes back to 0 before returning.
    const int count = data_GetNbOfEvent();
    double origin = 0.0;
    for (int i = 0; i < count; ++i) {
        data_SetEventIndex(i);
        if (data_GetEventStatus() & kMarkSpanStart)
            origin = SampleToDistanceOrZero(long(data_GetEventPosition()), data_GetDeltaT(), data_GetIOR(),
                data_GetHelixFactor(), data_GetAcquisitionOffset());
    }
    data_SetEventIndex(0);
    return origin;
}

void CSheetPress::PrintGraph(int zoomAndMarkers)
{
    Prologue(0, 0);
    const bool thermal = m_engine->IsThermal();
    // Taken by value because the page style hooks below edit it; the tables behind GraphLayoutFor
    // are shared constants.
    GraphLayout layout = GraphLayoutFor(thermal);
    if (!thermal)
        AdjustGraphSize(layout.m_labelFont, layout.m_block);
    if (thermal)
        EnsureSpaceForLines(30);
    else
        EnsureSpaceForGraph(layout.m_block);
    // The block plus two text lines of spacing; the next section starts this far below y0.
    const int height = 2 * m_engine->GetLineHeight(m_fontSlot) + layout.m_block;
    // A block that runs past the bottom margin starts a page of its own instead of leaving the
    // next sections to print over it; only a block taller than an empty page still overflows.
    if (m_engine->GetMargin(kMarginBottom, kPageUnits) < m_engine->GetY(kPageUnits) + height)
        m_engine->NewPage();
    // Read only after both possible page breaks, since each of them moves the print position.
    const int y0 = m_engine->GetY(kPageUnits);
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    // Tested again on the page finally used, so it is true only when the block does not fit there
    // even after the break above. The position is then left where it is instead of being set below
    // the bottom margin.
    const bool overflow = m_engine->GetMargin(kMarginBottom, kPageUnits) < y0 + height;
    m_engine->DrawSectionFrame(left, y0, right - left, layout.m_block, QvtpString(320), kGraphTitleFont, 0);
    // The marker boxes keep the plot's corner and box width as they were before the hooks.
    GraphBox box { layout.m_plotLeft, layout.m_plotTop, layout.m_markerBox, 0, layout.m_markerBase / 2 };
    // Thermal layouts skip the hooks. The compressed style halves both values here, so plot height
    // 400 becomes 200 and plot top 60 becomes 30.
    if (!thermal)
        AdjustGraphBox(layout.m_plotHeight, layout.m_plotTop);
    if (!thermal)
        AdjustGraphBox(layout.m_markerBox, layout.m_markerBase);
    // Computed after the hook, unlike the rest of the box, so it follows the halved base: 0.82 *
    // 409 gives 335 on a normal page, and 0.82 * 204 gives 167 on a compressed one.
    box.m_height = int(0.82 * layout.m_markerBase);
    DrawGraphBlock(zoomAndMarkers, y0, layout, box, 1, -1);
    if (!overflow)
        m_engine->SetPosition(left, y0 + height);
}

void CSheetPress::DrawGraphBlock(int zoomAndMarkers, int y0, const GraphLayout& layout, const GraphBox& box, int twoDecimals, int fontShift)
{
    // A reference printout takes precedence: with it on, the file is never handled as
    // bidirectional, even if its type says so. The second curve is then the reference trace,
    // otherwise the far end's trace.
    const bool reference = m_printReference != 0;
    const bool bidirectional = !reference && data_GetFileType() == dockeeper::TypeBidirectional;
    const bool twoCurves = reference ? m_hasMainFile != 0 : m_secondAcquisition != 0;
    CL_GRAPHIC graph(layout.m_plotLeft, layout.m_plotTop, layout.m_plotWidth, layout.m_plotHeight, 3, 3, twoCurves ? 2 : 1, 1);
    if (reference)
        graph.SetCurveStyle(m_hasMainFile ? 1 : 0, 0, 1, kReferenceGrey);
    // The far end's trace in grey under the A->B trace in black, as the pair's report draws them.
    else if (bidirectional && twoCurves)
        graph.SetCurveStyle(1, 0, 1, kReferenceGrey);
    BeginGraphFont(graph);
    // Saved after BeginGraphFont, so it holds the shift the page style chose. At the end this
    // value is restored first and EndGraphFont then puts back the renderer's own, which makes that
    // order matter.
    const int savedShift = graph.GetFontShift();
    if (fontShift >= 0)
        graph.SetFontShift(fontShift);
    graph.SetDifferenceMode(m_settings.m_differenceDisplay);
    graph.SetLevelScale(1024);

    // The larger display range of the two traces is used, so neither is cut off by the other's
    // scale. The file or acquisition index is switched only for the reading and set back at once,
    // as the code below expects the main trace to be selected.
    float range = data_GetDisplayRange();
    if (reference) {
        file_SetCurrentIndex(m_refSlot);
        range = std::max(range, data_GetDisplayRange());
        file_SetCurrentIndex(m_mainSlot);
    } else if (bidirectional && data_GetNbOfAcq() > 1) {
        data_SetAcqIndex(1);
        range = std::max(range, data_GetDisplayRange());
        data_SetAcqIndex(0);
    }
    // A difference is centred on zero: a range of 40 gives -20 to 20, where a plain trace gets 0
    // to 40.
    if (m_settings.m_differenceDisplay)
        graph.SetLevelRange(-range / 2, range / 2, 1);
    else
        graph.SetLevelRange(0.0f, range, 1);
    // Any unit text other than "km" or "mi" falls through to the kilofeet labels.
    const std::string unit = UnitLabel();
    if (unit == "km")
        graph.SetUnitLabels("km", "m");
    else if (unit == "mi")
        graph.SetUnitLabels("mi", "mi");
    else
        graph.SetUnitLabels("kf", "f");
    // This file manager keeps no grid switch of the trace view: the grid is on.
    graph.SetGridMode(1);

    // Kept until the graph is drawn: it reads them in place.
    std::vector<int> mainSamples;
    std::vector<int> otherSamples;
    // The distances come from the sampling data of the acquisition selected at the call, so the
    // file and acquisition must be switched before it and restored only after it. An empty trace
    // gets equal start and end distances, as n - 1 is held at 0.
    auto addCurve = [&](const std::vector<int>& samples, double shift, double origin) {
        const long n = long(samples.size());
        auto distance = [&](long sample) {
            return SampleToDistance(sample, data_GetDeltaT(), data_GetIOR(), data_GetHelixFactor(), data_GetAcquisitionOffset());
        };
        const double start = distance(0) - shift - origin;
        const double end = distance(std::max(0L, n - 1)) - shift - origin;
        graph.AddCurve(samples.data(), int(n), DisplayDistance(start), DisplayDistance(end), 0.0f);
    };
    if (m_hasMainFile) {
        // A single trace is drawn relative to its span start: with the start at 1000 m, sample 0
        // at 0 m is plotted at -1000 m. Bidirectional curves keep origin 0 and are lined up by a
        // shift instead.
        double origin = 0.0;
        if (bidirectional) {
            data_SetAcqIndex(0);
            const int alignA = eventWithStatus(kMarkSpanStart);
            m_alignDistanceA = alignA < 0 ? 0.0f : float(CurrentSampleToDistance(data_GetEventPosition()));
        } else {
            origin = GraphOrigin();
        }
        mainSamples = widenedSamples(false);
        addCurve(mainSamples, 0.0, origin);
        // The reference trace is placed with its own sampling data but the main trace's origin, so
        // both curves share one zero point.
        if (reference) {
            file_SetCurrentIndex(m_refSlot);
            otherSamples = widenedSamples(false);
            addCurve(otherSamples, 0.0, origin);
            file_SetCurrentIndex(m_mainSlot);
        } else if (bidirectional && m_secondAcquisition && data_GetNbOfAcq() > 1) {
            data_SetAcqIndex(1);
            otherSamples = widenedSamples(true);
            const long n = long(otherSamples.size());
            // In the far end's own trace the near end of the link is the span end. After reversal
            // its sample p sits at n - p - 1, so with 1000 samples an event at 900 is found at 99.
            // Without such an event p is 0, which gives the last sample.
            const int alignB = eventWithStatus(kMarkSpanEnd);
            const long p = alignB < 0 ? 0L : long(data_GetEventPosition());
            m_alignDistanceB = float(CurrentSampleToDistance(unsigned(std::max(0L, n - p - 1))));
            // Subtracting this shift puts the far end's alignment event on the near end's: with A
            // at 500 m and B at 520 m, curve B moves 20 m to the left.
            m_alignShift = m_alignDistanceB - m_alignDistanceA;
            addCurve(otherSamples, m_alignShift, 0.0);
            // ShowPairWindow and the event marks read the near end's events, so acquisition 0 must
            // be current again before they run.
            data_SetEventIndex(0);
            data_SetAcqIndex(0);
            ShowPairWindow(graph);
        }
    }

    CDC& dc = *m_engine->GetPrinterDC();
    // A style that places logical pages on its sheet keeps the page's origin in the viewport.
    POINT pageOrigin {};
    ::GetViewportOrgEx(dc.GetSafeHdc(), &pageOrigin);
    // The mapping mode, extents, origins and clipping set below would distort every later section
    // if they stayed on the printer DC; the matching RestoreDC undoes them together.
    const int saved = dc.SaveDC();
    const int viewportWidth = m_engine->GetMargin(kMarginRight, kDeviceUnits) - m_engine->GetMargin(kMarginLeft, kDeviceUnits);
    const int viewportHeight = m_engine->PageToDeviceY(layout.m_mapped);
    // Must come before the extents, which GDI ignores in its fixed mapping modes. From here on,
    // 500 by 500 logical units cover the width between the margins and the layout's mapped height.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(kGraphUnits, kGraphUnits);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportExt(viewportWidth, viewportHeight);
    // The viewport origin is in device units and replaces the one in force, so the page's own
    // origin has to be added back or the graph would land on the sheet's first logical page.
    dc.SetViewportOrg(m_engine->GetMargin(kMarginLeft, kDeviceUnits) + pageOrigin.x, m_engine->PageToDeviceY(y0) + pageOrigin.y);
    const bool measureOnly = m_engine->IsMeasureOnly() != 0;
    CFont labelFont;
    // The cast truncates 500 * 0.0025 = 1.25 to 1 before the multiplication, so the font height
    // equals m_labelFont: 16 logical units on a normal page, not 20.
    labelFont.CreateFont(int(kGraphUnits * 0.0025) * layout.m_labelFont, 0, 0, 0, layout.m_weight, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
        0, 0, "Times New Roman");
    CFont* previousFont = dc.SelectObject(&labelFont);
    dc.SelectStockObject(BLACK_PEN);
    // A measuring pass does all the set-up but puts nothing on the page; PrintGraph still advances
    // the position, so the page breaks come out the same.
    if (!measureOnly) {
        // This file manager keeps no zoom window of the trace view: the whole trace shows.
        const bool zoomed = zoomAndMarkers && m_hasMainFile && !m_secondAcquisition && !m_settings.m_differenceDisplay;
        graph.Draw(dc, 0, 1, twoDecimals);
        if (zoomed)
            DrawMarkers(dc, graph, box);
        // A nested save, so that only the event marks are clipped to the plot. The extra unit in
        // the rectangle is needed because a clip rectangle excludes its right and bottom edges.
        const int clip = dc.SaveDC();
        dc.IntersectClipRect(layout.m_plotLeft, layout.m_plotTop, layout.m_plotLeft + layout.m_plotWidth + 1,
            layout.m_plotTop + layout.m_plotHeight + 1);
        if (m_hasMainFile && !m_settings.m_differenceDisplay) {
            if (bidirectional && m_secondAcquisition)
                DrawBidirEventMarks(dc, graph);
            else
                DrawEventMarks(dc, graph);
        }
        dc.RestoreDC(clip);
    }
    // labelFont is destroyed when this method returns, so it must be out of the DC by then.
    dc.SelectObject(previousFont);
    dc.RestoreDC(saved);
    if (fontShift >= 0)
        graph.SetFontShift(savedShift);
    EndGraphFont(graph);
}

// The pair over its link, as the program shows it: the two curves reach a link's length beyond
// each end of it.
void CSheetPress::ShowPairWindow(CL_GRAPHIC& graph)
{
    // Expects acquisition 0 to be current and m_alignDistanceA to be set already. Without a span
    // end the view stays as the renderer has it.
    if (eventWithStatus(kMarkSpanEnd) < 0)
        return;
    const double spanEnd = CurrentSampleToDistance(data_GetEventPosition());
    data_SetEventIndex(0);
    // Written as a negation so that a span end at or before the start, or one that is not a
    // number, also leaves the view alone.
    if (!(spanEnd > m_alignDistanceA))
        return;
    const auto window = physics::PairWindow(m_alignDistanceA, spanEnd);
    float low = 0.0f;
    float high = 0.0f;
    // Only the distance axis is narrowed; the level limits are read back and passed on unchanged.
    graph.GetLevelView(low, high);
    graph.SetView(DisplayDistance(window.start), DisplayDistance(window.end), low, high, 1.0f, 1.0f);
}

// The file's two markers stand for the middle pair of the four the report knows: the letters A
// and B. The outer two, drawn as pointers, are not kept by this file manager.
void CSheetPress::DrawMarkers(CDC& dc, const CL_GRAPHIC& graph, const GraphBox& box)
{
    // Sample indexes on curve 0, with -1 for a marker that is not set. If either A or B is
    // missing, neither is drawn.
    const int markers[4] = { -1, data_GetMarkerA(), data_GetMarkerB(), -1 };
    if (markers[1] < 0 || markers[2] < 0)
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    const RECT area { box.m_left, box.m_top, box.m_left + box.m_width, box.m_top + box.m_height };
    // A marker whose point on the curve falls outside the box is moved to the box's top left
    // corner rather than dropped. The area must be set before the test, as it is what IsInsideBox
    // needs to know.
    auto place = [&](CGraphItemMarker& item, int sample) {
        item.m_area = area;
        item.m_pen = &pen;
        item.SetPosition(graph.SampleToPoint(0, sample));
        if (!item.IsInsideBox(item.GetPosition()))
            item.SetPosition({ area.left, area.top });
    };
    CGraphItemMarker first;
    CGraphItemMarker second;
    first.m_letter = 'A';
    second.m_letter = 'B';
    for (auto* marker : { &first, &second })
        marker->m_align = TA_CENTER | TA_TOP;
    place(first, markers[1]);
    place(second, markers[2]);
    const bool thermal = m_engine->IsThermal();
    for (auto* marker : { &first, &second }) {
        if (thermal)
            marker->DrawThermal(dc);
        else
            marker->Draw(dc);
    }
    if (m_settings.m_mode.m_mode != 1)
        return;
    CGraphItemPointer pointers[2];
    // i * 3 turns 0 and 1 into slots 0 and 3, the outer markers; a negative slot draws nothing.
    for (int i = 0; i < 2; ++i) {
        if (markers[i * 3] < 0)
            continue;
        pointers[i].m_length = box.m_pointerLength;
        place(pointers[i], markers[i * 3]);
        pointers[i].Draw(dc);
    }
}

void CSheetPress::SetUpMarkFormatter(CFormatTextEvent& formatter) const
{
    // Uses the same options and thresholds as the event table, so an event's mark carries the
    // number of its row. Sections are turned off because only events are marked.
    SetUpFormatter(formatter, kSingleTraceRows);
    formatter.m_showSections = 0;
}

void CSheetPress::DrawEventMarks(CDC& dc, const CL_GRAPHIC& graph)
{
    CFormatTextEvent formatter(m_unitName);
    SetUpMarkFormatter(formatter);
    formatter.SetTrace(1.0f, 0.0f, data_GetAcquisitionOffset(), 0.0f, 1);
    std::vector<CGraphItemTickMark> marks;
    const int events = data_GetNbOfEvent();
    for (int i = 0; i < events; ++i) {
        data_SetEventIndex(i);
        const unsigned short status = data_GetEventStatus();
        const unsigned position = data_GetEventPosition();
        // The position goes in twice: narrowed to 16 bits, where 70000 would become 4464, and in
        // full as the long near the end.
        formatter.SetEvent(data_GetEventType(), status, static_cast<unsigned short>(position),
            static_cast<unsigned short>(data_GetEventLength()), data_GetEventLoss(), data_GetEventReflectance(), 1000.0f,
            data_GetEventCurveLevel(), long(position), {});
        formatter.SetSubEvents(FillSubEvents());
        std::string number;
        // An event the formatter gives no number to gets no tick mark.
        if (!formatter.FormatNumber(number))
            continue;
        CGraphItemTickMark& mark = marks.emplace_back();
        // The span start is tested first, so an event with both bits set is drawn as a start.
        mark.m_shape = (status & kMarkSpanStart) ? 1 : (status & kMarkSpanEnd) ? 2 : 0;
        mark.SetPosition(graph.SampleToPoint(0, int(position)));
        mark.SetLabel(blankTrimmed(number));
    }
    data_SetEventIndex(0);
    for (auto& mark : marks)
        mark.Draw(dc);
}

void CSheetPress::DrawBidirEventMarks(CDC& dc, const CL_GRAPHIC& graph)
{
    // The aligned faults' positions count from the A->B trace's span start.
    const int spanStart = eventWithStatus(kMarkSpanStart);
    // eventWithStatus has left the index on the span start, so this is its sample. A fault at
    // position 300 with the span starting at 120 is drawn at sample 420.
    const int offset = spanStart < 0 ? 0 : int(data_GetEventPosition());
    CFormatTextEvent formatter(m_unitName);
    SetUpFormatter(formatter, kBidirRows);
    formatter.m_showSections = 1;
    std::vector<CGraphItemTickMark> marks;
    const int faults = data_GetAlignBidirNbOfFault();
    for (int i = 0; i < faults; ++i) {
        std::string number;
        if (!LoadBidirFault(formatter, i, number))
            continue;
        CGraphItemTickMark& mark = marks.emplace_back();
        // Shapes go by place in the fault list, not by status bits: first is start, last is end,
        // and a lone fault counts as a start. A skipped first or last fault does not pass its
        // shape on to a neighbour.
        mark.m_shape = i == 0 ? 1 : i == faults - 1 ? 2 : 0;
        const int p = int(data_GetEventBidirAvgPos()) + offset;
        const POINT a = graph.SampleToPoint(0, p);
        // The two curves may differ in sampling and are shifted against each other, so the same
        // index is not the same place. The sample is turned into a distance on curve 0 and back
        // into a sample on curve 1.
        const POINT b = graph.SampleToPoint(1, graph.DistanceToSample(1, graph.SampleIndexToDistance(0, p)));
        // Signed: logical y grows downwards, so the length is negative where the far end's curve
        // lies above the near end's.
        mark.SetLength(b.y - a.y);
        mark.SetPosition(a);
        mark.SetLabel(blankTrimmed(number));
    }
    data_SetEventBidirIndex(0);
    data_SetEventIndex(0);
    for (auto& mark : marks)
        mark.Draw(dc);
}

void CSheetPress::PrintUniformityGraph()
{
    if (!m_linearityTable)
        return;
    const unsigned short model = static_cast<unsigned short>(data_GetModuleNumber() & 0xFF);
    // Done before any conversion or unit label is asked for, since both go through m_units.
    m_units.SetInstrument(model, data_GetModuleName());
    if (m_engine->GetSpaceLeft() < 3000)
        m_engine->NewPage();
    const int left = m_engine->GetMargin(kMarginLeft, kPageUnits);
    const int right = m_engine->GetMargin(kMarginRight, kPageUnits);
    const int y0 = m_engine->GetY(kPageUnits);
    const int plotLeft = left + 900;
    const int plotRight = right - 700;
    const int plotTop = y0 + 500;
    const int lines = 2 * m_engine->GetLineHeight(kBodyFontSlot);
    // Decided before drawing but acted on at the end: the frame is still drawn here, and a new
    // page is then started instead of placing the next section below the margin.
    const bool noRoom = m_engine->GetMargin(kMarginBottom, kPageUnits) < y0 + lines + 3000;
    m_engine->DrawSectionFrame(left, y0, right - left, 3000, "Uniformity Graph", kGraphTitleFont, 0);
    const auto list = m_linearityTable->FilterSections(7);
    const int n = list->SectionCount();
    if (n > 1) {
        // The plot is given to the renderer in device units here, not in the 500-unit square of
        // the trace block. It starts 500 below the frame's top and is 2300 high, leaving 200 of
        // the 3000 page units beneath it.
        const int deviceLeft = m_engine->PageToDeviceX(plotLeft);
        const int deviceTop = m_engine->PageToDeviceY(plotTop);
        CL_GRAPHIC graph(deviceLeft, deviceTop, m_engine->PageToDeviceX(plotRight) - deviceLeft,
            m_engine->PageToDeviceY(plotTop + 2300) - deviceTop, 3, 3, 1, 0);
        const bool family = IsYqFamily(model, data_GetModuleName()) != 0;
        // The curve takes whole numbers, so values are scaled to keep two decimals, or three for
        // the family. Half a last digit is added before truncation: 0.196 + 0.005 = 0.201, times
        // 100, is stored as 20, that is 0.20.
        const int scale = family ? 1000 : 100;
        const double rounding = family ? 0.0005 : 0.005;
        const double limitMin = m_units.PerKmToDisplay(data_GetLinearAttMin());
        const double limitMax = m_units.PerKmToDisplay(data_GetLinearAttMax());
        // Starting from the limits keeps both limit lines within the level range even when every
        // section lies well between them.
        double minimum = limitMin;
        double maximum = limitMax;
        std::vector<int> points(std::size_t(n), 0);
        for (int i = 0; i < n; ++i) {
            const double v = m_units.PerKmToDisplay(list->GetSection(i)->GetValue()) + rounding;
            if (v > maximum)
                maximum = v;
            else if (v < minimum)
                minimum = v;
            points[std::size_t(i)] = int(v * scale);
        }
        // With limits of 0.15 and 0.25 and all sections between them, the margin is 0.075 and the
        // axis runs from 0.075 to 0.325, passed on as 7.5 to 32.5 at scale 100.
        const double margin = (maximum - minimum) * 0.75;
        graph.SetLevelRange(float((minimum - margin) * scale), float((maximum + margin) * scale), 1);
        const float startX = float(list->SectionStartDistance(0));
        // The start of the last section, not its end, so the axis stops one section short of the
        // end of the fibre.
        const float endX = float(list->SectionStartDistance(n - 1));
        const std::string unit = UnitLabel();
        graph.SetGridMode(0);
        graph.SetCurveStyle(0, 0, 1, RGB(0, 0, 0));
        graph.SetUnitLabels(unit, "dB/" + unit);
        // Has to be the factor the points and the level range were multiplied by.
        graph.SetLevelScale(scale);
        graph.AddCurve(points.data(), n, startX, endX, 0.0f);
        // The limits: two lines a half-width either side of their centre.
        CLinearMarker limits(2);
        limits.SetGraph(&graph);
        limits.SetColor(RGB(0, 0, 0));
        limits.SetPenStyle(PS_SOLID);
        // Limits of 0.15 and 0.25 give a centre of 0.20 and a half-width of 0.05.
        const float centre = float((limitMax + limitMin) / 2);
        limits.SetHalfWidth(float((limitMax - limitMin) / 2));
        limits.SetStart(startX, centre);
        limits.SetEnd(endX, centre);
        if (!m_engine->IsMeasureOnly()) {
            CDC& dc = *m_engine->GetPrinterDC();
            limits.Draw(dc);
            graph.Draw(dc, 0, 1, 1);
            // Removes any clip region left selected, so the sections after the graph print in
            // full.
            dc.SelectClipRgn(nullptr);
        }
    } else {
        // A line needs two points, so with fewer the message takes the plot's place. The frame and
        // the space below it stay the same either way.
        m_engine->SetPosition(plotLeft, plotTop);
        m_engine->ClearLine();
        m_engine->AppendText("Unable to print graph.  You must have at least 2 sections...");
        m_engine->PrintLine(kGraphTitleFont, kAlignFlow, 0, 0, 1);
    }
    if (noRoom)
        m_engine->NewPage();
    else
        m_engine->SetPosition(left, y0 + lines + 3000);
    m_engine->EndSection();
}

} // namespace qvtp
