/*
 * Shows fibre traces and owns what is drawn with them: the engine with its curves, the markers,
 * the ticks, the drag icon and the zoom preview. CreateGraph comes first, as it makes the engine
 * and the plot rectangle the others are laid out in; AddTrace then turns a record into a sample
 * buffer and a curve. Buffers, level tops and engine curves share one index and have to grow and
 * shrink together. Zoom steps change the engine's view, mark the markers as out of date and can
 * tell the owner window with kViewChanged. The next paint builds the picture off screen and puts
 * markers and drag icon on top.
 */
#include "app/Duve/display/CGraphWnd.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CDragIcon.h"
#include "app/Duve/display/CItemLaunchLevel.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/display/CPreviewZoomDuve.h"
#include "app/Duve/display/CXTickManager.h"
#include "app/Duve/display/GraphLevels.h"
#include "platform/com/ComError.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/AfxRes.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CPaintDC.h"
#include "platform/framework/CWinApp.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/ShellApi.h"
#include "platform/win/WinApi.h"

#include <cmath>
#include <string>

IMPLEMENT_DYNCREATE(CGraphWnd, CWnd)

BEGIN_MESSAGE_MAP(CGraphWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_MOUSEWHEEL()
    ON_MESSAGE(kGraphItemMessage, OnGraphItemMessage)
    ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
END_MESSAGE_MAP()

CGraphWnd::CGraphWnd() = default;

CGraphWnd::~CGraphWnd()
{
    // Items hold the window's handle; they go before the window's state they ask about.
    m_pMarkers.reset();
    m_pTicks.reset();
}

namespace {

LPCTSTR graphWindowClass()
{
    // The class has no background brush because DrawGraph fills the whole client area itself.
    return AfxRegisterWndClass(CS_BYTEALIGNCLIENT | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW),
        nullptr, nullptr);
}

} // namespace

BOOL CGraphWnd::Create(CWnd* parent, const RECT& rect, UINT id)
{
    return CWnd::Create(graphWindowClass(), "Graph", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

BOOL CGraphWnd::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id, CCreateContext* context)
{
    // A window made through this overload, the form used for splitter panes, deletes itself in
    // PostNcDestroy; the other overload leaves the object to its owner. The class and window names
    // passed in are ignored.
    m_bAutoDelete = true;
    return CWnd::Create(graphWindowClass(), "Graph", style & ~WS_BORDER, rect, parent, id, context);
}

void CGraphWnd::PostNcDestroy()
{
    // The object is gone after this, so no member may be used past it.
    if (m_bAutoDelete)
        delete this;
}

int CGraphWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    m_smoothDraw.InitDraw(this);
    return 0;
}

// Starts an empty graph: a new engine without curves, sized from the client area less the margins,
// with the stored scheme, font, unit and display setup handed over again.
int CGraphWnd::CreateGraph(Margins margins, int horizontalDash, int verticalDash, int curveLimit)
{
    margins.left += 10; // the launch-level bar
    // The preview draws from the sample buffers that go now.
    if (m_pPreview)
        m_pPreview->RemoveAllCurves();
    m_sampleBuffers.clear();
    m_levelTops.clear();
    m_traces.clear();
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    const int left = client.left + margins.left;
    const int top = client.top + margins.top;
    m_pEngine = std::make_unique<CL_GRAPHIC_DUVE>(left, top, client.right - margins.right - left,
        client.bottom - margins.bottom - top, horizontalDash, verticalDash, curveLimit, 1);
    m_pEngine->SetDarkScheme(m_bDark);
    // Read back from the engine, so that markers, icon, ticks and preview use the same rectangle
    // as the curves.
    m_pEngine->GetPlotRect(m_rcPlot);
    m_pEngine->SetLevelScale(1024);
    m_pEngine->SetDecimationMode(m_nDisplaySetup);
    m_pEngine->SetLabelFont(m_pLabelFont);
    const int system = m_pUnit ? m_pUnit->GetSystem() : 0;
    std::string unit;
    if (m_pUnit)
        m_pUnit->GetUnitText(unit);
    // Miles serve as both the large and the small unit; a unit other than mi or kft, or no unit at
    // all, is labelled km and m.
    if (unit == "mi" || (!m_pUnit && system == 1))
        m_pEngine->SetUnitLabels("mi", "mi");
    else if (unit == "kft")
        m_pEngine->SetUnitLabels("kft", "ft");
    else
        m_pEngine->SetUnitLabels("km", "m");
    // Stored with the 10 pixels added above, so OnSize keeps room for the launch-level bar.
    m_margins = margins;
    m_nCurveLimit = curveLimit;
    // The old indices mean nothing in the new, empty engine.
    m_nCurrentCurve = -1;
    m_nReferenceCurve = -1;
    if (m_pMarkers)
        layoutMarkers();
    return 1;
}

