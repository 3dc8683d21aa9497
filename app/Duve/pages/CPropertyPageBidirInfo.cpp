/*
 * Lists the measurements and tolerances of the current bidirectional pair and lets the user edit
 * the tolerance. SetPair prepares an analysis object holding a copy of the trace's tolerance, and
 * RefreshLists then fills both lists or empties them. Filling also needs the measurements object,
 * which SetPair does not provide. EditTolerance changes the copy in the analysis object first and
 * writes it to the fibre's first trace only when the value differs. Failed COM calls leave these
 * methods as exceptions through throwIfFailed.
 */
#include "app/Duve/pages/CPropertyPageBidirInfo.h"

#include "app/Duve/core/CBidirInfo.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/PairAnalysis.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/pages/CDataPageHost.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/TraceInfoTexts.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/controls/ControlConstants.h"
#include "platform/framework/CRect.h"
#include "platform/framework/DataExchange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using object_calls::Query;
using object_calls::Require;

BEGIN_MESSAGE_MAP(CPropertyPageBidirInfo, CDuveCustomPage)
    ON_BN_CLICKED(IDC_EDIT_TOLERANCE, EditTolerance)
END_MESSAGE_MAP()

namespace {

// NaN and infinite values become the missing-value text instead of being printed. With 3 decimals,
// 0.25 gives "0.250 dB".
std::string LossText(double value, int decimals)
{
    if (!std::isfinite(value))
        return trace_info::kMissing;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f dB", decimals, value);
    return text;
}

// Each returned format takes one double in nanometres, so a new entry must keep exactly that one
// placeholder. Null marks a fibre code without a format, and the caller then shows the
// missing-value text.
const char* WavelengthFormat(long fiberCode)
{
    switch (fiberCode) {
    case FiberC:
        return "%.0f nm (MM-C)";
    case FiberD:
        return "%.0f nm (MM-D)";
    case FiberE:
        return "%.0f nm (MM-E)";
    case FiberF:
        return "%.0f nm (MM-F)";
    case FiberB:
    case FiberA:
        return "%.0f nm (SM)";
    default:
        return nullptr;
    }
}

} // namespace

CPropertyPageBidirInfo::CPropertyPageBidirInfo(CWnd* parent) : CDuveCustomPage(IDD_BIDIR_INFO_PAGE, parent) { }

CPropertyPageBidirInfo::~CPropertyPageBidirInfo() = default;

BOOL CPropertyPageBidirInfo::Create(CWnd* parent)
{
    return CDialog::Create(IDD_BIDIR_INFO_PAGE, parent);
}

void CPropertyPageBidirInfo::DoDataExchange(CDataExchange* dx)
{
    CDuveCustomPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_SETTINGS_LIST, m_settings);
    DDX_Control(dx, IDC_INFO_LIST, m_information);
}

BOOL CPropertyPageBidirInfo::OnInitDialog()
{
    // The base call has to come first, because the list members are used right after it and must
    // already be bound to their controls.
    CDuveCustomPage::OnInitDialog();
    for (CListCtrl* list : {&m_information, &m_settings})
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_information.InsertColumn(0, LoadResultString(IDS_INFORMATION), LVCFMT_LEFT);
    m_information.InsertColumn(1, LoadResultString(IDS_COLUMN_VALUE), LVCFMT_LEFT);
    m_settings.InsertColumn(0, LoadResultString(IDS_COLUMN_SETTINGS), LVCFMT_LEFT);
    m_settings.InsertColumn(1, LoadResultString(IDS_COLUMN_VALUE), LVCFMT_LEFT);
    SetColumnWidths();
    return TRUE;
}

void CPropertyPageBidirInfo::SetColumnWidths()
{
    for (CListCtrl* list : {&m_information, &m_settings}) {
        CRect client;
        list->GetClientRect(&client);
        // Whole twelfths are taken before multiplying, and the second column gets the rest, so
        // rounding leaves no gap. A client width of 400 gives 33 * 7 = 231 and 169.
        const int first = client.Width() / 12 * 7;
        list->SetColumnWidth(0, first);
        list->SetColumnWidth(1, client.Width() - first);
    }
}

void CPropertyPageBidirInfo::SetPair(CBidirInfo* pair)
{
    // The old analysis is dropped before anything can throw, so after a failure the page holds
    // none and EditTolerance returns at once.
    m_spAnalysis = ComPtr<IBidirectionalAnalysis>();
    CBidirTraceEntry* entry = pair ? pair->GetCurrentBidirTrace() : nullptr;
    IBidirectionalTrace* trace = entry ? entry->trace.get() : nullptr;
    auto analysis = NewPairAnalysis(trace);
    double tolerance = 0.0;
    throwIfFailed(trace->get_Tolerance(&tolerance), trace);
    // The analysis starts from the trace's own tolerance, which is the value EditTolerance later
    // offers and compares against.
    throwIfFailed(analysis->put_Tolerance(tolerance), analysis.get());
    m_spAnalysis = analysis;
    m_pPair = SharedRecord(pair);
}

