/*
 * Fills two lists, one describing the trace and its measurements and one with its analysis
 * settings, and lets the settings be edited. The setters only store their objects; Refresh then
 * reads all rows anew from them. Filling the settings list can also write, because values outside
 * their limits are replaced in the fibre section before they are shown. An edit runs from
 * OnEditSettings to ApplySettingsChange, which compares the values before and after, recalculates
 * or reanalyses as needed, and notifies the parent. Failed object calls go to throwIfFailed, so an
 * error leaves the running method as an exception.
 */
#include "app/Duve/pages/CPropertyPageTraceInfo.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/pages/CDataPageHost.h"
#include "app/Duve/pages/ChildRect.h"
#include "app/Duve/pages/PagesResource.h"
#include "app/Duve/pages/SelectionZoom.h"
#include "app/Duve/pages/TraceInfoTexts.h"
#include "app/Duve/results/CResultPageHost.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/framework/CRect.h"
#include "platform/framework/DataExchange.h"

#include <cmath>
#include <cstdio>

using object_calls::Query;
using object_calls::Require;

BEGIN_MESSAGE_MAP(CPropertyPageTraceInfo, CDuveCustomPage)
    ON_BN_CLICKED(IDC_EDIT_SETTINGS, OnEditSettings)
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The first four names index the table of defaults in Decimals, so their order must match it.
enum DecimalKind { LossDecimals, ReflectanceDecimals, OrlDecimals, DistanceDecimals };
constexpr int kWorkingModeBidirectional = 2;

// For formats whose precision is a star: the int is consumed first, then the double. "%.*f dB"
// with 3 and 0.21 gives "0.210 dB". Text longer than 95 characters is cut.
std::string Printf(const char* format, int decimals, double value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, decimals, value);
    return buffer;
}

// For formats with a fixed precision, such as "%0.6f"; the format must take exactly one double.
std::string Printf(const char* format, double value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// A threshold of 0 means none was set.
std::string Threshold(double value, int decimals)
{
    // Only an exact zero counts as unset. A threshold of 0.0004 with three decimals is still shown
    // as a value, "0.000 dB".
    return value == 0.0 ? trace_info::kMissing : Printf("%0.*f dB", decimals, value);
}

} // namespace

CPropertyPageTraceInfo::CPropertyPageTraceInfo(CWnd* parent) : CDuveCustomPage(IDD_TRACE_INFO_PAGE, parent) { }

CPropertyPageTraceInfo::~CPropertyPageTraceInfo() = default;

BOOL CPropertyPageTraceInfo::Create(CWnd* parent)
{
    return CDialog::Create(IDD_TRACE_INFO_PAGE, parent);
}

void CPropertyPageTraceInfo::DoDataExchange(CDataExchange* dx)
{
    CDuveCustomPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_SETTINGS_LIST, m_settings);
    DDX_Control(dx, IDC_INFO_LIST, m_information);
    DDX_Control(dx, IDC_EDIT_SETTINGS, m_edit);
}

BOOL CPropertyPageTraceInfo::OnInitDialog()
{
    CDuveCustomPage::OnInitDialog();
    for (CListCtrl* list : {&m_information, &m_settings}) {
        list->SetExtendedStyle(LVS_EX_FULLROWSELECT);
        // Without this style a list stops drawing its selection when it loses the focus.
        list->ModifyStyle(LVS_SHOWSELALWAYS, 0);
    }
    m_information.InsertColumn(0, LoadResultString(IDS_INFORMATION), LVCFMT_LEFT);
    m_information.InsertColumn(1, LoadResultString(IDS_COLUMN_VALUE), LVCFMT_LEFT);
    m_settings.InsertColumn(0, LoadResultString(IDS_COLUMN_SETTINGS), LVCFMT_LEFT);
    m_settings.InsertColumn(1, LoadResultString(IDS_COLUMN_VALUE), LVCFMT_LEFT);
    SetColumnWidths();
    // The button keeps its distance from the bottom edge, and FitLists then sizes both lists from
    // the button's position.
    m_autoMove.Add(&m_edit, CXAutoMoveList::KeepBottom);
    return TRUE;
}

// Nothing is redrawn here; Refresh has to follow. When the record is not null, measurements must
// be set before that call, because FillInformation throws without them.
void CPropertyPageTraceInfo::SetTraceInfo(CTraceInfo* record)
{
    m_pTraceInfo = SharedRecord(record);
}

