/*
 * Edits one event, new or existing, by the four markers, a typed location and a type choice, and
 * hands the result to the server's event management on OK. SetEditedEvent takes the event and a
 * backup copy; OnInitDialog then fills the fields through LoadEventValues, so the event must be
 * set before the window is created. Marker moves and type changes run Recompute, which keeps the
 * measured loss and reflectance in members that WriteMarkers later stores. OnOK inserts the event
 * or replaces it through Reinsert, while OnCancel uses the backup to restore the type.
 */
#include "app/Duve/pages/CDlgEventEditInsert.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/ObjectCopy.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/dialogs/CDlgEventType.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/pages/EventPanelSupport.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/com/ComError.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/controls/ImageApi.h"
#include "platform/framework/DataExchange.h"
#include "ruro/Ruro/RuroMessages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using object_calls::Query;
using object_calls::Require;

BEGIN_MESSAGE_MAP(CDlgEventEditInsert, CDialog)
    ON_BN_CLICKED(IDC_EVENT_TYPE_BUTTON, OnEventType)
    ON_WM_MOUSEWHEEL()
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(RURO_WM_ENTRY, OnEntry)
    ON_MESSAGE(CDgMarkerNavigator::kNotify, OnNavigatorNotify)
END_MESSAGE_MAP()

namespace {

constexpr const char* kNoValue = "---";

// The format must take a precision and then a double, as "%.*f" does: 3 decimals and 0.25 give
// "0.250". Longer text is cut to the buffer.
CString FormatDecimals(const char* format, int decimals, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, decimals, value);
    return text;
}

} // namespace

// A new event counts as modified from the start, so OK always writes its markers; an existing one
// becomes modified only through a user action.
CDlgEventEditInsert::CDlgEventEditInsert(int mode, CTraceInfo* record, CGraphWnd* graph,
    ITraceMeasurements* measurements, bool reversed, CPropertyPageEvent* page, const CDistanceUnit* unit)
    : CDialog(IDD_EVENT_EDIT_EVENT, nullptr), m_pTraceInfo(SharedRecord(record)),
      m_pNavigator(std::make_unique<CDgMarkerNavigator>(record, nullptr, unit)), m_nMode(mode), m_pGraph(graph),
      m_bReversed(reversed), m_bModified(mode == Change ? 0 : 1), m_pUnit(unit), m_spMeasurements(measurements),
      m_pPage(page)
{
    m_pNavigator->SetTraceMeasurements(measurements);
}

CDlgEventEditInsert::~CDlgEventEditInsert()
{
    if (m_hTypeIcon)
        ::DestroyIcon(m_hTypeIcon);
}

// The linked flag goes back when the panel ends, while the graph surely exists.
void CDlgEventEditInsert::RestoreLinked()
{
    if (m_pGraph && m_pGraph->GetMarkerManager())
        m_pGraph->GetMarkerManager()->SetLinked(m_nSavedLinked != 0);
}

BOOL CDlgEventEditInsert::Create(CWnd* parent)
{
    return CDialog::Create(IDD_EVENT_EDIT_EVENT, parent);
}

void CDlgEventEditInsert::SetEditedEvent(int index)
{
    m_nItemIndex = index;
    ComPtr<IEventCollection> table;
    throwIfFailed(m_pTraceInfo->GetTrace()->get_EventTable(table.put()), m_pTraceInfo->GetTrace());
    auto events = Require<IEventCollection>(table.get());
    ComPtr<IEvent> item;
    throwIfFailed(events->get_Item(index, item.put()), events.get());
    m_spEvent = Require<IPhysicalEvent2>(item.get());
    // The copy is taken before any edit. Type changes go straight into m_spEvent, so this is the
    // only record of the old state, used by OnCancel and by Reinsert when the server refuses the
    // edited event.
    m_spBackup = CopyDataObjectAs<IPhysicalEvent2>(m_spEvent.get());
}

void CDlgEventEditInsert::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_EVENT_LOCATION, m_location);
    DDX_Control(dx, IDC_EVENT_REFLECTANCE, m_reflectance);
    DDX_Control(dx, IDC_EVENT_LOSS, m_loss);
}

