// The main window's side of the trace display: which traces the graph shows, their first span,
// their event ticks, the graph's reports, and the views under the graph and beside it.

#include "app/Duve/mainwin/CMainWin.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CFiberInfo.h"
#include "app/Duve/core/CTraceInfo.h"
#include "app/Duve/core/CTraceStoreManager.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/FileFunctions.h"
#include "app/Duve/display/CDataManagerView.h"
#include "app/Duve/display/CDataView.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/Duve/display/CModeManager.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "app/Duve/display/GraphEventMarks.h"
#include "app/Duve/frame/ShowComError.h"
#include "app/Duve/mainwin/CMainView.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CResultMainPage.h"
#include "platform/framework/CWinApp.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/com/SafeArrayValue.h"

#include <string>

namespace {

// Stands for "no view start saved": restoreView does not restore a zoom window while the start
// holds this value.
constexpr double kUnsetView = -9999999.0;

// The saved view's ten values: markers a, A, B and b in metres, the distance view, the level
// view, the distance and level zooms.
enum ViewValue { kSubA, kMarkerA, kMarkerB, kSubB, kViewStart, kViewEnd, kLevelMin, kLevelMax, kDistanceZoom, kLevelZoom };

} // namespace

CGraphWnd* CMainWin::GetGraphWnd() const
{
    // Null until the main view exists, so callers test the result before using it.
    return m_pMainView ? m_pMainView->GetGraphWnd() : nullptr;
}

void CMainWin::SetUpGraph()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        return;
    // The graph gets the address of the frame's distance unit and a callback that captures the
    // frame, so both must stay alive as long as the graph uses them.
    graph->SetOwner(m_hWnd);
    graph->SetDistanceUnit(&m_distanceUnit);
    graph->SetLabelFont(GetFrameFont());
    graph->SetComErrorHandler([](const ComError& error) { ::ShowComError(error); });
    // Asked when a marker is to be moved: the answer is no while a measurement is running.
    graph->SetMarkerMoveCheck([this] { return !IsMeasuring(); });
}

// The documents' visible traces, the current one on top and the reference beside it, from the
// current trace's first sample to where it reaches the noise; the current fibre's events as ticks.
int CMainWin::RefreshTraceDisplay()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        return 0;
    // Curves, ticks and the records' curve indexes are cleared together. The tick loop below pairs
    // records with curves by index, so an index left from the previous drawing could put ticks on
    // the wrong curve.
    graph->RemoveAllTraces();
    graph->RemoveAllEventMarks();
    m_pDataManager->ResetTraceIndexes();
    m_bIntermediateShown = false;
    graph->CreateGraph({30, 5, 5, 17}, 3, 3, 0);
    ApplyGraphDisplay(*graph);
    CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    CTraceInfo* current = m_pDataManager->GetCurrentTraceInfo();
    // With no current trace the graph stays cleared and 0 is returned; 1 means that curves were
    // drawn.
    if (!fiber || !current || !current->GetTrace()) {
        graph->Invalidate();
        return 0;
    }
    AddDocumentCurves(*graph, *current);
    // Ticks are added only for curves that belong to the current fibre. A curve whose index
    // matches none of its records, for example one from another document, gets no ticks.
    for (int curve = 0; curve < graph->GetEngine()->GetCurveCount(); ++curve) {
        CTraceInfo* record = nullptr;
        for (int i = 0; i < fiber->GetTraceCount(); ++i) {
            if (fiber->GetTraceInfo(i)->GetIndex() == curve)
                record = fiber->GetTraceInfo(i);
        }
        if (record)
            AddTraceEventMarks(*graph, curve, record->GetTrace(), record->GetFlag() != 0);
    }
    ShowReferenceCurve(*graph, *current, false);
    // The full span is set first and the saved view applied after it, so that a stored zoom window
    // is not overwritten by the span.
    setSpanForTrace(*current);
    restoreView(*graph, current->GetViewState());
    graph->CreateZoomPreview();
    // Until the zoom navigator drives it, the zoom tool is shown and zooms both axes.
    graph->SetZoomDirection(1);
    graph->SetDragIconId(368);
    graph->ShowDragIcon(TRUE);
    graph->UpdateMarkers(false);
    graph->ValidateCurrentCurve();
    graph->Invalidate();
    return 1;
}