void CGraphWnd::SetLabelFont(CFont* font)
{
    m_pLabelFont = font;
    if (m_pEngine)
        m_pEngine->SetLabelFont(font);
}

void CGraphWnd::CreateDragIcon(POINT position)
{
    m_pDragIcon = std::make_unique<CDragIcon>(position);
    // Needs the plot rectangle from CreateGraph; setting the bounds also moves the icon inside
    // them.
    m_pDragIcon->SetBounds(m_rcPlot);
    m_pDragIcon->SetDark(m_bDark);
    m_pDragIcon->SetDraggable(m_bDragIconShown);
}

void CGraphWnd::SetDragIconId(int id)
{
    // The id is kept as given, not as its dark counterpart, so SetDarkScheme can pass it in again
    // and get the right icon for either scheme.
    m_nDragIconId = id;
    if (!m_pDragIcon)
        return;
    int shown = id;
    if (m_bDark)
        shown = id == 366 ? 402 : id == 367 ? 404 : id == 368 ? 403 : id;
    m_pDragIcon->SetIconId(shown);
    if (m_hWnd)
        Invalidate(FALSE);
}

void CGraphWnd::ShowDragIcon(BOOL show)
{
    m_bDragIconShown = show;
    // A hidden icon cannot be grabbed.
    if (m_pDragIcon)
        m_pDragIcon->SetDraggable(show);
    if (m_hWnd)
        Invalidate(FALSE);
}

int CGraphWnd::CreateMarkerManager(int mode)
{
    m_pMarkers = std::make_unique<CMarkerManager>(this);
    m_pMarkers->SetWnd(m_hWnd);
    m_pMarkers->SetDarkScheme(m_bDark);
    m_pMarkers->SetMode(mode);
    layoutMarkers();
    if (hasCurves())
        UpdateMarkers(false);
    if (m_hWnd)
        Invalidate(FALSE);
    return 1;
}

void CGraphWnd::CreateTickManager()
{
    m_pTicks = std::make_unique<CXTickManager>();
    m_pTicks->SetWnd(m_hWnd);
    m_pTicks->SetSelectable(TRUE);
    m_pTicks->SetDarkScheme(m_bDark);
}

// Returns the index of the last curve, which is the new one on success; -1 means no engine, no
// usable record or no curve at all.
int CGraphWnd::AddTrace(int style, int width, COLORREF color, CTraceInfo* record, BYTE notify)
{
    if (!m_pEngine || !record || !record->GetTrace())
        return -1;
    try {
        auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
        GraphTrace trace = ReadGraphTrace(*record, measurements.get());
        // A trace without samples adds nothing, and the index of the last curve already there is
        // returned.
        if (trace.levels.empty())
            return m_pEngine->GetCurveCount() - 1;
        double first = trace.firstMetres;
        double last = trace.lastMetres;
        std::string unit = "km";
        if (m_pUnit) {
            first = m_pUnit->FromMeters(first);
            last = m_pUnit->FromMeters(last);
            m_pUnit->GetUnitText(unit);
        }
        // Miles are used as converted; other units are scaled to thousands, so 12500 m becomes
        // 12.5 km.
        if (unit != "mi") {
            first *= 0.001;
            last *= 0.001;
        }
        // The samples move into the member before their address is handed out, because the curves
        // draw from them long after this method ends.
        m_sampleBuffers.push_back(std::move(trace.levels));
        const auto& buffer = m_sampleBuffers.back();
        const double range = LevelRangeTop(buffer, trace.displayRange);
        m_levelTops.push_back(range);
        // The lower bound lies a fifth of the range below zero: a range of 40 gives -8.
        setLevelTop(range, -0.2 * range);
        m_pEngine->AddCurve(buffer.data(), static_cast<int>(buffer.size()), first, last, 0.0);
        // The owner is told only while both axes are at full view.
        if (notify && m_dDistanceZoom == 1.0 && m_dLevelZoom == 1.0)
            notifyOwner(kViewChanged, 0);
        const int curve = m_pEngine->GetCurveCount() - 1;
        m_pEngine->SetCurveStyle(curve, style, width, color);
        if (m_pPreview)
            m_pPreview->AddCurve(buffer.data(), static_cast<int>(buffer.size()), first, last, 0.0, color, style);
    } catch (const ComError& error) {
        // After an error the method goes on to the count check below, which notices that no curve
        // was added.
        if (m_showComError)
            m_showComError(error);
        else
            AfxMessageBox(error.what());
    }
    // Each recorded trace has a curve, so equal counts mean this call added none and the record
    // must not be listed.
    if (m_pEngine->GetCurveCount() == static_cast<int>(m_traces.size()))
        return m_pEngine->GetCurveCount() - 1;
    record->SetIndex(m_pEngine->GetCurveCount() - 1);
    m_traces.push_back(record);
    return m_pEngine->GetCurveCount() - 1;
}

