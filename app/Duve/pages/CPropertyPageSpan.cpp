/*
 * Places marker A on the span start or end of the AB or BA trace and writes the marker's position
 * back as the new span. The current choice selects the trace record; activating the page or
 * clicking a choice reads the matching span event from that trace's event table and moves the
 * marker there, and arrows, wheel and event jumps move it on. SetSpan lets ApplySpan check and
 * store the position, then puts the marker on the index that comes back. The BA trace is drawn
 * mirrored, so its cursors are converted between trace index and graph index. Failed COM calls
 * travel as ComError, which SetSpan turns into messages.
 */
#include "app/Duve/pages/CPropertyPageSpan.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/pages/CDataPageHost.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/SelectionZoom.h"
#include "app/Duve/pages/SpanRules.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/framework/DataExchange.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using object_calls::Query;
using object_calls::Require;

// Leaving the position field and receiving kTypedValue both end in ApplyTypedPosition, so a typed
// value can reach the marker by either route.
BEGIN_MESSAGE_MAP(CPropertyPageSpan, CDuveCustomPage)
    ON_BN_CLICKED(IDC_CHOICE_SPAN_START, OnSpanStart)
    ON_BN_CLICKED(IDC_CHOICE_SPAN_END, OnSpanEnd)
    ON_BN_CLICKED(IDC_CHOICE_SPAN_START_BA, OnSpanStartBA)
    ON_BN_CLICKED(IDC_CHOICE_SPAN_END_BA, OnSpanEndBA)
    ON_BN_CLICKED(IDC_STEP_LEFT, OnStepLeft)
    ON_BN_CLICKED(IDC_STEP_RIGHT, OnStepRight)
    ON_BN_CLICKED(IDC_PREVIOUS_EVENT, OnPreviousEvent)
    ON_BN_CLICKED(IDC_NEXT_EVENT, OnNextEvent)
    ON_BN_CLICKED(IDC_SET_SPAN, OnSetSpanEvent)
    ON_BN_CLICKED(IDC_UPDATE_SPAN_POSITION, OnUpdateSpanPosition)
    ON_EN_KILLFOCUS(IDC_SPAN_POSITION, ApplyTypedPosition)
    ON_MESSAGE(CPropertyPageSpan::kTypedValue, OnTypedValue)
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

constexpr int kBidirectionalMode = 2;
constexpr int kMarkerA = 1;
constexpr int kMarkerModeA = 1;
constexpr int kMarkerModeReversedA = 8;
// The event management's refusal of a span start after the span end.
constexpr HRESULT kSpanStartAfterEnd = static_cast<HRESULT>(0xC0040412);
constexpr const char16_t* kEventManagementSource = u"Rera.EventSolver.EventManagement";
// The order must match the choice values: the same index selects the control in m_radios, and
// ShowChoice compares it with m_nChoice.
constexpr UINT kRadioIds[4] = {IDC_CHOICE_SPAN_START, IDC_CHOICE_SPAN_END, IDC_CHOICE_SPAN_START_BA, IDC_CHOICE_SPAN_END_BA};

// A null trace, and a call that succeeds but delivers no table, both count as E_POINTER, so
// callers use the result without a null check of their own.
ComPtr<IEventCollection> TableOf(ITrace* trace)
{
    if (!trace)
        throwIfFailed(E_POINTER);
    ComPtr<IEventCollection> table;
    throwIfFailed(trace->get_EventTable(table.put()), trace);
    if (!table)
        throwIfFailed(E_POINTER);
    return table;
}

enum class SpanEvent { Start, End, FiberEnd };

// With required set, a missing event is an E_POINTER error. With it cleared the caller gets null
// and must test for it, as the AB paths do for a trace that has no such span event yet.
ComPtr<IPhysicalEvent> EventOf(ITrace* trace, SpanEvent which, bool required = true)
{
    auto table = TableOf(trace);
    ComPtr<IPhysicalEvent> event;
    switch (which) {
    case SpanEvent::Start:
        throwIfFailed(table->get_SpanStartEvent(event.put()), table.get());
        break;
    case SpanEvent::End:
        throwIfFailed(table->get_SpanEndEvent(event.put()), table.get());
        break;
    case SpanEvent::FiberEnd:
        throwIfFailed(table->get_FiberEndEvent(event.put()), table.get());
        break;
    }
    if (!event && required)
        throwIfFailed(E_POINTER);
    return event;
}