void CMainWin::includeEventTableOptions(ITraceMeasurements* measurements) const
{
    // Without an event table setup the three options are all switched off. The answers are
    // VARIANT_TRUE or VARIANT_FALSE because COM's true is -1, not 1.
    auto on = [this](CSerializableSetupEventTable::Field field) {
        return m_pEventTableSetup && m_pEventTableSetup->Get(field) ? VARIANT_TRUE : VARIANT_FALSE;
    };
    throwIfFailed(measurements->put_IncludeFiberSections(on(CSerializableSetupEventTable::ShowFiberSections)),
        measurements);
    throwIfFailed(measurements->put_IncludeSpanStart(on(CSerializableSetupEventTable::IncludeSpanStartLoss)),
        measurements);
    throwIfFailed(measurements->put_IncludeSpanEnd(on(CSerializableSetupEventTable::IncludeSpanEndLoss)), measurements);
}

void CMainWin::setSpanForTrace(CTraceInfo& record)
{
    // The graph is used here without a test, so the caller must already have found one, as
    // RefreshTraceDisplay does. A trace that offers no raw samples leaves the injection levels and
    // the range as they were.
    CGraphWnd* graph = GetGraphWnd();
    ITrace* trace = record.GetTrace();
    auto raw = object_calls::Query<IRawSamples>(trace);
    if (!raw)
        return;
    auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    throwIfFailed(measurements->put_Trace(trace), measurements.get());
    double minimum = 0.0;
    double maximum = 0.0;
    throwIfFailed(measurements->get_MinimumInjectionLevel(&minimum), measurements.get());
    throwIfFailed(measurements->get_MaximumInjectionLevel(&maximum), measurements.get());
    graph->SetInjectionLevels(minimum, maximum);
    SAFEARRAY* array = nullptr;
    throwIfFailed(raw->get_RawSamples(&array), raw.get());
    // Samples that cannot be read as 16-bit values are treated as an empty list instead of raising
    // an error.
    const auto samples = SafeArrayValue(array).toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>{});
    double noise = 0.0;
    throwIfFailed(trace->get_RmsNoise(&noise), trace);
    // The span ends at the last sample above the RMS noise. When that index is 0 or less there is
    // no usable length, and the graph keeps its present range.
    const auto last = FindLastSampleAbove(noise, samples);
    if (last <= 0)
        return;
    double end = 0.0;
    throwIfFailed(measurements->IndexToDistance(last, &end), measurements.get());
    std::string unit;
    m_distanceUnit.GetUnitText(unit);
    end = m_distanceUnit.FromMeters(end);
    // Units other than miles are shown in thousands: a converted end of 5000 becomes 5.0 on the
    // axis, while a value in miles is used as it is.
    if (unit != "mi")
        end *= 0.001;
    graph->GetEngine()->SetDistanceRange(0.0, end);
}