void CPropertyPageTraceInfo::SetColumnWidths()
{
    const struct {
        CListCtrl* list;
        // Width of the first column in fiftieths of the list: 28 is about 56 percent, 39 about 78
        // percent.
        int share;
    } lists[] = {{&m_information, 28}, {&m_settings, 39}};
    for (const auto& l : lists) {
        CRect client;
        l.list->GetClientRect(&client);
        // The integer division comes first, so the width grows in steps of 50 pixels. A client
        // width of 320 gives 320 / 50 = 6 and 6 * 28 = 168; the second column takes the remaining
        // 152, so the two always fill the list exactly.
        const int first = client.Width() / 50 * l.share;
        l.list->SetColumnWidth(0, first);
        l.list->SetColumnWidth(1, client.Width() - first);
    }
}

void CPropertyPageTraceInfo::OnSize(UINT type, int cx, int cy)
{
    // The button has to be moved before FitLists runs, since the lists are measured from its new
    // place.
    m_autoMove.Apply();
    CDuveCustomPage::OnSize(type, cx, cy);
    FitLists();
}

void CPropertyPageTraceInfo::FitLists()
{
    // A size message can arrive while the dialog is still being created, before the controls are
    // attached.
    if (!m_edit.GetSafeHwnd())
        return;
    const CRect button = ChildRect(m_edit);
    CRect information = ChildRect(m_information);
    information.bottom = button.bottom;
    m_information.MoveWindow(&information);
    // The gap above the button equals the settings list's top margin.
    CRect settings = ChildRect(m_settings);
    // With a top margin of 7 and the button at 200, the list ends at 193 and leaves a gap of 7.
    settings.bottom = button.top - settings.top;
    m_settings.MoveWindow(&settings);
}

void CPropertyPageTraceInfo::SetTraceMeasurements(ITraceMeasurements* measurements)
{
    // A null object or one without positions to recalculate leaves the page without one.
    m_spMeasurements = Query<ITraceMeasurements3>(measurements);
}

void CPropertyPageTraceInfo::Refresh()
{
    if (m_pTraceInfo) {
        FillLists();
        // Widths are set again after filling, because a scroll bar that appears or goes away
        // changes the client width.
        SetColumnWidths();
    } else {
        // Without a record the lists are emptied, so that rows of an earlier trace don't stay on
        // the page.
        m_information.DeleteAllItems();
        m_settings.DeleteAllItems();
    }
    m_edit.ShowWindow(m_bEditable == 1 ? SW_SHOW : SW_HIDE);
}

int CPropertyPageTraceInfo::Decimals(int kind) const
{
    if (!m_pGeneral) {
        // Used while no general setup is set: loss 3, reflectance 1, ORL 2 and distance 4
        // decimals.
        constexpr int defaults[] = {3, 1, 2, 4};
        return defaults[kind];
    }
    switch (kind) {
    case LossDecimals:
        return m_pGeneral->GetLossDecimals();
    case ReflectanceDecimals:
        return m_pGeneral->GetReflectanceDecimals();
    case OrlDecimals:
        return m_pGeneral->GetOrlDecimals();
    default:
        return m_pGeneral->GetDistanceDecimals();
    }
}

// Appends at the end of the list. A label id of 0 leaves the first column blank, which the time
// zone row uses to continue the time row above it.
void CPropertyPageTraceInfo::AddRow(CListCtrl& list, UINT labelId, const std::string& value)
{
    const int row = list.InsertItem(list.GetItemCount(), labelId ? LoadResultString(labelId) : CString());
    list.SetItemText(row, 1, value.c_str());
}