LONG CursorOf(IPhysicalEvent* event)
{
    LONG cursor = 0;
    throwIfFailed(event->get_CursorA(&cursor), event);
    return cursor;
}

double PositionOf(IEvent* event)
{
    double position = 0.0;
    throwIfFailed(event->get_Position(&position), event);
    return position;
}

// Passes the cursor of each physical event to visit, in table order, until visit returns false.
// Table entries without IPhysicalEvent are skipped, so the visitor can't tell a cursor's table
// index.
template <class F>
void ForEachPhysicalEvent(ITrace* trace, F visit)
{
    auto table = TableOf(trace);
    LONG count = 0;
    throwIfFailed(table->get_Count(&count), table.get());
    for (LONG i = 0; i < count; ++i) {
        ComPtr<IEvent> item;
        throwIfFailed(table->get_Item(i, item.put()), table.get());
        if (auto physical = Query<IPhysicalEvent>(item.get())) {
            if (!visit(CursorOf(physical.get())))
                return;
        }
    }
}

// Tells whether the error information names event management as its source. An error without such
// information, or without a source text, gives false and is then reported like other failures.
bool FromEventManagement(const ComError& error)
{
    if (!error.errorInfo())
        return false;
    BSTR source = nullptr;
    if (FAILED(error.errorInfo()->GetSource(&source)) || !source)
        return false;
    // GetSource hands over ownership of the BSTR, so the text is copied first and the BSTR freed
    // before the search. The search accepts the name anywhere in the source, for instance with a
    // suffix behind it.
    const std::u16string text(reinterpret_cast<const char16_t*>(source));
    SysFreeString(source);
    return text.find(kEventManagementSource) != std::u16string::npos;
}

} // namespace

CPropertyPageSpan::CPropertyPageSpan(const CDistanceUnit* unit, CWnd* dataView, BYTE bidirectional)
    : CDuveCustomPage(IDD_SPAN_PAGE, dataView), m_pUnit(unit), m_pDataView(dataView), m_bBidirectional(bidirectional)
{
}

CPropertyPageSpan::~CPropertyPageSpan() = default;

BOOL CPropertyPageSpan::Create(CWnd* parent)
{
    return CDialog::Create(IDD_SPAN_PAGE, parent);
}

void CPropertyPageSpan::DoDataExchange(CDataExchange* dx)
{
    CDuveCustomPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_MATCH_RATIO, m_matchRatio);
    DDX_Control(dx, IDC_UPDATE_SPAN_POSITION, m_updateSpan);
    DDX_Control(dx, IDC_SPAN_POSITION, m_position);
    DDX_Control(dx, IDC_NEXT_EVENT, m_next);
    DDX_Control(dx, IDC_PREVIOUS_EVENT, m_previous);
    for (int i = 0; i < 4; ++i)
        DDX_Control(dx, static_cast<int>(kRadioIds[i]), m_radios[i]);
    DDX_Control(dx, IDC_STEP_RIGHT, m_right);
    DDX_Control(dx, IDC_STEP_LEFT, m_left);
}

BOOL CPropertyPageSpan::OnInitDialog()
{
    // The base call must come first: it runs DoDataExchange, which attaches the control members
    // that the following lines use.
    CDuveCustomPage::OnInitDialog();
    m_position.LimitText(7);
    m_left.ChangeDirection(CTriangleButton::Left);
    m_right.ChangeDirection(CTriangleButton::Right);
    m_left.EnableRepeat(500, 1, 0);
    m_right.EnableRepeat(500, 1, 0);
    // With two directions the AB radios get texts that name their direction. With one, the BA
    // radios and the match ratio have no use and are hidden, which leaves only the first two
    // choices reachable by click.
    if (IsBidirectional()) {
        m_radios[SpanStart].SetWindowText(LoadResultString(IDS_SPAN_START_AB));
        m_radios[SpanEnd].SetWindowText(LoadResultString(IDS_SPAN_END_AB));
        m_updateSpan.ShowWindow(SW_HIDE);
    } else {
        for (UINT id : {IDC_CHOICE_SPAN_START_BA, IDC_CHOICE_SPAN_END_BA, IDC_MATCH_RATIO, IDC_MATCH_RATIO_LABEL})
            GetDlgItem(static_cast<int>(id))->ShowWindow(SW_HIDE);
    }
    // Without an acquisition setup the update button stays hidden. SetSpanPositionSetup shows it
    // later if the setup arrives once the window exists.
    if (!m_pAcquisition)
        m_updateSpan.ShowWindow(SW_HIDE);
    ShowChoice();
    return TRUE;
}