// The record's markers (metres) to the graph (display unit), and its zoom window when it has one.
void CMainWin::restoreView(CGraphWnd& graph, const CTraceInfo::ViewState& view)
{
    const auto& v = view.values;
    // The same scaling as in setSpanForTrace, so that markers and axis agree.
    auto display = [&](double metres) { return m_distanceUnit.FromMeters(metres) * (unitIsMiles() ? 1.0 : 0.001); };
    // Markers are restored only when A and B are both set, that is, not negative. The record holds
    // four absolute positions but the graph takes the outer two as offsets: a = 900, A = 1000, B =
    // 2000, b = 2100 gives offsets of 100 and 100 metres before conversion.
    if (v[kMarkerA] >= 0 && v[kMarkerB] >= 0)
        graph.SetMarkerDistances(display(v[kMarkerA]), display(v[kMarkerB]), display(v[kMarkerA] - v[kSubA]),
            display(v[kSubB] - v[kMarkerB]));
    // A window counts as saved only if the flag is set and none of its four limits holds -1 (nor
    // the start the unset value).
    const bool saved = view.flag && v[kViewStart] != kUnsetView && v[kViewStart] != -1 && v[kViewEnd] != -1
        && v[kLevelMin] != -1 && v[kLevelMax] != -1;
    // A zoom of 1.0 on both axes is the full view, which the span already shows. Zooms of 2.0 and
    // 1.0 do restore the window.
    if (saved && (v[kDistanceZoom] != 1.0 || v[kLevelZoom] != 1.0))
        graph.SetZoomWindow(v[kViewStart], v[kViewEnd], v[kLevelMin], v[kLevelMax], v[kDistanceZoom], v[kLevelZoom], 0);
}

bool CMainWin::unitIsMiles() const
{
    std::string unit;
    m_distanceUnit.GetUnitText(unit);
    return unit == "mi";
}

// The graph's view and markers into the data manager's saved view and the current fibre's records.
void CMainWin::captureView(bool withMarkers)
{
    CGraphWnd* graph = GetGraphWnd();
    // A graph without curves has no meaningful view; returning here keeps the saved one from being
    // overwritten with that of an empty graph.
    if (!graph || !graph->GetEngine() || graph->GetEngine()->GetCurveCount() == 0)
        return;
    auto& view = m_pDataManager->GetSavedViewState();
    auto& v = view.values;
    graph->GetEngine()->GetDistanceView(v[kViewStart], v[kViewEnd]);
    graph->GetEngine()->GetLevelView(v[kLevelMin], v[kLevelMax]);
    v[kDistanceZoom] = graph->GetDistanceZoom();
    v[kLevelZoom] = graph->GetLevelZoom();
    view.flag = 1;
    view.extraA = graph->GetDistanceViewStart();
    view.extraB = graph->GetLevelViewMin();
    // Without this step the saved marker positions stay as they are, which is what a mere zoom or
    // scroll needs.
    if (withMarkers) {
        const auto markers = graph->GetMarkerDistances();
        auto metres = [&](double display) { return m_distanceUnit.DisplayToMeters(display); };
        // The reverse of restoreView: the graph reports the outer markers as offsets and they are
        // saved as positions. Markers 1.0 and 2.0 with offsets 0.1 and 0.1 give a at 0.9 and b at
        // 2.1, each then converted to metres.
        v[kMarkerA] = metres(markers[0]);
        v[kMarkerB] = metres(markers[1]);
        v[kSubA] = metres(markers[0] - markers[2]);
        v[kSubB] = metres(markers[1] + markers[3]);
    }
    CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    if (!fiber)
        return;
    for (int i = 0; i < fiber->GetTraceCount(); ++i) {
        CTraceInfo* record = fiber->GetTraceInfo(i);
        // In zoom mode each trace keeps its own view, so only the fibre's current record is
        // written; otherwise all records of the fibre share this one.
        if (!m_bZoomMode || record == fiber->GetCurrentTraceInfo())
            record->SetViewState(view, &m_distanceUnit, true);
    }
}

LRESULT CMainWin::OnGraphMarkerMoved(WPARAM marker, LPARAM)
{
    // Zoom mode is left before the view is captured, so the new marker positions reach every trace
    // of the fibre. The measure page and event panels are refreshed only after that.
    m_bZoomMode = 0;
    captureView(true);
    RefreshMeasurePage();
    TellEventPanels(static_cast<int>(marker));
    return 1;
}

LRESULT CMainWin::OnGraphViewChanged(WPARAM, LPARAM)
{
    captureView(false);
    return 1;
}

CDataView* CMainWin::GetDataView() const
{
    return m_pMainView ? m_pMainView->GetDataView() : nullptr;
}