// Looked up on every call instead of being stored, so the page follows a change of the pair's
// current entry. Null means there is no pair or no current entry.
IBidirectionalTrace* CPropertyPageBidirInfo::CurrentTrace() const
{
    CBidirTraceEntry* entry = m_pPair ? m_pPair->GetCurrentBidirTrace() : nullptr;
    return entry ? entry->trace.get() : nullptr;
}

void CPropertyPageBidirInfo::RefreshLists()
{
    IBidirectionalTrace* trace = CurrentTrace();
    ComPtr<IBidirectionalEventCollection> table;
    // Without a trace the table stays null, which leads to the same emptied lists as a trace that
    // has no event table.
    if (trace)
        throwIfFailed(trace->get_EventTable(table.put()), trace);
    if (table) {
        FillLists();
        // Widths are set again after filling, since a scroll bar that appears with the rows
        // narrows the client area.
        SetColumnWidths();
    } else {
        m_information.DeleteAllItems();
        m_settings.DeleteAllItems();
    }
}

// A label id of 0 leaves the first column blank; the time zone row uses this to continue the time
// row above it.
void CPropertyPageBidirInfo::AddRow(CListCtrl& list, UINT labelId, const std::string& value)
{
    const int row = list.InsertItem(list.GetItemCount(), labelId ? LoadResultString(labelId) : CString());
    list.SetItemText(row, 1, value.c_str());
}

// Metres with "km", feet otherwise.
std::string CPropertyPageBidirInfo::Tolerance(double metres) const
{
    // "km" is also the fallback without a unit object, so the value is then printed in metres.
    std::string unit = "km";
    if (m_pUnit)
        m_pUnit->GetUnitText(unit);
    char text[64];
    if (unit == "km" || !m_pUnit)
        std::snprintf(text, sizeof text, "%.0f %s", metres, "m");
    else
        std::snprintf(text, sizeof text, "%.0f %s", m_pUnit->DisplayToFeet(m_pUnit->MetersToDisplay(static_cast<float>(metres))), "ft");
    return text;
}