void CPropertyPageSpan::ShowChoice()
{
    for (int i = 0; i < 4; ++i)
        m_radios[i].SetCheck(i == m_nChoice ? BST_CHECKED : BST_UNCHECKED);
}

void CPropertyPageSpan::SetTraceAB(CTraceInfo* record)
{
    // The comparison has to precede the assignment. Setting the same record again therefore
    // doesn't reactivate the page, which would move the marker back to the span event.
    const bool changed = record != m_pTraceAB.get();
    m_pTraceAB = SharedRecord(record);
    // The page is activated only for a record with a curve index and while the host shows one of
    // the two span modes; otherwise the record is just kept for the next activation. The new
    // record must already be stored, since OnActivatePage reads the member.
    if (changed && record && record->GetIndex() >= 0 && m_pHost
        && (m_pHost->GetCurrentPageMode() == kModeAB || m_pHost->GetCurrentPageMode() == kModeBA))
        OnActivatePage();
}

void CPropertyPageSpan::SetTraceBA(CTraceInfo* record)
{
    const bool changed = record != m_pTraceBA.get();
    m_pTraceBA = SharedRecord(record);
    if (changed && record && record->GetIndex() >= 0 && m_pHost
        && (m_pHost->GetCurrentPageMode() == kModeAB || m_pHost->GetCurrentPageMode() == kModeBA))
        OnActivatePage();
}

void CPropertyPageSpan::SetSpanPositionSetup(CSrzSetupAcquisition* setup)
{
    m_pAcquisition = setup;
    // Before the dialog is created there is no button to show; the pointer is stored and
    // OnInitDialog evaluates it.
    if (setup && m_updateSpan.GetSafeHwnd() && !IsBidirectional())
        m_updateSpan.ShowWindow(SW_SHOW);
}

void CPropertyPageSpan::RefreshPosition()
{
    // The marker has already moved on the graph, so only the text is brought up to date and the
    // marker isn't set again.
    if (CGraphWnd* graph = GetGraphWnd())
        SetPosition(graph->GetMarkerSample(kMarkerA), false);
}

void CPropertyPageSpan::SendToDataView(UINT message, WPARAM wParam)
{
    if (m_pDataView && m_pDataView->GetSafeHwnd())
        m_pDataView->SendMessage(message, wParam, 0);
}

// The BA length behind the mirroring: graph index = samples - cursor - 1. With 1000 samples,
// cursor 0 lies at graph index 999 and cursor 999 at 0. The same formula converts back, as
// ApplySpan does.
int CPropertyPageSpan::SampleCountBA() const
{
    ITrace* trace = m_pTraceBA ? m_pTraceBA->GetTrace() : nullptr;
    auto single = Require<ISinglePulseTrace>(trace);
    LONG count = 0;
    throwIfFailed(single->get_NumberOfSamples(&count), single.get());
    return count;
}

CTraceInfo* CPropertyPageSpan::RecordOfChoice() const
{
    switch (m_nChoice) {
    case SpanStart:
    case SpanEnd:
        return m_pTraceAB.get();
    case SpanStartBA:
    case SpanEndBA:
        return m_pTraceBA.get();
    default:
        return nullptr;
    }
}