CModeManager& CMainWin::GetModeManager()
{
    // The application's manager is preferred. The frame makes its own, on first need, only when
    // the application offers none. The choice is made anew at each call, so callers should not
    // assume that the same manager is returned for the frame's whole life.
    if (auto* owner = dynamic_cast<CModeManagerOwner*>(AfxGetApp()); owner && owner->GetModeManager())
        return *owner->GetModeManager();
    if (!m_pOwnModeManager)
        m_pOwnModeManager = std::make_unique<CModeManager>();
    return *m_pOwnModeManager;
}

void CMainWin::ConnectViews()
{
    // The frame owns the formatter and the pages get plain pointers to it. A second call replaces
    // the object, so the pages must be given the new pointer below before they format another row.
    m_pEventFormatter
        = std::make_unique<CEventRowFormatter>(m_pAcceptanceSetup.get(), m_pGeneralSetup.get(), &m_distanceUnit);
    CModeManager& modes = GetModeManager();
    modes.SetVariant(ModeSetupVariant());
    if (!m_pMainView)
        return;
    modes.SetGraphWnd(GetGraphWnd());
    if (CGraphWnd* graph = GetGraphWnd())
        graph->SetDarkScheme(IsDarkScheme());
    m_pMainView->GetGraphPage().SetFrame(this);
    if (CDataManagerView* strip = m_pMainView->GetGraphPage().GetDataManagerView()) {
        strip->SetGraphWnd(GetGraphWnd());
        strip->SetNotifyWindow(m_hWnd);
        strip->SetNavigatorHost(this);
    }
    CResultMainPage& result = m_pMainView->GetResultPage();
    result.SetHost(this);
    result.SetDataManager(m_pDataManager.get());
    result.SetFormatter(m_pEventFormatter.get());
    result.SetEventTableSetup(m_pEventTableSetup.get());
    result.SetGeneralSetup(m_pGeneralSetup.get());
    result.SetDistanceUnit(&m_distanceUnit);
    result.SetCableSetup(&CableSetups());
    result.SetDataStorage(&DataStorage());
    result.SetInstrumentAvailable(IsInstrumentAvailable());
    result.ApplyNormalLayout();
    if (CDataView* view = GetDataView()) {
        view->SetModeManager(&modes);
        view->SetPageHost(this);
        view->SetPageMaker(this);
        view->SetAcceptanceSetup(m_pAcceptanceSetup.get());
        view->SetDistanceUnit(&m_distanceUnit);
        view->SetEventFormatter(m_pEventFormatter.get());
        view->SetEventTableSetup(m_pEventTableSetup.get());
    }
    // Pages are laid out last, once they have their hosts, setups, unit and formatter.
    modes.LayoutPages();
}

// The automatic test mode of the mode setup measures in the automatic variant.
int CMainWin::ModeSetupVariant() const
{
    // Only mode 1 selects the automatic variant; a missing setup counts as advanced.
    return m_pModeSetup && m_pModeSetup->GetMode() == 1 ? CModeManager::kAutomatic : CModeManager::kAdvanced;
}

void CMainWin::UpdateModeVariant()
{
    GetModeManager().SetVariant(ModeSetupVariant());
    if (CDataView* view = GetDataView())
        view->UpdatePages();
}

void CMainWin::AttachModeManager(CModeManager& modes)
{
    // The frame is attached before the initial mode is set, so the manager already knows its frame
    // by then.
    modes.SetFrame(this);
    SetInitialMode(modes);
}

void CMainWin::SetInitialMode(CModeManager& modes)
{
    modes.SetApplicationModeValue(CModeManager::kNormal);
    modes.SetViewStateValue(1);
    // The start variant is fixed here; ConnectViews and UpdateModeVariant later replace it with
    // the one the mode setup asks for.
    modes.SetVariant(CModeManager::kAdvanced);
}