void CPropertyPageTraceInfo::FillLists()
{
    ITrace* trace = m_pTraceInfo->GetTrace();
    if (!trace)
        throwIfFailed(E_POINTER);
    auto acquisition = Require<IAcquisitionSettings>(trace);
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    throwIfFailed(trace->get_PhysicalFiberCharacteristics(sections.put()), trace);
    if (!sections)
        throwIfFailed(E_POINTER);
    ComPtr<IPhysicalFiberSectionCharacteristics> section;
    // Only the first fibre section is read, shown and repaired.
    throwIfFailed(sections->get_Item(0, section.put()), sections.get());
    if (!section)
        throwIfFailed(E_POINTER);
    auto section2 = Query<IPhysicalFiberSectionCharacteristics2>(section.get());
    double wavelength = 0.0;
    throwIfFailed(acquisition->get_Wavelength(&wavelength), acquisition.get());
    // The old rows are removed only after the section and wavelength have been obtained, so a
    // failure up to this point leaves the lists as they were.
    m_information.DeleteAllItems();
    m_settings.DeleteAllItems();

    ComPtr<IModuleInformation> module;
    throwIfFailed(trace->get_ModuleInformation(module.put()), trace);
    // The section's own fibre code is preferred and the module's is used when the section lacks
    // the newer interface. With no module FiberB stays in place, and FillSettings uses it to look
    // up the limits.
    EFiberCode code = FiberB;
    if (module) {
        if (section2)
            throwIfFailed(section2->get_FiberCode(&code), section2.get());
        else
            throwIfFailed(module->get_FiberCode(&code), module.get());
    }
    FillInformation(trace, acquisition.get(), module ? static_cast<long>(code) : -1);
    FillSettings(trace, section.get(), wavelength, code);
}

// fiberCode -1: the trace has no module information.
void CPropertyPageTraceInfo::FillInformation(ITrace* trace, IAcquisitionSettings* acquisition, long fiberCode)
{
    DATE date = 0;
    throwIfFailed(trace->get_Date(&date), trace);
    AddRow(m_information, IDS_INFO_DATE, FormatLocalDate(date));
    AddRow(m_information, IDS_INFO_TIME, FormatLocalTime(date));
    AddRow(m_information, 0, FormatTimeZoneOffset(date));
    double wavelength = 0.0, range = 0.0, pulse = 0.0;
    throwIfFailed(acquisition->get_Wavelength(&wavelength), acquisition);
    // Metres become nanometres: 1.55e-6 is passed on as 1550. Without module information the row
    // stays, with an empty value.
    AddRow(m_information, IDS_INFO_WAVELENGTH, fiberCode < 0 ? std::string() : trace_info::Wavelength(wavelength * 1e9, fiberCode));
    throwIfFailed(acquisition->get_Range(&range), acquisition);
    std::string text;
    if (m_pUnit)
        m_pUnit->FormatDistance(range, text, true, true, false, 4);
    AddRow(m_information, IDS_INFO_RANGE, text);
    throwIfFailed(acquisition->get_Pulse(&pulse), acquisition);
    char buffer[51];
    // Seconds become whole nanoseconds; adding 0.5 before truncating rounds to the nearest, so
    // 2.757e-7 gives 276.
    FormatScaledValue(buffer, sizeof buffer, std::trunc(pulse * 1e9 + 0.5), m_nFormatValue);
    AddRow(m_information, IDS_INFO_PULSE, buffer);
    VARIANT_BOOL realTime = VARIANT_FALSE, highResolution = VARIANT_FALSE;
    LONG duration = 0;
    throwIfFailed(acquisition->get_RealTime(&realTime), acquisition);
    throwIfFailed(acquisition->get_Duration(&duration), acquisition);
    AddRow(m_information, IDS_ACQUISITION_TIME,
        realTime ? std::string(LoadResultString(IDS_REAL)) : trace_info::Minutes(duration));

    if (!m_spMeasurements)
        throwIfFailed(E_POINTER);
    ITraceMeasurements3* m = m_spMeasurements.get();
    double length = 0.0, loss = 0.0, averageSplice = 0.0, maximumSplice = 0.0;
    throwIfFailed(m->get_SpansLength(&length), m);
    throwIfFailed(m->get_SpansLoss(&loss), m);
    const int lossDecimals = Decimals(LossDecimals);
    // The placeholder stays unless the length is finite and nonzero and a unit is there to format
    // it.
    text = trace_info::kMissing;
    if (length != 0.0 && std::isfinite(length) && m_pUnit)
        m_pUnit->FormatDistance(length, text, true, true, false, Decimals(DistanceDecimals));
    AddRow(m_information, IDS_INFO_SPAN_LENGTH, text);
    AddRow(m_information, IDS_INFO_SPAN_LOSS,
        loss != 0.0 && std::isfinite(loss) ? Printf("%.*f dB", lossDecimals, loss) : trace_info::kMissing);
    std::string unitText = "km";
    if (m_pUnit)
        m_pUnit->GetUnitText(unitText);
    const auto average = trace_info::AverageLoss(loss, length, unitText, m_pUnit ? m_pUnit->FromMeters(1.0) : 1.0);
    char averageText[96];
    // The 0.0 only keeps the call valid when there is no average; in that case the text is dropped
    // and the placeholder is shown.
    std::snprintf(averageText, sizeof averageText, "%.*f dB/%s", lossDecimals, average.value_or(0.0), unitText.c_str());
    AddRow(m_information, IDS_INFO_AVERAGE_LOSS, average ? std::string(averageText) : trace_info::kMissing);
    throwIfFailed(m->get_SpansAverageSpliceLoss(&averageSplice), m);
    throwIfFailed(m->get_SpansMaximumSpliceLoss(&maximumSplice), m);
    // Unlike the span loss above, a splice loss of 0 is shown as a value here; only infinities and
    // NaN become the placeholder.
    for (const auto& [id, value] : {std::pair{IDS_INFO_AVERAGE_SPLICE_LOSS, averageSplice}, {IDS_INFO_MAXIMUM_SPLICE_LOSS, maximumSplice}})
        AddRow(m_information, id, std::isfinite(value) ? Printf("%.*f dB", lossDecimals, value) : trace_info::kMissing);
    double orl = 0.0;
    throwIfFailed(trace->get_TotalOrl(&orl), trace);
    // The row is inserted directly because its label gets a colon appended, while AddRow takes
    // just a string id.
    const int orlRow = m_information.InsertItem(m_information.GetItemCount(), LoadResultString(IDS_SPAN_ORL) + ":");
    m_information.SetItemText(orlRow, 1, trace_info::Orl(orl, Decimals(OrlDecimals)).c_str());
    throwIfFailed(acquisition->get_HighResolution(&highResolution), acquisition);
    AddRow(m_information, IDS_HIGH_RESOLUTION, std::string(LoadResultString(highResolution ? IDS_YES : IDS_NO)));
}