int CPropertyPageSpan::OnActivatePage()
{
    // A zoom on an event is dropped on activation: through the data host in the other working
    // modes, and directly on both records in bidirectional mode, provided both are present.
    if (m_pHost && m_pHost->GetWorkingMode() != kBidirectionalMode) {
        if (m_pDataHost)
            m_pDataHost->ClearZoomOnEvent();
    } else if (m_pTraceAB && m_pTraceBA) {
        m_pTraceAB->SetZoomOnEvent(0);
        m_pTraceBA->SetZoomOnEvent(0);
    }
    std::string unit = "km";
    if (m_pUnit)
        m_pUnit->GetUnitText(unit);
    SetDlgItemText(IDC_SPAN_UNIT, unit.c_str());
    CGraphWnd* graph = GetGraphWnd();
    if (graph && graph->GetMarkerManager())
        graph->GetMarkerManager()->SetLinked(false);
    // SendMessage returns only after the data view has handled the page mode, so the marker mode,
    // curve and position set afterwards are the ones that remain. A missing AB span event leaves
    // the marker where it is.
    if (graph && (m_nChoice == SpanStart || m_nChoice == SpanEnd) && Drawn(m_pTraceAB)) {
        SendToDataView(kPageShown, kModeAB);
        graph->SetMarkerMode(kMarkerModeA);
        graph->SetMarkerCurve(m_pTraceAB->GetIndex());
        auto event = EventOf(m_pTraceAB->GetTrace(), m_nChoice == SpanStart ? SpanEvent::Start : SpanEvent::End, false);
        if (event)
            SetPosition(CursorOf(event.get()), true);
    } else if (graph && (m_nChoice == SpanStartBA || m_nChoice == SpanEndBA) && Drawn(m_pTraceBA)) {
        SendToDataView(kPageShown, kModeBA);
        PlaceOnSpanEventBA(m_nChoice);
    }
    ShowMatchRatio();
    return 1;
}

// The caller must have checked the BA record with Drawn, because graph and record are used here
// without a test. Unlike the AB path, a missing span event is an error.
void CPropertyPageSpan::PlaceOnSpanEventBA(int choice)
{
    CGraphWnd* graph = GetGraphWnd();
    const int samples = SampleCountBA();
    graph->SetMarkerMode(kMarkerModeReversedA);
    graph->SetMarkerCurve(m_pTraceBA->GetIndex());
    auto event = EventOf(m_pTraceBA->GetTrace(), choice == SpanStartBA ? SpanEvent::Start : SpanEvent::End);
    SetPosition(samples - CursorOf(event.get()) - 1, true);
}

// A record keeps its trace after its document has gone from the graph (its curve index reset): it
// then has no curve for a marker or a position.
CTraceInfo* CPropertyPageSpan::Drawn(CTraceInfo* record) const
{
    // A non-null result also proves that the graph exists, and callers rely on this when they use
    // their graph pointer after the check.
    CGraphWnd* graph = GetGraphWnd();
    if (!record || !record->GetTrace() || !graph || !graph->HasCurve(record->GetIndex()))
        return nullptr;
    return record;
}

void CPropertyPageSpan::SetPosition(int sampleIndex, bool move)
{
    // The record follows from m_nChoice, so a new choice must be stored before this is called;
    // otherwise the index would be applied to the previous trace's curve.
    CTraceInfo* record = RecordOfChoice();
    CGraphWnd* graph = GetGraphWnd();
    if (!Drawn(record))
        return;
    if (move)
        graph->SetMarkerPosition(kMarkerA, sampleIndex, record->GetIndex(), TRUE);
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", graph->GetEngine()->SampleToDistance(sampleIndex, record->GetIndex()));
    // A tiny negative distance such as -0.00003 is formatted as -0.0000; the sign is removed so
    // that the origin reads 0.0000.
    m_position.SetWindowText(std::string(text) == "-0.0000" ? "0.0000" : text);
}

void CPropertyPageSpan::OnChoiceAB(int choice)
{
    const int previous = m_nChoice;
    CGraphWnd* graph = GetGraphWnd();
    // The click has already changed the radio buttons, so when the choice can't be taken
    // ShowChoice sets them back to the stored one.
    if (!Drawn(m_pTraceAB)) {
        m_nChoice = previous;
        ShowChoice();
        return;
    }
    auto event = EventOf(m_pTraceAB->GetTrace(), choice == SpanStart ? SpanEvent::Start : SpanEvent::End, false);
    if (!event) {
        // Without a span end there is nothing to place: the choice stays.
        ShowChoice();
        return;
    }
    m_nChoice = choice;
    const int other = choice == SpanStart ? SpanEnd : SpanStart;
    // Switching between start and end of the same direction needs no mode message. Coming from a
    // BA choice, or clicking the current choice again, sends it.
    if (IsBidirectional() && previous != other)
        SendToDataView(kPageShown, kModeAB);
    graph->SetMarkerMode(kMarkerModeA);
    graph->SetMarkerCurve(m_pTraceAB->GetIndex());
    SetPosition(CursorOf(event.get()), true);
}