void CMainWin::UpdateDataViews(int level)
{
    // The title, the navigators and the data view's trace and measurements are updated at every
    // level. The level only chooses what is redrawn afterwards, so those parts work on the current
    // trace.
    UpdateTitle();
    if (CDataManagerView* strip = m_pMainView ? m_pMainView->GetGraphPage().GetDataManagerView() : nullptr) {
        if (CDialogZoomNav* zoom = strip->GetZoomNavigator())
            zoom->SetDocumentCount(m_pDataManager->GetDataInfoCount());
        strip->UpdateTraceNavigator();
    }
    CDataView* view = GetDataView();
    CTraceInfo* current = m_pDataManager->GetCurrentTraceInfo();
    if (view) {
        // With no current trace the view receives null and no zoom mode, and null measurements
        // below, so it does not go on using those of a trace that is gone.
        view->SetCurrentTrace(current, current ? m_bZoomMode : 0);
        ComPtr<ITraceMeasurements> measurements;
        if (current && current->GetTrace()) {
            measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
            throwIfFailed(measurements->put_Trace(current->GetTrace()), measurements.get());
            includeEventTableOptions(measurements.get());
        }
        view->SetTraceMeasurements(measurements.get());
    }
    auto results = [this] {
        if (!m_pMainView)
            return;
        m_pMainView->GetResultPage().FillList();
        m_pMainView->GetResultPage().UpdateControls();
    };
    auto graphAndPages = [&] {
        RefreshTraceDisplay();
        if (view)
            view->RefreshView();
    };
    // Levels 0, 4 and 5 redo the result list, the graph and the pages; 1 leaves out the list; 2
    // updates just the current curve and the pages; 3 redoes the list alone. Other values redraw
    // none of these.
    switch (level) {
    case 0:
        results();
        graphAndPages();
        break;
    case 1: graphAndPages(); break;
    case 2:
        UpdateCurrentTraceOnGraph();
        if (view)
            view->RefreshView();
        break;
    case 3: results(); break;
    case 4:
    case 5:
        results();
        graphAndPages();
        break;
    default: break;
    }
    RefreshViewMode();
}

bool CMainWin::HasDocuments()
{
    return m_pDataManager->GetDataInfoCount() > 0;
}

int CMainWin::GetWorkingMode() const
{
    // The cast is needed because GetModeManager may create the frame's own manager on first use;
    // the two getters below do the same.
    return const_cast<CMainWin*>(this)->GetModeManager().GetApplicationMode();
}

int CMainWin::GetMeasurementMode() const
{
    return const_cast<CMainWin*>(this)->GetModeManager().GetVariant();
}

int CMainWin::GetCurrentPageMode() const
{
    return const_cast<CMainWin*>(this)->GetModeManager().GetViewState();
}

// The current fibre's first trace says whether the graph follows the selected event.
bool CMainWin::IsZoomOnEvent() const
{
    CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo();
    CTraceInfo* first = fiber && fiber->GetTraceCount() > 0 ? fiber->GetTraceInfo(0) : nullptr;
    return first && first->GetZoomOnEvent() != 0;
}

void CMainWin::StoreMarkerPositions(double a, double A, double B, double b)
{
    // Positions are stored as given, without conversion, so they must be in metres. Unlike
    // captureView, this does not touch the fibre's records.
    auto& v = m_pDataManager->GetSavedViewState().values;
    v[kSubA] = a;
    v[kMarkerA] = A;
    v[kMarkerB] = B;
    v[kSubB] = b;
}

void CMainWin::ZoomGraphOnPositions(int centre, int start, int end, int traceIndex)
{
    if (CGraphWnd* graph = GetGraphWnd())
        graph->ZoomToSpan(centre, start, end, traceIndex, traceIndex, traceIndex);
}

int CMainWin::MessageBox(UINT textId, UINT captionId, UINT style)
{
    // No caption of its own: the box's default, the program's name.
    const CString caption = captionId ? LoadText(captionId) : CString();
    // The caption is a named object so that the pointer passed here stays valid until the box
    // closes.
    return CBaseWinMultiDuve::MessageBox(LoadText(textId), captionId ? caption.GetString() : nullptr, style);
}

void CMainWin::ShowComError(HRESULT hr)
{
    ::ShowComError(ComError(hr));
}