BOOL CDlgEventEditInsert::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_reflectance.SetTitle(ProgramString(IDS_KEYPAD_REFLECTANCE, "Reflectance").c_str());
    m_loss.SetTitle(ProgramString(IDS_KEYPAD_LOSS, "Loss").c_str());
    m_location.SetTitle(ProgramString(IDS_KEYPAD_LOCATION, "Location").c_str());
    const int curve = m_pTraceInfo->GetIndex();
    if (m_pGraph) {
        if (CMarkerManager* markers = m_pGraph->GetMarkerManager()) {
            // Save first, then unlink: RestoreLinked puts this value back on both ways out of the
            // panel.
            m_nSavedLinked = markers->IsLinked() ? 1 : 0;
            markers->SetLinked(false);
        }
        m_pGraph->EnableMarkerPicking(TRUE);
        m_pGraph->EnableEventMarkPicking(curve, FALSE);
        m_pGraph->SetMarkerCurve(curve);
        m_pGraph->SetMarkerMode(m_bReversed ? 6 : 3);
    }
    // Graph and typing flag must be in place before the navigator is embedded. Typing is off there
    // because this panel has its own location field.
    m_pNavigator->m_pGraph = m_pGraph;
    m_pNavigator->m_bTypingAllowed = false;
    event_panel::EmbedNavigator(*this, *m_pNavigator, false);
    m_pNavigator->SetMarkerMode(2);

    int integers = 0;
    int decimals = 0;
    CDistanceUnit::GetDefaultPrecision(integers, decimals);
    m_location.SetFormat(CNumericEdit::Decimal);
    m_location.SetMaxInteger(integers);
    m_location.SetMaxDecimal(decimals);
    m_location.SetMargins(1, 1);
    m_location.SetWndForMessage(this);
    m_location.EnableErrorDialog(FALSE);
    double start = 0.0;
    double end = 0.0;
    // The typed range is the curve's view, given with six decimals so that rounding to the display
    // precision does not shift the limits. Without a graph both limits stay 0.
    if (m_pGraph && m_pGraph->GetEngine())
        m_pGraph->GetEngine()->GetCurveView(curve, start, end);
    m_location.SetMinValue(FormatDecimals("%.*f", 6, start));
    m_location.SetMaxValue(FormatDecimals("%.*f", 6, end));
    // The location of an existing event can be changed only by moving the markers; the field is
    // open for a new one.
    m_location.EnableWindow(m_nMode != Change);
    // The digit count applies to both sides of the decimal point: loss takes up to three each,
    // within -1.00 to 5.00, reflectance up to two, within -80.0 to 0.0.
    const struct {
        CQvtNumericEdit& edit;
        int digits;
        const char* minimum;
        const char* maximum;
    } values[] = {{m_loss, 3, "-1.00", "5.00"}, {m_reflectance, 2, "-80.0", "0.0"}};
    for (const auto& v : values) {
        v.edit.SetFormat(CNumericEdit::Decimal);
        v.edit.SetMaxInteger(v.digits);
        v.edit.SetMaxDecimal(v.digits);
        v.edit.SetMargins(1, 1);
        v.edit.SetMinValue(CString(v.minimum));
        v.edit.SetMaxValue(CString(v.maximum));
        v.edit.SetWndForMessage(this);
    }
    // Runs after the fields have their formats and limits, since it fills them with the event's
    // values.
    LoadEventValues();
    m_bClosing = false;
    return TRUE;
}

int CDlgEventEditInsert::Decimals(LONG (CSrzSetupGeneral::*get)() const) const
{
    CSrzSetupGeneral defaults;
    return static_cast<int>(((m_pGeneral ? *m_pGeneral : defaults).*get)());
}

CString CDlgEventEditInsert::LocationText(double display) const
{
    int integers = 0;
    int decimals = 0;
    CDistanceUnit::GetDefaultPrecision(integers, decimals);
    return FormatDecimals("%-.*f", decimals, display);
}