// Drops the last entry of each parallel list along with the engine's and the preview's last curve.
// The current and reference indices are left as they were.
void CGraphWnd::RemoveLastTrace()
{
    if (!hasCurves())
        return;
    m_sampleBuffers.pop_back();
    m_levelTops.pop_back();
    if (!m_traces.empty())
        m_traces.pop_back();
    m_pEngine->RemoveLastCurve();
    if (m_pPreview)
        m_pPreview->RemoveLastCurve();
}

void CGraphWnd::RemoveAllTraces()
{
    if (!m_pEngine)
        return;
    while (m_pEngine->GetCurveCount() > 0)
        m_pEngine->RemoveLastCurve();
    m_sampleBuffers.clear();
    m_levelTops.clear();
    m_traces.clear();
    if (m_pPreview)
        m_pPreview->RemoveAllCurves();
    // Two zero levels are the state in which drawLaunchLevel draws no bar.
    m_dMinimumInjection = 0.0;
    m_dMaximumInjection = 0.0;
    m_nCurrentCurve = -1;
    m_nReferenceCurve = -1;
}

int CGraphWnd::SetCurrentTrace(int curve)
{
    if (!m_pEngine)
        return 0;
    m_pEngine->SetCurrentCurve(curve);
    // The old curve is recoloured before the new one, so selecting the same curve again still ends
    // in the current colour.
    if (m_nCurrentCurve != -1)
        m_pEngine->SetCurveStyle(m_nCurrentCurve, 0, 1, otherCurveColor());
    if (curve != -1) {
        int style = 0;
        int width = 1;
        COLORREF color = 0;
        // The new current curve keeps its style and width; only its colour changes.
        m_pEngine->GetCurveStyle(curve, style, width, color);
        m_pEngine->SetCurveStyle(curve, style, width, currentCurveColor());
    }
    m_nCurrentCurve = curve;
    // Without a current trace the markers fall back to curve 0, so this index is not negative.
    m_nMarkerCurve = curve < 0 ? 0 : curve;
    double minimum = 0.0;
    double maximum = 0.0;
    m_pEngine->GetLevelLimits(minimum, maximum);
    // A current trace that reaches above the limits widens them: with a limit of 35 and a top of
    // 42 the range becomes 0 to 42. The lower bound is passed back unchanged.
    if (currentLevelTop() > maximum)
        setLevelTop(currentLevelTop(), m_pEngine->GetLevelLowerBound());
    return 1;
}

double CGraphWnd::currentLevelTop() const
{
    // With no current trace this is 0, which has no effect on the max in setLevelTop for a
    // positive top.
    const auto curve = static_cast<size_t>(m_nCurrentCurve);
    return m_nCurrentCurve >= 0 && curve < m_levelTops.size() ? m_levelTops[curve] : 0.0;
}

// The top of the level range is the last trace's, but never below the current trace's: the full
// view shows the current trace whatever level the others lie at.
void CGraphWnd::setLevelTop(double top, double lowerBound)
{
    // With a current trace reaching 45 and a new one reaching 38, the range stays at 45.
    const double range = std::max(top, currentLevelTop());
    m_pEngine->SetLevelRange(0.0, range, m_pEngine->GetLevelZoom() == 1.0);
    m_pEngine->SetLevelLowerBound(lowerBound);
    if (m_pPreview)
        m_pPreview->SetLevelRange(0.0, range);
}

int CGraphWnd::SetReferenceTrace(int curve)
{
    if (!m_pEngine)
        return 0;
    m_pEngine->SetReferenceCurve(curve);
    // The former reference goes back to the current colour if it is also the current trace,
    // otherwise to the colour of the others.
    if (m_nReferenceCurve != -1)
        m_pEngine->SetCurveStyle(m_nReferenceCurve, 0, 1,
            m_nReferenceCurve == m_nCurrentCurve ? currentCurveColor() : otherCurveColor());
    if (curve != -1)
        m_pEngine->SetCurveStyle(curve, 0, 1, RGB(255, 0, 0));
    m_nReferenceCurve = curve;
    return 1;
}

int CGraphWnd::ValidateCurrentCurve()
{
    const int count = m_pEngine ? m_pEngine->GetCurveCount() : 0;
    // A marker curve that no longer exists goes back to curve 0; the count returned tells the
    // caller whether there are any curves.
    if (m_nMarkerCurve >= count)
        m_nMarkerCurve = 0;
    return count;
}