// A tick picked on the graph goes to the data view, whose event page selects its row.
LRESULT CMainWin::OnEventPicked(WPARAM eventIndex, LPARAM lParam)
{
    // SendMessage returns only after the data view has handled the pick.
    if (CDataView* view = GetDataView())
        view->SendMessage(CDataView::kEventPicked, eventIndex, lParam);
    return 1;
}

LRESULT CMainWin::OnPageShown(WPARAM state, LPARAM)
{
    // The mode is set first because UpdatePageState reads the working mode.
    GetModeManager().SetCurrentMode(static_cast<int>(state));
    UpdatePageState();
    return 1;
}

// The zoom navigator whenever a page is shown: zooming needs traces and no measurement; following
// needs a page that can follow its selection. The follow button is touched only when its state
// changes, since enabling it also turns following off.
void CMainWin::UpdatePageState()
{
    CDataManagerView* strip = m_pMainView ? m_pMainView->GetGraphPage().GetDataManagerView() : nullptr;
    CDataView* view = GetDataView();
    if (!strip || !view)
        return;
    const CGraphWnd* graph = GetGraphWnd();
    const bool traces = graph && graph->GetEngine() && graph->GetEngine()->GetCurveCount() > 0;
    strip->EnableZoomButtons(traces && !IsBusy(), GetWorkingMode() == CModeManager::kBidirectional);
    const int follow = view->QueryCurrentPage() && !IsBusy() ? 1 : 0;
    // Equal states return early, so a repeated call leaves the operator's follow setting alone.
    if (follow == m_nFollowEnabled)
        return;
    m_nFollowEnabled = follow;
    strip->EnableFollowButton(follow);
}

LRESULT CMainWin::OnZoomMode(WPARAM flag, LPARAM refresh)
{
    // The new mode must be set before captureView, which reads it: switching on stores the view in
    // the current trace only, switching off stores it in every trace of the fibre.
    m_bZoomMode = flag ? 1 : 0;
    if (CFiberInfo* fiber = m_pDataManager->GetCurrentFiberInfo())
        fiber->SetTraceFlag(m_bZoomMode);
    if (CDataView* view = GetDataView())
        view->SetCurrentTrace(view->GetCurrentTrace(), m_bZoomMode);
    captureView(false);
    if (refresh == 1)
        RefreshCurrentDocument();
    return 1;
}

LRESULT CMainWin::OnRefreshEventPage(WPARAM, LPARAM)
{
    if (CDataView* view = GetDataView())
        view->RefreshEventPageIfCurrent();
    return 1;
}

// A trace's settings changed (a new IOR moves its samples): the curves are drawn again at their new
// distances, over the full view since a kept zoom window was of the old ones, and the pages follow.
LRESULT CMainWin::OnRefreshTraces(WPARAM, LPARAM)
{
    // The zoom is reset before the curves are rebuilt.
    if (CGraphWnd* graph = GetGraphWnd())
        graph->ResetZoom(0, 1);
    RefreshTraceDisplay();
    UpdateDataViews(0);
    return 1;
}

// Everything shown again from the data: the graph, the side bar and the data view.
LRESULT CMainWin::OnFullRefresh(WPARAM wParam, LPARAM lParam)
{
    // The graph is rebuilt before the data view is told, so its pages refresh against the new
    // curves.
    RefreshTraceDisplay();
    ApplyUserRights();
    if (CDataView* view = GetDataView()) {
        view->SendMessage(kFullRefreshMessage, wParam, lParam);
        view->RefreshView();
    }
    return 1;
}

// Every trace back to the shared view: no per-trace flag, the first trace's view everywhere.
LRESULT CMainWin::OnResetTraceFlags(WPARAM, LPARAM)
{
    // The per-trace flags and zoom mode are cleared before the common view is handed out.
    m_pDataManager->SetTraceFlagAll(0);
    m_bZoomMode = 0;
    m_pDataManager->ApplyViewStateToAll();
    UpdateTitle();
    return 1;
}