void CDlgEventEditInsert::LoadEventValues()
{
    // This replaces the mode given in OnInitDialog, now taking the reversed view into account.
    m_pNavigator->SetMarkerMode(m_bReversed ? 3 : 2);
    // Loss and reflectance are results of the markers, so the user can read them but not type in
    // them.
    m_loss.EnableWindow(FALSE);
    m_reflectance.EnableWindow(FALSE);
    EEventType type{};
    LONG status = 0;
    throwIfFailed(m_spEvent->get_Type(&type), m_spEvent.get());
    throwIfFailed(m_spEvent->get_Status(&status), m_spEvent.get());
    // Events whose values the markers do not give (end of analysis, continuous fibre...) keep theirs.
    if (m_nMode == Change && type != PositiveSplice && type != NegativeSplice && type != Reflection && status != Echo)
        m_bRecomputeAllowed = 0;
    std::string loss;
    std::string reflectance;
    if (m_pFormatter) {
        m_pFormatter->FormatEventAndSection(m_spEvent.get(), loss);
        m_pFormatter->FormatThresholdValue(m_spEvent.get(), reflectance);
    }
    double position = 0.0;
    throwIfFailed(m_spEvent->get_Position(&position), m_spEvent.get());
    // Seen from the far end, an event's place is its distance from the span end. With the span end
    // at 20000 m, an event at 5000 m is shown at 15000 m.
    if (m_bReversed) {
        double spanEnd = 0.0;
        ComPtr<IEventCollection> table;
        throwIfFailed(m_pTraceInfo->GetTrace()->get_EventTable(table.put()), m_pTraceInfo->GetTrace());
        LONG count = 0;
        if (table)
            throwIfFailed(table->get_Count(&count), table.get());
        ComPtr<IPhysicalEvent> end;
        if (count > 0)
            throwIfFailed(table->get_SpanEndEvent(end.put()), table.get());
        if (end)
            throwIfFailed(end->get_Position(&spanEnd), end.get());
        position = spanEnd - position;
    }
    // Without a distance unit the position is shown as the server gives it and the unit label
    // stays empty.
    m_strLocation = LocationText(m_pUnit ? m_pUnit->MetersToDisplay(static_cast<float>(position)) : position);
    std::string unit;
    if (m_pUnit)
        m_pUnit->GetUnitText(unit);
    SetDlgItemText(IDC_EVENT_LOCATION_UNIT, CString(unit.c_str()));
    m_loss.SetWindowText(CString(loss.c_str()));
    m_reflectance.SetWindowText(CString(reflectance.c_str()));
    m_location.SetWindowText(m_strLocation);
    CString title;
    if (m_nMode == Insert)
        title = ProgramString(IDS_INSERT_EVENT, "Insert Event").c_str();
    else if (m_strEventNumber.IsEmpty())
        title = ProgramString(IDS_CHANGE_EVENT, "Change Event").c_str();
    else
        title.Format("%s %s %s", ProgramString(IDS_CHANGE_EVENT, "Change Event").c_str(),
            ProgramString(IDS_COLUMN_NUMBER, "No.").c_str(), m_strEventNumber.GetString());
    SetWindowText(title);
    UpdateTypeButton();
    UpdateData(FALSE);
    if (m_pGraph)
        m_pGraph->Invalidate(TRUE);
    m_pNavigator->RefreshMarkerA();
    m_pNavigator->RefreshMarkerB();
    m_pNavigator->RefreshDifference();
    // The navigator was embedded with its reversed argument false, so its labels are turned here,
    // after the refreshes.
    if (m_bReversed)
        event_panel::TurnLabels(*m_pNavigator);
}

void CDlgEventEditInsert::UpdateTypeButton()
{
    EEventType type{};
    LONG status = 0;
    throwIfFailed(m_spEvent->get_Type(&type), m_spEvent.get());
    throwIfFailed(m_spEvent->get_Status(&status), m_spEvent.get());
    m_hTypeIcon = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(event_edit::TypeIcon(type, status)));
    ::SendMessageW(::GetDlgItem(m_hWnd, IDC_EVENT_TYPE_BUTTON), BM_SETIMAGE, IMAGE_ICON,
        reinterpret_cast<LPARAM>(m_hTypeIcon));
    // For a new event the button stays enabled whatever its type; the test below is for existing
    // events.
    if (m_nMode != Change)
        return;
    ComPtr<ISubEventCollection> subEvents;
    throwIfFailed(m_spEvent->get_SubEvents(subEvents.put()), m_spEvent.get());
    LONG subCount = 0;
    if (subEvents)
        throwIfFailed(subEvents->get_Count(&subCount), subEvents.get());
    // An existing event can change type only if it is a plain reflection: either status flag, or a
    // single sub-event, disables the button.
    const bool reflective = type == Reflection && !(status & (LaunchLevel | Saturated)) && subCount < 1;
    GetDlgItem(IDC_EVENT_TYPE_BUTTON)->EnableWindow(reflective);
}