void CGraphWnd::SetTitle(const CString& title)
{
    // DrawGraph shows the title only while there are no curves, in place of the plot.
    m_strTitle = title;
    if (m_hWnd)
        Invalidate(FALSE);
}

void CGraphWnd::SetGridVisible(int on)
{
    if (m_pEngine)
        m_pEngine->SetGridVisible(on);
}

void CGraphWnd::SetDarkScheme(BOOL dark)
{
    m_bDark = dark;
    m_crBackground = dark ? RGB(0, 0, 0) : RGB(255, 255, 255);
    if (m_pEngine)
        m_pEngine->SetDarkScheme(dark);
    if (m_pTicks)
        m_pTicks->SetDarkScheme(dark);
    if (m_pPreview)
        m_pPreview->SetDarkScheme(dark);
    if (m_pMarkers)
        m_pMarkers->SetDarkScheme(dark);
    if (m_pDragIcon)
        m_pDragIcon->SetDark(dark);
    // Passes the stored id through again, now that m_bDark has changed, so the icon switches to
    // the new scheme's number.
    SetDragIconId(m_nDragIconId);
}

void CGraphWnd::ApplyTraceSpacing()
{
    if (!m_pEngine)
        return;
    const int count = m_pEngine->GetCurveCount();
    for (int i = 0; i < count; ++i) {
        // The graph shifts curves relative to the current one, the preview from curve 0: with a
        // spacing of 5 and curve 1 current, three curves get -5, 0 and 5 here but 0, 5 and 10 in
        // the preview.
        m_pEngine->SetCurveOffset(i, (i - m_nCurrentCurve) * m_nTraceSpacing);
        if (m_pPreview)
            m_pPreview->GetEngine()->SetCurveOffset(i, i * m_nTraceSpacing);
    }
    if (m_pPreview && count > 0) {
        double minimum = 0.0;
        double maximum = 0.0;
        m_pEngine->GetLevelLimits(minimum, maximum);
        // The preview needs room for its highest shift: three curves at spacing 5 with limits 0 to
        // 40 give 0 to 50.
        m_pPreview->SetLevelRange(minimum, maximum + (count - 1) * m_nTraceSpacing);
    }
    // Leaves 10 below the first curve's offset: with curve 2 current and a spacing of 5 the bound
    // is -20.
    m_pEngine->SetLevelLowerBound(m_pEngine->GetCurveOffset(0) - 10.0);
    if (m_hWnd)
        Invalidate(FALSE);
}

int CGraphWnd::Zoom(int direction, int axis, BOOL notify)
{
    if (!m_pEngine)
        return 0;
    // Doubles or halves one zoom factor between 1 and kMaximumZoom. At a limit it returns false,
    // and Zoom gives up before the engine is touched, so the factors here and the engine's view
    // stay in step.
    auto step = [&](double& zoom) {
        if (direction == 0) {
            if (zoom >= kMaximumZoom) {
                zoom = kMaximumZoom;
                return false;
            }
            zoom *= 2;
            return true;
        }
        if (zoom <= 1.0) {
            zoom = 1.0;
            return false;
        }
        zoom /= 2;
        return true;
    };
    if (axis == -1 && !step(m_dDistanceZoom))
        return 0;
    if (axis == 0 && !step(m_dLevelZoom))
        return 0;
    int column = (m_rcPlot.left + m_rcPlot.right) / 2;
    double fraction = 0.5;
    if (m_pDragIcon) {
        const POINT icon = m_pDragIcon->GetPosition();
        // The zoom is centred on the lens, whose middle is 14 pixels from the icon's left. An icon
        // resting on the plot's left edge uses the edge itself.
        column = icon.x == m_rcPlot.left ? icon.x : icon.x + 14;
        // The fraction is measured up from the bottom at the icon's middle row: for a plot from 20
        // to 420 and an icon at 204 it is (420 - 204 - 16) / 400 = 0.5.
        if (m_rcPlot.bottom != m_rcPlot.top)
            fraction = static_cast<double>(m_rcPlot.bottom - icon.y - 16) / (m_rcPlot.bottom - m_rcPlot.top);
    }
    m_pEngine->ZoomStep(direction != 0, axis, column, fraction);
    markersDirtyWhenCurves();
    if (m_hWnd)
        Invalidate(FALSE);
    if (notify)
        notifyOwner(kViewChanged, 0);
    return 1;
}