void CPropertyPageSpan::OnChoiceBA(int choice)
{
    const int previous = m_nChoice;
    if (!Drawn(m_pTraceBA)) {
        ShowChoice();
        return;
    }
    m_nChoice = choice;
    const int other = choice == SpanStartBA ? SpanEndBA : SpanStartBA;
    if (previous != other)
        SendToDataView(kPageShown, kModeBA);
    PlaceOnSpanEventBA(choice);
}

void CPropertyPageSpan::Step(CTriangleButton& arrow, int direction)
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph || !graph->GetEngine() || graph->GetMarkerCurve() < 0
        || graph->GetMarkerCurve() >= graph->GetEngine()->GetCurveCount())
        return;
    // The step is worked out from the arrow's repeat state and the samples per column of the
    // marker's curve, which is why the curve index is checked against the curve count first.
    const int step = m_repeat.Next(arrow.IsInRepeatMode() != FALSE,
        graph->GetEngine()->GetSamplesPerColumn(graph->GetMarkerCurve()));
    graph->MoveMarker(kMarkerA, direction * step);
    // The marker is read back from the graph instead of adding up the step, so the text shows
    // where the marker really ended.
    SetPosition(graph->GetMarkerSample(kMarkerA), false);
}

BOOL CPropertyPageSpan::OnMouseWheel(UINT, short delta, CPoint)
{
    if (delta > 0)
        OnStepLeft();
    else
        OnStepRight();
    return TRUE;
}

void CPropertyPageSpan::JumpToEvent(bool before)
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        return;
    const int s = graph->GetMarkerSample(kMarkerA);
    // Both searches return a graph index, or -1 when no event lies on that side; the marker then
    // stays where it is.
    const int found = m_nChoice == SpanStart || m_nChoice == SpanEnd ? FindEventAB(before, s) : FindEventBA(before, s);
    if (found != -1)
        SetPosition(found, true);
}

// Relies on cursors ascending in table order. With cursors 0, 100, 250 and 400 and the marker at
// 250, the search before keeps 0, then 100, and stops at 250 with 100; the search after stops at
// 400. An event exactly under the marker is never the result, so repeated jumps advance.
int CPropertyPageSpan::FindEventAB(bool before, int sampleIndex) const
{
    if (!m_pTraceAB || !m_pTraceAB->GetTrace())
        return -1;
    int candidate = -1;
    ForEachPhysicalEvent(m_pTraceAB->GetTrace(), [&](LONG cursor) {
        if (before) {
            if (cursor < sampleIndex) {
                candidate = cursor;
                return true;
            }
            return candidate == -1;
        }
        if (cursor > sampleIndex) {
            candidate = cursor;
            return false;
        }
        return true;
    });
    return candidate;
}

// Ascending cursors become descending once mirrored, so the stop rules are the reverse of
// FindEventAB. With 1000 samples, cursors 0, 100 and 250 give 999, 899 and 749. From 899, the
// search before stops at the first smaller value, 749; the search after keeps 999 and stops at
// 899.
int CPropertyPageSpan::FindEventBA(bool before, int graphSampleIndex) const
{
    if (!m_pTraceBA || !m_pTraceBA->GetTrace())
        return -1;
    const int samples = SampleCountBA();
    int candidate = -1;
    ForEachPhysicalEvent(m_pTraceBA->GetTrace(), [&](LONG cursor) {
        const int m = samples - cursor - 1;
        if (before) {
            if (m < graphSampleIndex) {
                candidate = m;
                return false;
            }
            return true;
        }
        if (m > graphSampleIndex) {
            candidate = m;
            return true;
        }
        return candidate == -1;
    });
    return candidate;
}

LRESULT CPropertyPageSpan::OnTypedValue(WPARAM, LPARAM)
{
    ApplyTypedPosition();
    return 0;
}