void CDlgEventEditInsert::OnEventType()
{
    CDlgEventType dialog(this, m_nMode == Change);
    if (dialog.DoModal() != IDOK)
        return;
    if (m_hTypeIcon)
        ::DestroyIcon(m_hTypeIcon);
    m_hTypeIcon = nullptr;
    // The choice is written into the live event at once, not on OK, which is why OnCancel has to
    // restore the type.
    const bool statusChanged = event_edit::ChooseType(m_spEvent.get(), m_spBackup.get(),
        static_cast<EEventType>(dialog.GetType()), dialog.GetSubType());
    // Choosing the type the event already has does not count as a change, so OK can still close
    // without touching the server.
    if (m_nMode == Change && statusChanged)
        m_bModified = 1;
    // The new type is already in the event here: the button picks its icon from it, and Recompute
    // decides from it whether a reflectance is measured.
    UpdateTypeButton();
    Recompute();
}

double CDlgEventEditInsert::Distance(LONG sample) const
{
    double distance = 0.0;
    throwIfFailed(m_spMeasurements->IndexToDistance(sample, &distance), m_spMeasurements.get());
    return distance;
}

int CDlgEventEditInsert::CurveSampleCount() const
{
    // No graph or no engine gives 0 samples.
    return m_pGraph && m_pGraph->GetEngine() ? m_pGraph->GetEngine()->GetSampleCount(m_pTraceInfo->GetIndex()) : 0;
}

void CDlgEventEditInsert::Recompute()
{
    const int curve = m_pTraceInfo->GetIndex();
    const event_edit::Cursors c = event_panel::TraceCursors(*m_pGraph, curve, m_bReversed);
    // The location shown is a place on screen, while c holds cursors on the trace. In a reversed
    // view the two differ, so the location is read from marker 2 and c serves only the
    // measurements.
    const int shownA = m_bReversed ? m_pGraph->GetMarkerSample(2) : c.a;
    m_strLocation = LocationText(m_pGraph->GetEngine()->SampleToDistance(m_bReversed ? shownA : c.a, curve));
    m_location.SetWindowText(m_strLocation);
    std::string unit;
    if (m_pUnit)
        m_pUnit->GetUnitText(unit);
    SetDlgItemText(IDC_EVENT_LOCATION_UNIT, CString(unit.c_str()));
    // While a marker is dragged the server may refuse the cursors for a moment (B passing b, say):
    // the values read "---" until the markers are in order again.
    CString loss = kNoValue;
    CString reflectance = kNoValue;
    try {
        // The server expects the four distances in the order outer A, A, B, outer B. m_dLoss is
        // the value WriteMarkers stores; the text is only its rounded form.
        throwIfFailed(m_spMeasurements->SpliceLoss(Distance(c.subA), Distance(c.a), Distance(c.b), Distance(c.subB), &m_dLoss),
            m_spMeasurements.get());
        loss = FormatDecimals("%.*f", Decimals(&CSrzSetupGeneral::GetLossDecimals), m_dLoss);
        // Loss has its text by now, so a failure in this call leaves the loss visible and only the
        // reflectance at "---".
        reflectance = ReflectanceText(c);
    } catch (const ComError&) {
    }
    m_loss.SetWindowText(loss);
    m_reflectance.SetWindowText(reflectance);
}

CString CDlgEventEditInsert::ReflectanceText(const event_edit::Cursors& c)
{
    EEventType type{};
    throwIfFailed(m_spEvent->get_Type(&type), m_spEvent.get());
    // Only a reflection has a peak to measure; other types return early and spare reading the
    // whole sample array.
    if (type != Reflection)
        return kNoValue;
    auto raw = Require<IRawSamples>(m_pTraceInfo->GetTrace());
    SAFEARRAY* array = nullptr;
    throwIfFailed(raw->get_RawSamples(&array), raw.get());
    const auto levels = SafeArrayValue(array).toVector<std::uint16_t>();
    // Samples that do not convert to 16-bit values are reported as a COM error, so that
    // Recompute's catch handles them like a refused measurement.
    if (!levels)
        throw ComError(E_INVALIDARG);
    // Reflectance is measured to the peak between the two cursors, not to B, so the peak's sample
    // index is found first and then turned into a distance.
    const LONG peak = event_edit::PeakSample(levels->data(), static_cast<LONG>(levels->size()), c.a, c.b);
    throwIfFailed(m_spMeasurements->Reflectance(Distance(c.subA), Distance(c.a), Distance(peak), &m_dReflectance),
        m_spMeasurements.get());
    if (!std::isfinite(m_dReflectance))
        return kNoValue;
    return FormatDecimals("%.*f", Decimals(&CSrzSetupGeneral::GetReflectanceDecimals), m_dReflectance);
}