void CGraphWnd::ZoomInDirection(int direction)
{
    // Both axes are stepped separately, so one already at its limit does not hold back the other.
    if (m_nZoomDirection == 1) {
        Zoom(direction, -1, TRUE);
        Zoom(direction, 0, TRUE);
    } else {
        Zoom(direction, m_nZoomDirection, TRUE);
    }
    if (m_hWnd)
        UpdateWindow();
}

bool CGraphWnd::ResetZoom(BYTE updateNow, BYTE notify)
{
    if (!m_pEngine)
        return false;
    // The engine's view and the two factors kept here are reset together, as later steps start
    // from both.
    m_pEngine->ResetView();
    m_dDistanceZoom = 1.0;
    m_dLevelZoom = 1.0;
    markersDirtyWhenCurves();
    if (m_hWnd) {
        Invalidate(FALSE);
        if (updateNow)
            UpdateWindow();
    }
    if (notify)
        notifyOwner(kViewChanged, 0);
    return true;
}

// Frames samples a and b: starting from the full view it zooms in until the view is no wider than
// the span, steps back out to leave room, and pans the middle of the span to the middle of the
// view. Sample m only counts towards the level span.
int CGraphWnd::ZoomToSpan(int m, int a, int b, int curveM, int curveA, int curveB)
{
    if (!m_pEngine)
        return 1;
    // Steps in between run without notification; the owner gets one message at the end.
    ResetZoom(0, 0);
    m_pEngine->SetPlotRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right - m_rcPlot.left + 1,
        m_rcPlot.bottom - m_rcPlot.top + 1);
    if (!hasCurves())
        return 1;
    const double dA = m_pEngine->SampleToDistance(a, curveA);
    const double dB = m_pEngine->SampleToDistance(b, curveB);
    const double span = dB - dA;
    const double levelA = m_pEngine->GetSampleLevel(a, curveA);
    const double levelB = m_pEngine->GetSampleLevel(b, curveB);
    // When m is the same sample as a, its neighbour is used so that a third level is compared.
    const double levelM = m_pEngine->GetSampleLevel(m == a ? m + 1 : m, curveM);
    const double lowest = std::min({levelA, levelB, levelM});
    const double levelSpan = std::max({levelA, levelB, levelM}) - lowest;
    double start = 0.0;
    double end = 0.0;
    m_pEngine->GetDistanceView(start, end);
    // For a full view of 40 and a span of 6 the view goes 40, 20, 10, 5 and stops; the step back
    // below makes it 10. Reaching the maximum zoom also ends the loop, since Zoom then returns 0.
    while (end - start > span && Zoom(0, -1, FALSE))
        m_pEngine->GetDistanceView(start, end);
    if (m_dDistanceZoom >= 2)
        Zoom(1, -1, FALSE);
    double minimum = 0.0;
    double maximum = 0.0;
    // With a equal to b the level axis stays at full view.
    if (a != b) {
        m_pEngine->GetLevelView(minimum, maximum);
        while (maximum - minimum > levelSpan && Zoom(0, 0, FALSE))
            m_pEngine->GetLevelView(minimum, maximum);
        // Levels are stepped back twice, up to full view, which leaves more room than along the
        // distance.
        for (int i = 0; i < 2 && m_dLevelZoom >= 2; ++i)
            Zoom(1, 0, FALSE);
    }
    m_pEngine->GetDistanceView(start, end);
    const double width = end - start;
    // Pan takes a fraction of the view: a span from 10 to 16 has its middle at 13, so a view from
    // 5 to 15 moves by (13 - 10) / 10 = 0.3. A view without width is skipped to avoid dividing by
    // zero.
    if (width != 0.0)
        m_pEngine->Pan(-1, (span / 2 + dA - (start + width / 2)) / width);
    m_pEngine->GetLevelView(minimum, maximum);
    const double height = maximum - minimum;
    if (height != 0.0)
        m_pEngine->Pan(0, (levelSpan / 2 + lowest - (minimum + height / 2)) / height);
    notifyOwner(kViewChanged, 0);
    return 1;
}

void CGraphWnd::SetZoomWindow(double start, double end, double levelMin, double levelMax, double distanceZoom,
    double levelZoom, BYTE repaint)
{
    // Values that are not finite, or -1 for both start and end, leave the view as it is.
    if (!m_pEngine || !std::isfinite(start) || !std::isfinite(end) || !std::isfinite(levelMin)
        || !std::isfinite(levelMax) || (start == -1 && end == -1))
        return;
    // Kept here as well as in the engine, so the next Zoom step continues from the restored
    // factors.
    m_dDistanceZoom = distanceZoom;
    m_dLevelZoom = levelZoom;
    m_pEngine->SetView(start, end, levelMin, levelMax, distanceZoom, levelZoom);
    // Without a repaint the owner is not told either.
    if (!repaint || !m_hWnd)
        return;
    Invalidate(FALSE);
    UpdateWindow();
    notifyOwner(kViewChanged, 0);
}