void CPropertyPageSpan::ApplyTypedPosition()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!Drawn(m_pTraceAB))
        return;
    // The table itself isn't used; a trace without one raises an error here, before the marker is
    // moved.
    TableOf(m_pTraceAB->GetTrace());
    auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    throwIfFailed(measurements->put_Trace(m_pTraceAB->GetTrace()), measurements.get());
    CString text;
    m_position.GetWindowText(text);
    // The leading number of the text; none reads 0.
    const double typed = std::strtod(text.GetString(), nullptr);
    LONG index = 0;
    // DistanceToIndex takes metres. Without a unit object the typed number counts as kilometres,
    // so 1.5 becomes 1500.0.
    throwIfFailed(measurements->DistanceToIndex(m_pUnit ? m_pUnit->DisplayToMeters(typed) : typed * 1000.0, &index),
        measurements.get());
    graph->SetMarkerPosition(kMarkerA, index, m_pTraceAB->GetIndex(), TRUE);
}

void CPropertyPageSpan::SetSpan()
{
    try {
        const int marker = ApplySpan();
        if ((m_pTraceAB && m_pTraceAB->GetTrace()) || (m_pTraceBA && m_pTraceBA->GetTrace())) {
            // The data view handles the change first; the marker is set after that, so it ends on
            // the index from ApplySpan whatever the view did with it.
            SendToDataView(kSpanChanged, 0);
            SetPosition(marker, true);
        }
    } catch (const ComError& error) {
        // The code alone isn't enough, because interface-specific HRESULTs may be reused by other
        // components with another meaning. Only together with the source is it shown as a wrong
        // span order.
        if (error.code() == kSpanStartAfterEnd && FromEventManagement(error))
            ShowSpanError();
        else if (m_pHost)
            m_pHost->ShowComError(error.code());
    }
    if (m_pHost)
        m_pHost->RefreshTitle();
}

void CPropertyPageSpan::ShowSpanError()
{
    if (m_pHost)
        m_pHost->MessageBox(IsBidirectional() ? IDS_SPAN_ORDER_REVERSED : IDS_SPAN_ORDER, IDS_SPAN_CAPTION,
            MB_OK | MB_ICONEXCLAMATION);
}