void CDlgEventEditInsert::OnGraphMarkerMoved(int marker)
{
    // Set before the test below, so a move counts as an edit even for an event whose values are
    // not recomputed.
    m_bModified = 1;
    m_pNavigator->RefreshDifference();
    m_pNavigator->RefreshMarkerA();
    m_pNavigator->RefreshMarkerB();
    if (!m_bRecomputeAllowed)
        return;
    m_pNavigator->SelectMarker(event_panel::NavigatorMarker(marker, m_bReversed));
    Recompute();
}

LRESULT CDlgEventEditInsert::OnEntry(WPARAM control, LPARAM)
{
    // An error message shown while one entry is being handled can bring another entry message in.
    // The flag makes the nested one return at once instead of applying the location twice.
    if (m_bEnteringValue)
        return 1;
    m_bEnteringValue = true;
    try {
        // Entries from the other fields are accepted without action, as their values come from the
        // markers.
        if (static_cast<int>(control) == IDC_EVENT_LOCATION && m_bRecomputeAllowed)
            ApplyTypedLocation();
    } catch (const ComError& error) {
        if (m_errorShown)
            m_errorShown(error.code());
    }
    m_bEnteringValue = false;
    return 1;
}

void CDlgEventEditInsert::ApplyTypedLocation()
{
    m_bModified = 1;
    // Text that is not a number reads as 0 and then has to pass the same range test.
    const double typed = std::atof(m_location.GetWindowText().GetString());
    const int curve = m_pTraceInfo->GetIndex();
    double start = 0.0;
    double end = 0.0;
    m_pGraph->GetEngine()->GetCurveView(curve, start, end);
    // Both ends of the view are allowed. With a view from 0 to 20, typing 20 places the event and
    // typing 25 beeps and leaves event and markers as they were.
    if (typed < start || typed > end) {
        // The Enter that confirmed the refused value must not also close the panel.
        m_bSkipNextOk = true;
        ::MessageBeep(MB_ICONASTERISK);
        return;
    }
    // Marker numbers do not follow the order of the cursors: 3 is outer A, 1 is A, 2 is B and 4 is
    // outer B. WriteMarkers uses the same mapping, so keep the two alike.
    const event_edit::Cursors shown{m_pGraph->GetMarkerSample(3), m_pGraph->GetMarkerSample(1),
        m_pGraph->GetMarkerSample(2), m_pGraph->GetMarkerSample(4)};
    const LONG a = m_pGraph->ComputeSampleOfDistance(typed, curve);
    // The typed place gives only cursor A. The other three are derived from it, the present marker
    // positions and the sample count.
    const event_edit::Cursors placed = event_edit::AtTypedLocation(a, shown, CurveSampleCount());
    // The event and the graph get the same four samples, so the stored cursors match what the user
    // sees; the navigator is refreshed last because it reads the graph.
    throwIfFailed(m_spEvent->put_CursorA(placed.a), m_spEvent.get());
    throwIfFailed(m_spEvent->put_SubCursorA(placed.subA), m_spEvent.get());
    throwIfFailed(m_spEvent->put_CursorB(placed.b), m_spEvent.get());
    throwIfFailed(m_spEvent->put_SubCursorB(placed.subB), m_spEvent.get());
    m_pGraph->SetMarkerPosition(1, placed.a, curve, TRUE);
    m_pGraph->SetMarkerPosition(2, placed.b, curve, TRUE);
    m_pGraph->SetMarkerPosition(3, placed.subA, curve, TRUE);
    m_pGraph->SetMarkerPosition(4, placed.subB, curve, TRUE);
    m_pNavigator->RefreshMarkerA();
    m_pNavigator->RefreshMarkerB();
    m_pNavigator->RefreshDifference();
    m_strLocation = m_location.GetWindowText();
}

LRESULT CDlgEventEditInsert::OnNavigatorNotify(WPARAM, LPARAM)
{
    // Any notification from the navigator, whichever button or arrow caused it, turns the wheel on
    // again.
    m_bWheelEnabled = 1;
    return 0;
}

BOOL CDlgEventEditInsert::OnMouseWheel(UINT, short delta, CPoint)
{
    if (m_bWheelEnabled == 1)
        event_panel::Wheel(*m_pNavigator, delta);
    return TRUE;
}