void CGraphWnd::SetDistanceWindow(double start, double end, double levelMin, double levelMax)
{
    if (!m_pEngine)
        return;
    m_pEngine->ResetView();
    const double width = end - start;
    double low = 0.0;
    double high = 0.0;
    m_pEngine->GetDistanceLimits(low, high);
    if (width > high - low && m_dDistanceZoom != 1.0)
        return;
    // The window is slid back inside the limits, not cut: 45 to 55 within 0 to 50 becomes 40 to
    // 50.
    if (start < low)
        start = low;
    if (start + width > high)
        start = high - width;
    m_pEngine->SetViewWindow(start, levelMin, levelMax, m_dDistanceZoom, m_dLevelZoom);
}

double CGraphWnd::GetDistanceViewStart() const
{
    if (!m_pEngine)
        return 0.0;
    double start = 0.0;
    double end = 0.0;
    m_pEngine->GetDistanceView(start, end);
    return start;
}

double CGraphWnd::GetLevelViewMin() const
{
    if (!m_pEngine)
        return 0.0;
    double minimum = 0.0;
    double maximum = 0.0;
    m_pEngine->GetLevelView(minimum, maximum);
    return minimum;
}

void CGraphWnd::SetInjectionLevels(double minimum, double maximum)
{
    m_dMinimumInjection = minimum;
    m_dMaximumInjection = maximum;
}

int CGraphWnd::AlignCurves(int a, int sampleA, int b, int sampleB, double shift)
{
    if (!m_pEngine || a >= m_pEngine->GetCurveCount() || b >= m_pEngine->GetCurveCount() || a < 0 || b < 0)
        return 0;
    double startA = 0.0;
    double endA = 0.0;
    double startB = 0.0;
    double endB = 0.0;
    m_pEngine->GetCurveRange(a, startA, endA);
    m_pEngine->GetCurveRange(b, startB, endB);
    // Two sample numbers of -1 place b behind a over a length equal to a's: with a from 0 to 10, b
    // gets 10 to 20 and the axis runs from 0 to 20.
    if (sampleA == -1 && sampleB == -1) {
        const double newEnd = endA + (endA - startA);
        m_pEngine->SetCurveExtent(endA, newEnd, b);
        m_pEngine->SetDistanceLimits(startA, newEnd);
        m_pEngine->SetDistanceRange(startA, newEnd);
    } else {
        // Moves b so that its sample falls on a's: 12 in b against 10 in a shifts b by -2. Both
        // curves also move left by shift.
        const double delta = m_pEngine->SampleToDistance(sampleB, b) - m_pEngine->SampleToDistance(sampleA, a);
        startA -= shift;
        endA -= shift;
        startB -= delta + shift;
        endB -= delta + shift;
        m_pEngine->SetCurveExtent(startA, endA, a);
        m_pEngine->SetCurveExtent(startB, endB, b);
        m_pEngine->SetCurveRange(startA, endA, a);
        m_pEngine->SetCurveRange(startB, endB, b);
        // The axis has to span both curves after the move, whichever starts first or ends last.
        m_pEngine->SetDistanceLimits(std::min(startA, startB), std::max(endA, endB));
    }
    notifyOwner(kViewChanged, 0);
    return 1;
}

int CGraphWnd::CreateZoomPreview()
{
    m_pPreview = std::make_unique<CPreviewZoomDuve>(100, 100, 100, 60, 0, 1024, 1);
    m_pPreview->SetDarkScheme(m_bDark);
    // Its place depends on the plot rectangle and is set when it is next drawn.
    m_bPreviewPlaced = false;
    if (hasCurves()) {
        double minimum = 0.0;
        double maximum = 0.0;
        m_pEngine->GetLevelLimits(minimum, maximum);
        m_pPreview->SetLevelRange(0.0, maximum);
        for (int i = 0; i < m_pEngine->GetCurveCount(); ++i) {
            double start = 0.0;
            double end = 0.0;
            m_pEngine->GetCurveRange(i, start, end);
            int style = 0;
            int width = 1;
            COLORREF color = 0;
            m_pEngine->GetCurveStyle(i, style, width, color);
            // The preview gets the address of the buffer the main curve uses, found by the shared
            // index, so these buffers have to outlive its curves.
            const auto& buffer = m_sampleBuffers[static_cast<size_t>(i)];
            m_pPreview->AddCurve(buffer.data(), static_cast<int>(buffer.size()), start, end,
                m_pEngine->GetCurveThreshold(i), color, style);
        }
    }
    m_pPreview->Invalidate();
    return 1;
}