void CPropertyPageBidirInfo::FillLists()
{
    // Both lists are emptied before the checks and COM calls below, so an exception leaves them
    // empty or partly filled, never with rows of the previous pair.
    m_information.DeleteAllItems();
    m_settings.DeleteAllItems();
    IBidirectionalTrace* trace = CurrentTrace();
    if (!trace || !m_spMeasurements || !m_spAnalysis)
        throwIfFailed(E_POINTER);
    ComPtr<ITrace> ab, ba;
    throwIfFailed(trace->get_TraceAB(ab.put()), trace);
    throwIfFailed(trace->get_TraceBA(ba.put()), trace);
    auto settingsAB = Require<IAcquisitionSettings>(ab.get());
    auto settingsBA = Require<IAcquisitionSettings>(ba.get());
    const int lossDecimals = m_pGeneral ? static_cast<int>(m_pGeneral->GetLossDecimals()) : 3;

    DATE date = 0;
    throwIfFailed(trace->get_Date(&date), trace);
    AddRow(m_information, IDS_INFO_DATE, FormatLocalDate(date));
    AddRow(m_information, IDS_INFO_TIME, FormatLocalTime(date));
    AddRow(m_information, 0, FormatTimeZoneOffset(date));

    double wavelength = 0.0;
    throwIfFailed(settingsAB->get_Wavelength(&wavelength), settingsAB.get());
    ComPtr<IModuleInformation> module;
    throwIfFailed(ab->get_ModuleInformation(module.put()), ab.get());
    // Three outcomes are possible: blank without module information, the missing-value text for an
    // unlisted fibre code, and otherwise the formatted wavelength. For example, 1.55e-6 m with
    // FiberB gives "1550 nm (SM)". Wavelength and fibre code both come from the AB trace alone.
    std::string wavelengthText;
    if (module) {
        EFiberCode code = FiberB;
        throwIfFailed(module->get_FiberCode(&code), module.get());
        if (const char* format = WavelengthFormat(code)) {
            char text[64];
            std::snprintf(text, sizeof text, format, wavelength * 1e9);
            wavelengthText = text;
        } else {
            wavelengthText = trace_info::kMissing;
        }
    }
    AddRow(m_information, IDS_INFO_WAVELENGTH, wavelengthText);

    double pulseAB = 0.0, pulseBA = 0.0;
    throwIfFailed(settingsAB->get_Pulse(&pulseAB), settingsAB.get());
    throwIfFailed(settingsBA->get_Pulse(&pulseBA), settingsBA.get());
    char pulse[51];
    // The two directions share one row, which shows the longer pulse in nanoseconds: 100e-9 s and
    // 275e-9 s give 275.
    FormatScaledValue(pulse, sizeof pulse, std::max(pulseAB, pulseBA) * 1e9, m_nOption);
    AddRow(m_information, IDS_INFO_PULSE, pulse);

    IBidirectionalTraceMeasurements* m = m_spMeasurements.get();
    double length = 0.0, loss = 0.0, averageSplice = 0.0, maximumSplice = 0.0;
    throwIfFailed(m->FiberLength(&length), m);
    throwIfFailed(m->TotalLoss(&loss), m);
    // Stays empty when no unit object is set, so the span length row then has a label but no
    // value.
    std::string text;
    if (m_pUnit)
        m_pUnit->FormatDistance(length, text, true, true, false,
            m_pGeneral ? static_cast<int>(m_pGeneral->GetDistanceDecimals()) : 4);
    AddRow(m_information, IDS_INFO_SPAN_LENGTH, text);
    AddRow(m_information, IDS_INFO_SPAN_LOSS, LossText(loss, lossDecimals));
    std::string unit = "km";
    if (m_pUnit)
        m_pUnit->GetUnitText(unit);
    // A pair without length has no average: never "inf" or "nan".
    const auto average = trace_info::AverageLoss(loss, length, unit, m_pUnit ? m_pUnit->FromMeters(1.0) : 1.0);
    // The text is formatted even without an average, using 0.0 as a filler; the row below discards
    // it in that case and shows the missing-value text.
    char averageText[96];
    std::snprintf(averageText, sizeof averageText, "%.*f dB/%s", lossDecimals, average.value_or(0.0), unit.c_str());
    AddRow(m_information, IDS_INFO_AVERAGE_LOSS, average ? std::string(averageText) : trace_info::kMissing);
    throwIfFailed(m->AverageSpliceLoss(&averageSplice), m);
    throwIfFailed(m->MaximumSpliceLoss(&maximumSplice), m);
    AddRow(m_information, IDS_INFO_AVERAGE_SPLICE_LOSS, LossText(averageSplice, lossDecimals));
    AddRow(m_information, IDS_INFO_MAXIMUM_SPLICE_LOSS, LossText(maximumSplice, lossDecimals));

    // The default comes from the analysis object, but the tolerance in use is read from the trace,
    // so an edit shows here only once it has been stored there.
    double defaultTolerance = 0.0, tolerance = 0.0;
    throwIfFailed(m_spAnalysis->get_DefaultTolerance(&defaultTolerance), m_spAnalysis.get());
    throwIfFailed(trace->get_Tolerance(&tolerance), trace);
    AddRow(m_settings, IDS_DEFAULT_TOLERANCE, Tolerance(defaultTolerance));
    AddRow(m_settings, IDS_TOLERANCE, Tolerance(tolerance));
}

void CPropertyPageBidirInfo::EditTolerance()
{
    if (!m_spAnalysis || !m_pDataHost || !m_pPair)
        return;
    // The dialog works directly on the analysis object, so reading the tolerance before and after
    // it shows whether the user changed anything.
    double before = 0.0, after = 0.0;
    throwIfFailed(m_spAnalysis->get_Tolerance(&before), m_spAnalysis.get());
    if (m_pDataHost->EditTolerance(this, m_spAnalysis.get(), m_nOption) != IDOK)
        return;
    throwIfFailed(m_spAnalysis->get_Tolerance(&after), m_spAnalysis.get());
    // Confirming an unchanged value ends here, which spares a new analysis and a refresh of the
    // views.
    if (after == before)
        return;
    IBidirectionalFiber* fiber = m_pPair->GetBidirectionalFiber();
    if (!fiber)
        throwIfFailed(E_POINTER);
    ComPtr<IBidirectionalTraceCollection> traces;
    throwIfFailed(fiber->get_BidirectionalTraces(traces.put()), fiber);
    if (!traces)
        throwIfFailed(E_POINTER);
    ComPtr<IBidirectionalTrace> first;
    throwIfFailed(traces->get_Item(0, first.put()), traces.get());
    if (!first)
        throwIfFailed(E_POINTER);
    // The tolerance is stored before the pair is analysed again, and the views and pass/fail
    // display follow last so that they come after the new analysis.
    throwIfFailed(first->put_Tolerance(after), first.get());
    m_pDataHost->ReanalyseCurrentPair();
    if (m_pHost)
        m_pHost->UpdateDataViews(0);
    m_pDataHost->ShowPairPassFail();
}

// Activation announces the page and redraws the graph but does not fill the lists; that is left to
// RefreshLists.
int CPropertyPageBidirInfo::OnActivatePage()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(kPageShown, kPageMode, 0);
    if (CGraphWnd* graph = GetGraphWnd(); graph && graph->GetSafeHwnd())
        graph->Invalidate();
    return 1;
}