void CDlgEventEditInsert::WriteMarkers()
{
    auto pulse = Require<ISinglePulseTrace>(m_pTraceInfo->GetTrace());
    LONG samples = 0;
    throwIfFailed(pulse->get_NumberOfSamples(&samples), pulse.get());
    event_edit::Cursors c{m_pGraph->GetMarkerSample(3), m_pGraph->GetMarkerSample(1), m_pGraph->GetMarkerSample(2),
        m_pGraph->GetMarkerSample(4)};
    // The cursors are put in order within the trace's sample count first, as they stand on screen,
    // and only then mirrored. Mirroring turns them from view samples into trace samples, which is
    // what the event stores.
    c = event_edit::Ordered(c, samples);
    if (m_bReversed)
        c = event_edit::Mirrored(c, CurveSampleCount());
    throwIfFailed(m_spEvent->put_SubCursorA(c.subA), m_spEvent.get());
    throwIfFailed(m_spEvent->put_CursorA(c.a), m_spEvent.get());
    throwIfFailed(m_spEvent->put_CursorB(c.b), m_spEvent.get());
    throwIfFailed(m_spEvent->put_SubCursorB(c.subB), m_spEvent.get());
    // Zero positions: the server places the event by its cursors.
    throwIfFailed(m_spEvent->put_SubCursorAPosition(0.0), m_spEvent.get());
    throwIfFailed(m_spEvent->put_CursorAPosition(0.0), m_spEvent.get());
    throwIfFailed(m_spEvent->put_CursorBPosition(0.0), m_spEvent.get());
    throwIfFailed(m_spEvent->put_SubCursorBPosition(0.0), m_spEvent.get());
    // These are the results of the last Recompute; nothing is measured again on OK.
    throwIfFailed(m_spEvent->put_Loss(m_dLoss), m_spEvent.get());
    throwIfFailed(m_spEvent->put_Reflectance(m_dReflectance), m_spEvent.get());
}

void CDlgEventEditInsert::InsertNew(IEventManagement* management)
{
    throwIfFailed(management->InsertEvent(m_spEvent.get(), VARIANT_FALSE), management);
}

// Deleted and inserted again, so that the server rebuilds the sections around it; a section the
// user changed keeps its attenuation over its new length.
void CDlgEventEditInsert::Reinsert(IEventManagement* management)
{
    auto state = Require<IEventState>(m_spEvent.get());
    throwIfFailed(state->put_EventChanged(VARIANT_TRUE), state.get());
    ComPtr<IEventCollection> table;
    throwIfFailed(m_pTraceInfo->GetTrace()->get_EventTable(table.put()), m_pTraceInfo->GetTrace());
    auto events = Require<IEventCollection>(table.get());
    LONG count = 0;
    throwIfFailed(events->get_Count(&count), events.get());
    struct Neighbour {
        LONG index;
        LONG cursor = 0;
        bool exists = false;
        bool keepsAttenuation = false;
        double attenuation = 0.0;
    };
    // Gathers what must be known of a neighbouring section before the deletion. An index outside
    // the table, as beside the first or last event, gives a record with exists false, cursor 0 and
    // no attenuation to keep.
    auto neighbour = [&](LONG index, bool farEnd) {
        Neighbour n{index};
        if (index < 0 || index >= count)
            return n;
        ComPtr<IEvent> item;
        throwIfFailed(events->get_Item(index, item.put()), events.get());
        auto section = Require<IFiberSection>(item.get());
        n.exists = true;
        // For the section before, the near end is taken, and for the one after, the far end;
        // together they bound the stretch in which the event may move.
        throwIfFailed(farEnd ? section->get_CursorB(&n.cursor) : section->get_CursorA(&n.cursor), section.get());
        VARIANT_BOOL changed = VARIANT_FALSE;
        throwIfFailed(Require<IEventState>(section.get())->get_EventChanged(&changed), section.get());
        n.keepsAttenuation = changed != VARIANT_FALSE;
        if (n.keepsAttenuation)
            throwIfFailed(section->get_Attenuation(&n.attenuation), section.get());
        return n;
    };
    // Both neighbours are read before DeleteEvent, because the server rebuilds the sections and
    // their changed marks and attenuations could not be read afterwards.
    const Neighbour before = neighbour(m_nItemIndex - 1, false);
    const Neighbour after = neighbour(m_nItemIndex + 1, true);
    LONG cursorA = 0;
    throwIfFailed(m_spEvent->get_CursorA(&cursorA), m_spEvent.get());
    // With the section before starting at sample 1000 and the one after ending at 9000, an event
    // moved to 4000 stays between them and their indices still fit. At 9500 it has passed the
    // second, so the saved attenuations belong to other stretches and are dropped. An event with
    // no section after it also skips the step.
    const bool staysBetween = after.exists && before.cursor < cursorA && cursorA < after.cursor;
    throwIfFailed(management->DeleteEvent(m_nItemIndex), management);
    const HRESULT inserted = management->InsertEvent(m_spEvent.get(), VARIANT_FALSE);
    if (FAILED(inserted)) {
        // The old event is already deleted, so the backup goes in to keep the table complete
        // before the first error is passed on. If that insertion fails too, its own error is
        // thrown instead.
        throwIfFailed(management->InsertEvent(m_spBackup.get(), VARIANT_FALSE), management);
        throw ComError(inserted);
    }
    if (!staysBetween)
        return;
    // The table is fetched again, since the deletion and insertion have changed its sections.
    ComPtr<IEventCollection> rebuilt;
    throwIfFailed(m_pTraceInfo->GetTrace()->get_EventTable(rebuilt.put()), m_pTraceInfo->GetTrace());
    for (const Neighbour& n : {before, after}) {
        if (!n.keepsAttenuation)
            continue;
        ComPtr<IEvent> item;
        throwIfFailed(rebuilt->get_Item(n.index, item.put()), rebuilt.get());
        auto section = Require<IFiberSection>(item.get());
        // The rebuilt section gets its changed mark back along with its loss.
        throwIfFailed(Require<IEventState>(section.get())->put_EventChanged(VARIANT_TRUE), section.get());
        double length = 0.0;
        throwIfFailed(item->get_Length(&length), item.get());
        // Attenuation is per unit of length, so the loss follows the new length: 0.0002 over 5000
        // gives 1.0, and over 4000 it gives 0.8.
        throwIfFailed(section->put_Loss(length * n.attenuation), section.get());
    }
}