// IOR, RBS and helix factor follow one pattern: read the value, get its limits, write a
// replacement if needed, then read it again so that the row shows what the section really holds.
void CPropertyPageTraceInfo::FillSettings(
    ITrace* trace, IPhysicalFiberSectionCharacteristics* section, double wavelength, long fiberCode)
{
    auto values = object_calls::Create<IDuveValues>(CLSID_DuveValues);
    IDuveValues* v = values.get();
    const auto code = static_cast<EFiberCode>(fiberCode);

    // These limits and the fallback are reused by the later blocks, so each block must fetch its
    // own before testing.
    double ior = 0.0, minimum = 0.0, maximum = 0.0, fallback = 0.0;
    throwIfFailed(section->get_Ior(&ior), section);
    throwIfFailed(v->get_MinimumIor(&minimum), v);
    throwIfFailed(v->get_MaximumIor(&maximum), v);
    throwIfFailed(v->get_DefaultIor(wavelength, code, &fallback), v);
    // A result that differs from the value read means a repair is due. A NaN compares unequal to
    // everything, so it is replaced as well.
    if (trace_info::RepairIor(ior, minimum, maximum, fallback) != ior)
        throwIfFailed(section->put_Ior(fallback), section);
    throwIfFailed(section->get_Ior(&ior), section);
    AddRow(m_settings, IDS_IOR, Printf("%0.6f", ior));

    double rbs = 0.0;
    // For fibre code 2 the limits are looked up under code 1, while the fallback is still
    // requested with the unchanged code.
    const auto rbsCode = static_cast<EFiberCode>(fiberCode == 2 ? 1 : fiberCode);
    throwIfFailed(section->get_Rbs(&rbs), section);
    throwIfFailed(v->get_MinimumNormalizedRbs(wavelength, rbsCode, &minimum), v);
    throwIfFailed(v->get_MaximumNormalizedRbs(wavelength, rbsCode, &maximum), v);
    throwIfFailed(v->get_NormalizedRbs(wavelength, code, &fallback), v);
    const double repaired = trace_info::RepairRbs(rbs, minimum, maximum, fallback);
    if (repaired != rbs)
        throwIfFailed(section->put_Rbs(repaired), section);
    throwIfFailed(section->get_Rbs(&rbs), section);
    AddRow(m_settings, IDS_RBS, Printf("%0.2f dB", rbs));

    double helix = 0.0;
    throwIfFailed(section->get_HelixFactor(&helix), section);
    throwIfFailed(v->get_MinimumHelixFactor(&minimum), v);
    throwIfFailed(v->get_MaximumHelixFactor(&maximum), v);
    // The limits are inclusive: a factor equal to the minimum or maximum is kept.
    if (helix < minimum || helix > maximum) {
        throwIfFailed(v->get_DefaultHelixFactor(&fallback), v);
        throwIfFailed(section->put_HelixFactor(fallback), section);
    }
    throwIfFailed(section->get_HelixFactor(&helix), section);
    AddRow(m_settings, IDS_HELIX_FACTOR, Printf("%0.2f %%", helix));

    // The thresholds belong to the trace, not the section, and are only displayed here; zero
    // values are dealt with in OnEditSettings.
    auto thresholds = Require<IEventDetectionThresholds>(trace);
    double splice = 0.0, reflectance = 0.0, end = 0.0;
    throwIfFailed(thresholds->get_SpliceLoss(&splice), thresholds.get());
    throwIfFailed(thresholds->get_Reflectance(&reflectance), thresholds.get());
    throwIfFailed(thresholds->get_EndOfFiber(&end), thresholds.get());
    AddRow(m_settings, IDS_SPLICE_LOSS_THRESHOLD, Threshold(splice, Decimals(LossDecimals)));
    AddRow(m_settings, IDS_REFLECTANCE_THRESHOLD, Threshold(reflectance, Decimals(ReflectanceDecimals)));
    AddRow(m_settings, IDS_END_OF_FIBER_THRESHOLD, Threshold(end, Decimals(LossDecimals)));

    // The attenuation gets no row. It is only checked, and a value outside the limits is changed
    // in a call that takes the limits along with the new value.
    double attenuation = 0.0;
    throwIfFailed(section->get_TypicalFiberAttenuation(&attenuation), section);
    throwIfFailed(v->get_MinimumFiberAttenuation(wavelength, code, &minimum), v);
    throwIfFailed(v->get_MaximumFiberAttenuation(wavelength, code, &maximum), v);
    if (attenuation < minimum || attenuation > maximum) {
        throwIfFailed(v->get_DefaultFiberAttenuation(wavelength, code, &fallback), v);
        throwIfFailed(section->ChangeFiberAttenuation(minimum, maximum, fallback), section);
    }
}