int CGraphWnd::ComputeSampleOfDistance(double distance, int curve) const
{
    // An invalid curve gives 0, which is also a possible sample index.
    if (!m_pEngine || curve < 0 || curve >= m_pEngine->GetCurveCount())
        return 0;
    return m_pEngine->DistanceToSample(curve, distance);
}

void CGraphWnd::notifyOwner(UINT message, WPARAM wParam)
{
    // The handle is tested because the owner's window may have been destroyed since it was set.
    if (m_hOwner && ::IsWindow(m_hOwner))
        ::SendMessage(m_hOwner, message, wParam, 0);
}

void CGraphWnd::markersDirtyWhenCurves()
{
    if (hasCurves())
        m_bMarkersDirty = TRUE;
}

void CGraphWnd::OnPaint()
{
    CPaintDC paint(this);
    DrawGraph(&paint);
}

void CGraphWnd::DrawGraph(CDC* screen)
{
    CDC* dc = m_smoothDraw.BeginFullDraw(screen);
    // Without an off-screen buffer the drawing goes straight to the screen.
    if (!dc)
        dc = screen;
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, m_crBackground);
    HGDIOBJ oldFont = m_pLabelFont ? SelectObject(dc->GetSafeHdc(), static_cast<HFONT>(*m_pLabelFont)) : nullptr;
    if (hasCurves()) {
        drawLaunchLevel(dc);
        // Saving and restoring keeps the engine's changes to the device context away from the
        // ticks and the preview.
        const int saved = SaveDC(dc->GetSafeHdc());
        m_pEngine->Draw(dc, FALSE, TRUE, TRUE);
        RestoreDC(dc->GetSafeHdc(), saved);
        m_dDistancePerPixel = m_pEngine->GetDistancePerPixel();
        if (m_pTicks) {
            const int clip = SaveDC(dc->GetSafeHdc());
            // Ticks are clipped to the plot; the clip excludes its right and bottom edges, so 2 is
            // added to keep the border pixels.
            IntersectClipRect(dc->GetSafeHdc(), m_rcPlot.left, m_rcPlot.top, m_rcPlot.right + 2, m_rcPlot.bottom + 2);
            m_pTicks->InvalidateAll();
            m_pTicks->Draw(dc);
            RestoreDC(dc->GetSafeHdc(), clip);
        }
        drawPreview(dc);
    } else {
        RECT text{client.left + 20, client.top + 10, client.right, client.bottom};
        SetBkMode(dc->GetSafeHdc(), TRANSPARENT);
        SetTextColor(dc->GetSafeHdc(), m_bDark ? RGB(0, 255, 0) : RGB(0, 0, 0));
        DrawTextA(dc->GetSafeHdc(), m_strTitle.GetString(), m_strTitle.GetLength(), &text, DT_WORDBREAK);
    }
    if (oldFont)
        SelectObject(dc->GetSafeHdc(), oldFont);
    // The finished picture has to reach the screen before the markers and the drag icon, which are
    // drawn on the screen itself and would otherwise be covered.
    if (dc != screen)
        m_smoothDraw.EndFullDraw(screen);
    if (!hasCurves())
        return;
    // The update waits until the engine has drawn the curves in their present view, and the flag
    // spares it on other paints.
    if (m_bMarkersDirty && m_pMarkers) {
        UpdateMarkers(true);
        m_bMarkersDirty = FALSE;
    }
    if (m_pMarkers)
        m_pMarkers->Draw(screen);
    if (m_bDragIconShown && m_pDragIcon)
        m_pDragIcon->Draw(screen->GetSafeHdc());
}

void CGraphWnd::drawLaunchLevel(CDC* dc)
{
    if (!m_bShowLaunchLevel || !std::isfinite(m_dMinimumInjection) || !std::isfinite(m_dMaximumInjection)
        || (m_dMinimumInjection == 0.0 && m_dMaximumInjection == 0.0))
        return;
    double minimum = 0.0;
    double maximum = 0.0;
    m_pEngine->GetLevelView(minimum, maximum);
    // An empty level view would divide by zero below.
    if (maximum == minimum)
        return;
    auto row = [&](double level) {
        // Rows grow downwards as levels fall: for a plot from 20 to 420 and a view from 0 to 40,
        // level 30 lies at 20 + 10 * 10 = 120.
        return static_cast<int>(m_rcPlot.top + (m_rcPlot.bottom - m_rcPlot.top) / (maximum - minimum) * (maximum - level));
    };
    // The bar fills the 10 pixels that CreateGraph added to the left margin.
    CItemLaunchLevel bar({m_rcPlot.left - 10, m_rcPlot.top, m_rcPlot.left, m_rcPlot.bottom}, row(m_dMinimumInjection),
        row(m_dMaximumInjection));
    bar.Draw(dc);
}