void CDlgEventEditInsert::OnOK()
{
    // Swallows exactly one OK, the one caused by the Enter that confirmed a refused location; the
    // next OK works normally.
    if (m_bSkipNextOk) {
        m_bSkipNextOk = false;
        return;
    }
    UpdateData(TRUE);
    try {
        // Markers go into the event before the server is called, since both InsertNew and Reinsert
        // pass that same event on.
        if (m_bModified)
            WriteMarkers();
        // An existing event without modifications skips the server altogether, and the panel just
        // closes.
        if (m_nMode == Insert || m_bModified) {
            auto management = object_calls::Create<IEventManagement>(CLSID_EventManagement);
            // The management object must be given the trace before it can insert or delete in it.
            throwIfFailed(management->put_Trace(m_pTraceInfo->GetTrace()), management.get());
            if (m_nMode == Insert)
                InsertNew(management.get());
            else
                Reinsert(management.get());
        }
    } catch (const ComError& error) {
        // The panel stays open with its markers and values, so the user can correct them and try
        // again.
        if (m_errorShown)
            m_errorShown(error.code());
        return;
    }
    m_pGraph->SetMarkerMode(2);
    Close();
}

void CDlgEventEditInsert::Close()
{
    RestoreLinked();
    if (m_pPage)
        m_pPage->RestoreAfterEventDialog();
    // The owner is told after the linked flag and the page are restored and before the window
    // goes, so it finds the view in order.
    m_bClosing = true;
    if (m_closed)
        m_closed(true);
    DestroyWindow();
}

void CDlgEventEditInsert::OnCancel()
{
    // Undoes the type that OnEventType wrote into the live event; without it a cancelled choice
    // would stay in the trace.
    event_edit::RestoreType(m_spEvent.get(), m_spBackup.get());
    m_bClosing = true;
    // Cancelling leaves the graph in marker mode 1, whereas OK leaves it in mode 2.
    m_pGraph->SetMarkerMode(1);
    RestoreLinked();
    if (m_pPage) {
        m_pPage->RestoreAfterEventDialog();
        // Only cancelling activates the page again; after OK the owner refreshes its views through
        // the closed callback.
        m_pPage->OnActivatePage();
    }
    if (m_closed)
        m_closed(false);
    DestroyWindow();
}