void CPropertyPageTraceInfo::OnEditSettings()
{
    if (!m_pTraceInfo || !m_pDataHost)
        return;
    ITrace* trace = m_pTraceInfo->GetTrace();
    auto thresholds = Require<IEventDetectionThresholds>(trace);
    double values[3] = {0.0, 0.0, 0.0};
    throwIfFailed(thresholds->get_SpliceLoss(&values[0]), thresholds.get());
    throwIfFailed(thresholds->get_Reflectance(&values[1]), thresholds.get());
    throwIfFailed(thresholds->get_EndOfFiber(&values[2]), thresholds.get());
    bool useDefaults = false;
    for (double value : values) {
        // One unset threshold is enough: for 0.02, 0 and 5 the question appears once, at the
        // second value, and the loop ends. Declining it, or having no host to ask through,
        // abandons the edit.
        if (value == 0.0 || std::isnan(value)) {
            if (!m_pHost || m_pHost->MessageBox(IDS_THRESHOLDS_INVALID, 0, MB_OKCANCEL) != IDOK)
                return;
            useDefaults = true;
            break;
        }
    }
    TraceSettingsValues before;
    // The dialog call receives "before" by reference, to be compared later with the values read
    // back from the trace. Any result but IDOK ends here, with no recalculation and no messages.
    if (m_pDataHost->EditTraceSettings(this, *m_pTraceInfo, useDefaults, before) != IDOK)
        return;
    ApplySettingsChange(before);
    if (m_pHost)
        m_pHost->RefreshTitle();
}