// The marker's sample index after the span was set (or kept).
int CPropertyPageSpan::ApplySpan()
{
    CGraphWnd* graph = GetGraphWnd();
    if (!graph)
        throwIfFailed(E_POINTER);
    const int i = graph->GetMarkerSample(kMarkerA);
    // Start and end may be equal outside bidirectional mode; a page without a host is treated the
    // same way. The flag is used for the AB choices only.
    const bool allowEqual = !m_pHost || m_pHost->GetWorkingMode() != kBidirectionalMode;
    const int decimals = m_pGeneral ? static_cast<int>(m_pGeneral->GetDistanceDecimals()) : 4;
    const auto refuse = [this](UINT text) {
        if (m_pHost)
            m_pHost->MessageBox(text, IDS_SPAN_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    };
    const auto manage = [](ITrace* trace) {
        auto management = object_calls::Create<IEventManagement2>(CLSID_EventManagement);
        throwIfFailed(management->put_Trace(trace), management.get());
        return management;
    };

    if (m_nChoice == SpanStart || m_nChoice == SpanEnd) {
        if (!m_spMeasurementsAB || !m_pTraceAB)
            throwIfFailed(E_POINTER);
        ITrace* trace = m_pTraceAB->GetTrace();
        double distance = 0.0;
        throwIfFailed(m_spMeasurementsAB->IndexToDistance(i, &distance), m_spMeasurementsAB.get());
        // Marker and opposite span event are rounded to the same number of decimals before they
        // are compared, and these rounded values are also what is stored.
        const double p = span_rules::RoundToResolution(distance, decimals);
        // Both events are required even though only one is replaced, since SetSpans takes the
        // pair. A trace lacking either ends in the error path of SetSpan.
        auto start = EventOf(trace, SpanEvent::Start);
        auto end = EventOf(trace, SpanEvent::End);
        if (m_nChoice == SpanStart) {
            const double e = span_rules::RoundToResolution(PositionOf(end.get()), decimals);
            if (!span_rules::AcceptStart(p, e, allowEqual)) {
                refuse(IDS_SPAN_ORDER);
                // A refused position returns the unchanged event's cursor, so SetSpan moves the
                // marker back to the valid span start.
                return CursorOf(start.get());
            }
            auto management = manage(trace);
            throwIfFailed(management->SetSpans(p, e), management.get());
            // The event is fetched again because the span has just changed, and the marker should
            // land on the cursor the table now reports, not on the requested sample.
            return CursorOf(EventOf(trace, SpanEvent::Start).get());
        }
        const double s = span_rules::RoundToResolution(PositionOf(start.get()), decimals);
        if (!span_rules::AcceptEnd(p, s, allowEqual)) {
            refuse(IDS_SPAN_ORDER);
            return CursorOf(end.get());
        }
        // This compares with the unrounded position of the old end, so it must be worked out
        // before SetSpans2 replaces that end.
        const VARIANT_BOOL afterEnd = p >= PositionOf(end.get()) ? VARIANT_TRUE : VARIANT_FALSE;
        auto management = manage(trace);
        throwIfFailed(management->SetSpans2(s, p, afterEnd), management.get());
        return CursorOf(EventOf(trace, SpanEvent::End).get());
    }

    if (!m_spMeasurementsBA || !m_pTraceBA)
        throwIfFailed(E_POINTER);
    ITrace* trace = m_pTraceBA->GetTrace();
    const int samples = SampleCountBA();
    double p = 0.0;
    // The graph index is mirrored back to the trace's own index before it is converted. Positions
    // for BA are compared and stored unrounded.
    throwIfFailed(m_spMeasurementsBA->IndexToDistance(samples - i - 1, &p), m_spMeasurementsBA.get());
    const bool start = m_nChoice == SpanStartBA;
    const double s = PositionOf(EventOf(trace, SpanEvent::Start).get());
    const double e = PositionOf(EventOf(trace, SpanEvent::End).get());
    // The fiber end is read only when the span end is being set, so a missing one doesn't hinder
    // setting the start.
    const bool accepted = start
        ? span_rules::AcceptStartReversed(p, e)
        : span_rules::AcceptEndReversed(p, s, PositionOf(EventOf(trace, SpanEvent::FiberEnd).get()));
    if (accepted) {
        auto management = manage(trace);
        throwIfFailed(start ? management->SetSpans(p, e) : management->SetSpans(s, p), management.get());
    } else {
        refuse(IDS_SPAN_ORDER_REVERSED);
    }
    // Serves the accepted and the refused case alike: the table holds either the new event or the
    // old one, and its cursor is mirrored for the graph.
    return samples - CursorOf(EventOf(trace, start ? SpanEvent::Start : SpanEvent::End).get()) - 1;
}

void CPropertyPageSpan::OnUpdateSpanPosition()
{
    if (!m_pAcquisition || !m_pDataHost || !m_pTraceAB || !m_pTraceAB->GetTrace())
        return;
    auto table = TableOf(m_pTraceAB->GetTrace());
    ComPtr<IEvent> first;
    throwIfFailed(table->get_Item(0, first.put()), table.get());
    if (!first)
        throwIfFailed(E_POINTER);
    // The start is passed on as a magnitude: a first event at -500.0 gives 500.0. Without a unit
    // object both texts stay empty while the numbers are still handed over.
    const double start = std::abs(PositionOf(first.get()));
    const double end = m_pTraceAB->GetSpanEndPosition();
    std::string startText, endText;
    if (m_pUnit) {
        m_pUnit->FormatDistance(start, startText, true, true, false, 4);
        m_pUnit->FormatDistance(end, endText, true, true, false, 4);
    }
    m_pDataHost->UpdateSpanPosition(this, startText, endText, start, end);
}

void CPropertyPageSpan::ZoomOnSelection()
{
    CGraphWnd* graph = GetGraphWnd();
    // Zooming applies to the AB trace outside bidirectional mode. A selection that yields no zoom
    // leaves the view unchanged.
    if (!Drawn(m_pTraceAB) || (m_pHost && m_pHost->GetWorkingMode() == kBidirectionalMode))
        return;
    if (const auto zoom = ZoomOfSelection(*m_pTraceAB)) {
        const int index = m_pTraceAB->GetIndex();
        graph->ZoomToSpan(zoom->centre, zoom->start, zoom->end, index, index, index);
    }
}