void CGraphWnd::drawPreview(CDC* dc)
{
    if (!m_pPreview)
        return;
    if (!m_bPreviewPlaced) {
        // A box of 100 by 60 in the plot's top right corner, placed once and again after each
        // resize.
        m_pPreview->SetRect({m_rcPlot.right - 98, m_rcPlot.top - 1, m_rcPlot.right + 2, m_rcPlot.top + 59});
        m_bPreviewPlaced = true;
    }
    if (!m_bPreviewShown)
        return;
    CL_GRAPHIC_DUVE* preview = m_pPreview->GetEngine();
    // AlignCurves moves curves in the main engine only, so their extents are copied over at each
    // paint.
    for (int i = 0; i < m_pEngine->GetCurveCount() && i < preview->GetCurveCount(); ++i) {
        double start = 0.0;
        double end = 0.0;
        m_pEngine->GetCurveRange(i, start, end);
        preview->SetCurveExtent(start, end, i);
    }
    double low = 0.0;
    double high = 0.0;
    m_pEngine->GetDistanceLimits(low, high);
    preview->SetDistanceRange(low, high);
    double start = 0.0;
    double end = 0.0;
    m_pEngine->GetDistanceView(start, end);
    double minimum = 0.0;
    double maximum = 0.0;
    m_pEngine->GetLevelView(minimum, maximum);
    // The current curve is unshifted in the graph but raised by its index times the spacing in the
    // preview, so the view box is raised alike: curve 2 at spacing 5 gives 10. With no current
    // trace the shift is 0.
    const double shift = std::max(0, m_nCurrentCurve) * m_nTraceSpacing;
    m_pPreview->SetBox(start, end, maximum + shift, minimum + shift);
    m_pPreview->Draw(dc, TRUE);
}

void CGraphWnd::OnSize(UINT, int cx, int cy)
{
    // Before CreateGraph there is no plot, so the whole client area bounds the icon.
    if (!m_pEngine) {
        if (m_pDragIcon)
            m_pDragIcon->SetBounds({0, 0, cx, cy});
        m_smoothDraw.ProcessResize(this);
        return;
    }
    // At least 2 pixels each way, so a window smaller than its margins does not give a negative
    // plot size.
    m_pEngine->SetPlotRect(m_margins.left, m_margins.top, std::max(cx - (m_margins.left + m_margins.right), 2),
        std::max(cy - (m_margins.top + m_margins.bottom), 2));
    m_pEngine->GetPlotRect(m_rcPlot);
    if (m_pDragIcon)
        m_pDragIcon->SetBounds(m_rcPlot);
    if (m_pMarkers)
        layoutMarkers();
    // The markers' places depend on the plot's size, so they are worked out again at the next
    // paint.
    markersDirtyWhenCurves();
    m_bPreviewPlaced = false;
    m_smoothDraw.ProcessResize(this);
}

void CGraphWnd::layoutMarkers()
{
    m_pMarkers->Layout(m_rcPlot);
}

void CGraphWnd::SetDisplaySetup(int mode)
{
    // Kept so that CreateGraph can hand it to a new engine.
    m_nDisplaySetup = mode;
    if (m_pEngine)
        m_pEngine->SetDecimationMode(mode);
}

void CGraphWnd::SetAlignmentWindow(double start, double end)
{
    std::string unit;
    if (m_pUnit)
        m_pUnit->GetUnitText(unit);
    // Uses the same scaling as AddTrace, so the window lies on the curves' distance scale: without
    // a unit, 2500 m becomes 2.5.
    auto display = [&](double metres) {
        const double value = m_pUnit ? m_pUnit->FromMeters(metres) : metres;
        return unit == "mi" ? value : value * 0.001;
    };
    m_dAlignmentStart = display(start);
    m_dAlignmentEnd = display(end);
}

// Context help: the zoom tool has its own topic, the rest of the graph the window's.
LRESULT CGraphWnd::OnHelpHitTest(WPARAM, LPARAM point)
{
    // LOWORD and HIWORD are unsigned; the casts bring negative coordinates back.
    const POINT at{static_cast<short>(LOWORD(point)), static_cast<short>(HIWORD(point))};
    DWORD help = m_pDragIcon && m_pDragIcon->HitTest(at) ? kDragIconHelpId : GetWindowContextHelpId();
    if (help == 0)
        return 0;
    if (CWinApp* app = AfxGetApp()) {
        app->WinHelp(help, HELP_CONTEXTPOPUP);
        app->m_bHelpMode = FALSE;
    }
    return 0;
}