// The new values are read from the trace itself rather than taken from the dialog, so the
// comparison uses what the trace now holds. A missing trace or section throws before anything is
// recalculated.
void CPropertyPageTraceInfo::ApplySettingsChange(const TraceSettingsValues& before)
{
    ITrace* trace = m_pTraceInfo ? m_pTraceInfo->GetTrace() : nullptr;
    if (!trace)
        throwIfFailed(E_POINTER);
    auto acquisition = Require<IAcquisitionSettings>(trace);
    VARIANT_BOOL realTime = VARIANT_FALSE;
    LONG duration = 0;
    throwIfFailed(acquisition->get_RealTime(&realTime), acquisition.get());
    throwIfFailed(acquisition->get_Duration(&duration), acquisition.get());

    TraceSettingsValues after;
    ComPtr<IPhysicalFiberSectionCharacteristicsCollection> sections;
    throwIfFailed(trace->get_PhysicalFiberCharacteristics(sections.put()), trace);
    ComPtr<IPhysicalFiberSectionCharacteristics> section;
    if (sections)
        throwIfFailed(sections->get_Item(0, section.put()), sections.get());
    if (!section)
        throwIfFailed(E_POINTER);
    throwIfFailed(section->get_Ior(&after.ior), section.get());
    throwIfFailed(section->get_Rbs(&after.rbs), section.get());
    throwIfFailed(section->get_HelixFactor(&after.helixFactor), section.get());
    auto thresholds = Require<IEventDetectionThresholds>(trace);
    throwIfFailed(thresholds->get_SpliceLoss(&after.spliceLoss), thresholds.get());
    throwIfFailed(thresholds->get_Reflectance(&after.reflectance), thresholds.get());
    throwIfFailed(thresholds->get_EndOfFiber(&after.endOfFiber), thresholds.get());

    const TraceSettingsChange change = DecideSettingsChange(before, after, realTime != VARIANT_FALSE, duration);
    // When both flags are set, positions are recalculated before the analysis runs. The
    // measurements object is given this trace first, so the recalculation applies to the edited
    // one.
    if (change.recalculatePositions) {
        if (!m_spMeasurements)
            throwIfFailed(E_POINTER);
        throwIfFailed(m_spMeasurements->put_Trace(trace), m_spMeasurements.get());
        throwIfFailed(m_spMeasurements->RecalculatePositions(), m_spMeasurements.get());
    }
    if (change.reanalyse)
        Reanalyse();
    // Sent even when neither flag is set, so the parent and the lists are updated after each
    // confirmed edit.
    NotifySettingsChanged();
}

void CPropertyPageTraceInfo::Reanalyse()
{
    ITrace* trace = m_pTraceInfo ? m_pTraceInfo->GetTrace() : nullptr;
    if (!trace)
        throwIfFailed(E_POINTER);
    auto analysis = object_calls::Create<IEventAnalysis>(CLSID_EventAnalysis);
    using E = CSerializableSetupEventTable;
    // Turns a setup field into a COM boolean widened to LONG: any nonzero field gives -1, while
    // zero or a missing setup gives 0.
    const auto on = [this](E::Field field) {
        return m_pEventTableSetup && m_pEventTableSetup->Get(field) != 0 ? LONG{VARIANT_TRUE} : LONG{VARIANT_FALSE};
    };
    // Both span options and the trace have to be in place before Analyse is called.
    throwIfFailed(analysis->put_KeepSpanStart(on(E::SpanStartMemory)), analysis.get());
    throwIfFailed(analysis->put_KeepSpanEnd(on(E::SpanEndMemory)), analysis.get());
    throwIfFailed(analysis->put_Trace(trace), analysis.get());
    throwIfFailed(analysis->Analyse(), analysis.get());
}

void CPropertyPageTraceInfo::NotifySettingsChanged()
{
    if (CWnd* parent = GetParent()) {
        // SendMessage returns only after the parent has handled the message, so both are processed
        // before this page reads its rows again.
        parent->SendMessage(kSettingsChanged, 0, 0);
        parent->SendMessage(kTraceChanged, 0, 0);
    }
    Refresh();
}

int CPropertyPageTraceInfo::OnActivatePage()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(kPageShown, kPageMode, 0);
    Refresh();
    // The automatic zoom needs the host's zoom option and is left out in bidirectional mode.
    if (m_pHost && m_pHost->GetWorkingMode() != kWorkingModeBidirectional && m_pHost->IsZoomOnEvent())
        ZoomOnSelection();
    return 1;
}

void CPropertyPageTraceInfo::ZoomOnSelection()
{
    // The mode is tested here too, because this method can be called without going through
    // OnActivatePage.
    if (!m_pHost || !m_pTraceInfo || !GetGraphWnd() || m_pHost->GetWorkingMode() == kWorkingModeBidirectional)
        return;
    // When no zoom results from the selection, the graph keeps its present view.
    if (const auto zoom = ZoomOfSelection(*m_pTraceInfo))
        m_pHost->ZoomGraphOnPositions(zoom->centre, zoom->start, zoom->end, m_pTraceInfo->GetIndex());
}
