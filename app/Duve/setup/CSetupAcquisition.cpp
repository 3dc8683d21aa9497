/*
 * Edits the acquisition options, the fibre values per wavelength and the event detection
 * thresholds. The constructor turns the instrument profile into m_entries, one per wavelength and
 * fibre core; m_ior and m_rbs run parallel to it, and m_nEntry tells which pair the two fibre
 * edits show. ReloadFromRecord() fills the arrays and edits from the working setup, and
 * CommitToRecord() writes them back after saving the visible pair. Many of the limits and defaults
 * are read from one values object through two interfaces. OnKillActive() checks the enabled edits
 * and then commits, so leaving the page successfully also stores it.
 */
#include "app/Duve/setup/CSetupAcquisition.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CDistanceUnit.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CAcquisitionSettingsContainer.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupAcquisition.h"
#include "app/SetupModel/CSrzSetupAcquisitionModulePart.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/InstrumentProfileReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Usable profiles with a lower model number get a fixed index range in setUpEdits() instead of the
// one from the values object.
constexpr LONG kFirstOwnModel = 155;

// Turns a getter with an out parameter and an HRESULT into a plain return value. A failure leaves
// by exception, so callers need no check of their own.
double read(HRESULT (IDuveValues::*property)(double*), IDuveValues* values)
{
    double value = 0;
    throwIfFailed((values->*property)(&value), values);
    return value;
}

double read(HRESULT (IEventDetectionThresholdsValues::*property)(double*), IEventDetectionThresholdsValues* values)
{
    double value = 0;
    throwIfFailed((values->*property)(&value), values);
    return value;
}

// The wavelength is in metres, as in the entries, and the property also depends on the fibre code.
double read(HRESULT (IDuveValues::*property)(double, EFiberCode, double*), IDuveValues* values, double wavelength,
    LONG code)
{
    double value = 0;
    throwIfFailed((values->*property)(wavelength, static_cast<EFiberCode>(code), &value), values);
    return value;
}

// The backscatter limits are those of the 50 µm core for both multimode cores.
LONG limitCode(LONG code) { return code == 2 ? 1 : code; }

double ceilCents(double value) { return std::ceil(value * 100) * 0.01; }
double floorCents(double value) { return std::floor(value * 100) * 0.01; }
double roundCents(double value) { return std::round(value * 100) * 0.01; }

} // namespace

BEGIN_MESSAGE_MAP(CSetupAcquisition, CSetupPage)
    ON_CBN_SELCHANGE(IDC_WAVELENGTH_ENTRY, OnEntryChanged)
    ON_BN_CLICKED(IDC_FIBER_DEFAULT, OnFiberDefault)
    ON_BN_CLICKED(IDC_THRESHOLD_DEFAULT, OnThresholdDefault)
    ON_BN_CLICKED(IDC_CUSTOMIZE_SETTINGS, OnCustomizeSettings)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CSetupAcquisition::CSetupAcquisition(CPropertySheetSetup* sheet, CAcquisitionSettingsContainer* container)
    : CSetupPage(IDD_SETUP_ACQUISITION, sheet), m_pContainer(container)
{
    m_spValues = object_calls::Create<IDuveValues>(CLSID_DuveValues);
    // A second interface of the same object, so the first has to be created before it.
    m_spThresholds = object_calls::Require<IEventDetectionThresholdsValues>(m_spValues.get());
    const auto instrument = sheet->GetInstrument();
    m_profile = ReadInstrumentProfile(instrument.get());
    // The other methods use m_profile without a test, so a page without a profile must not come
    // into being.
    if (!m_profile)
        throw ComError(E_POINTER);
    m_entries = EntriesOf(*m_profile);
}

CSetupAcquisition::~CSetupAcquisition() = default;

// A multimode wavelength gives two entries, one for each core. With fibre codes, multimode 850 and
// 1300 nm become 850/1, 850/2, 1300/1, 1300/2. Without fibre codes each wavelength gives one entry
// carrying the module's code. The order matters because CommitToRecord() writes by position.
std::vector<CSetupAcquisition::Entry> CSetupAcquisition::EntriesOf(const InstrumentProfile& profile)
{
    std::vector<Entry> entries;
    for (const auto& wavelength : profile.wavelengths) {
        const LONG code = profile.FiberCodeOf(wavelength);
        if (profile.hasFiberCodes && InstrumentProfile::IsMultimode(code)) {
            entries.push_back({ wavelength.wavelength, 1 });
            entries.push_back({ wavelength.wavelength, 2 });
        } else {
            entries.push_back({ wavelength.wavelength, profile.hasFiberCodes ? code : profile.moduleFiberCode });
        }
    }
    return entries;
}

CSrzSetupAcquisition* CSetupAcquisition::record() const
{
    return static_cast<CSrzSetupAcquisition*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::Acquisition));
}

// May be null. ReloadFromRecord() then falls back to the default fibre values, and
// CommitToRecord() leaves them out.
CSrzSetupAcquisitionSpecific* CSetupAcquisition::specific() const
{
    return static_cast<CSrzSetupAcquisitionSpecific*>(
        m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::AcquisitionSpecific));
}

// Without a general part the losses are shown with 3 decimals.
int CSetupAcquisition::lossDecimals() const
{
    const auto* general = static_cast<CSrzSetupGeneral*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::General));
    return general ? general->GetLossDecimals() : 3;
}

int CSetupAcquisition::reflectanceDecimals() const
{
    const auto* general = static_cast<CSrzSetupGeneral*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::General));
    return general ? general->GetReflectanceDecimals() : 3;
}

BOOL CSetupAcquisition::OnInitDialog()
{
    CSetupPage::OnInitDialog();
    // A label of 0 means that the edit gets no title, as for the two span edits.
    const struct {
        CQvtNumericEdit& edit;
        int id;
        int label;
    } edits[] = { { m_iorEdit, IDC_IOR, IDC_IOR_LABEL }, { m_rbsEdit, IDC_RBS, IDC_RBS_LABEL },
        { m_helixEdit, IDC_HELIX, IDC_HELIX_LABEL }, { m_spliceEdit, IDC_SPLICE_THRESHOLD, IDC_SPLICE_LABEL },
        { m_reflectanceEdit, IDC_REFLECTANCE_THRESHOLD, IDC_REFLECTANCE_LABEL },
        { m_endOfFiberEdit, IDC_END_OF_FIBER_THRESHOLD, IDC_END_OF_FIBER_LABEL },
        { m_spanStartEdit, IDC_SPAN_START, 0 }, { m_spanEndEdit, IDC_SPAN_END, 0 } };
    for (const auto& each : edits) {
        each.edit.SubclassDlgItem(each.id, this);
        each.edit.SetFormat(CNumericEdit::Decimal);
        if (each.label) {
            CString title;
            GetDlgItemText(each.label, title);
            each.edit.SetFirstTitle(title);
        }
    }
    // The first entry decides for the whole page; the line below overrides it with the module's
    // code when the profile has no fibre codes.
    m_bMultimode = !m_entries.empty() && (m_entries[0].code == 1 || m_entries[0].code == 2);
    if (!m_profile->hasFiberCodes)
        m_bMultimode = InstrumentProfile::IsMultimode(m_profile->moduleFiberCode);
    // Must come before the reload, which selects a time by its index in this list.
    if (m_pContainer)
        refillTimes(0);
    setUpEdits();
    // An empty list also takes the combo branch; the combo stays empty and is disabled below. The
    // other branch can therefore rely on there being exactly one entry.
    if (m_entries.size() > 1 || m_entries.empty()) {
        SetDlgItemText(IDC_FIBER_DEFAULT, LoadText(IDS_DEFAULT));
        CSetupPage::show(IDC_ONLY_WAVELENGTH, false);
        for (const auto& entry : m_entries) {
            char label[48];
            // The bytes C2 B5 are the micro sign in UTF-8. The escape ends there because the m
            // that follows is not a hexadecimal digit.
            const char* core = !m_profile->hasFiberCodes ? "" : entry.code == 1 ? " (50 \xC2\xB5m)"
                : entry.code == 2                                             ? " (62.5 \xC2\xB5m)"
                                                                              : " (9 \xC2\xB5m)";
            // Entries hold metres, so 1.55e-6 becomes 1550.
            std::snprintf(label, sizeof label, "%.0f%s", entry.wavelength * 1e9, core);
            combo(IDC_WAVELENGTH_ENTRY).AddString(label);
        }
        SendDlgItemMessage(IDC_WAVELENGTH_ENTRY, CB_SETCURSEL, 0);
    } else {
        CSetupPage::show(IDC_WAVELENGTH_ENTRY, false);
        char label[32];
        std::snprintf(label, sizeof label, "%.0f", m_entries[0].wavelength * 1e9);
        SetDlgItemText(IDC_ONLY_WAVELENGTH, label);
    }
    // Without a wavelength there is nothing to set a fibre value for.
    for (int id : { IDC_WAVELENGTH_ENTRY, IDC_IOR, IDC_RBS, IDC_FIBER_DEFAULT })
        enable(id, !m_entries.empty());
    // Comes last because it writes texts into edits that must already be attached and limited.
    ReloadFromRecord();
    return TRUE;
}

void CSetupAcquisition::setUpEdits()
{
    IDuveValues* values = m_spValues.get();
    IEventDetectionThresholdsValues* thresholds = m_spThresholds.get();
    double minimumIor = read(&IDuveValues::get_MinimumIor, values);
    double maximumIor = read(&IDuveValues::get_MaximumIor, values);
    if (m_profile->Usable() && m_profile->modelNumber < kFirstOwnModel) {
        minimumIor = 1.3;
        maximumIor = 1.7;
    }
    m_iorEdit.SetMaxInteger(1);
    m_iorEdit.SetMaxDecimal(6);
    // One integer digit, the point and six decimals make 8 characters.
    m_iorEdit.LimitText(8);
    m_iorEdit.SetMinValue(minimumIor);
    m_iorEdit.SetMaxValue(maximumIor);
    m_rbsEdit.SetMaxInteger(2);
    m_rbsEdit.SetMaxDecimal(2);
    m_helixEdit.SetMaxInteger(2);
    m_helixEdit.SetMaxDecimal(2);
    m_helixEdit.LimitText(6);
    m_helixEdit.SetMinValue(read(&IDuveValues::get_MinimumHelixFactor, values));
    m_helixEdit.SetMaxValue(read(&IDuveValues::get_MaximumHelixFactor, values));
    m_helixEdit.SetDefaultValue(read(&IDuveValues::get_DefaultHelixFactor, values));
    // The backscatter limits and the index default depend on the selected entry, so they are set
    // apart and again on each change of entry.
    setEntryLimits();
    const int loss = lossDecimals();
    const int reflectance = reflectanceDecimals();
    m_spliceEdit.SetMaxInteger(2);
    m_spliceEdit.SetMaxDecimal(loss);
    // Two integer digits and the point come on top of the decimals.
    m_spliceEdit.LimitText(loss + 3);
    m_spliceEdit.SetMinValue(read(&IEventDetectionThresholdsValues::get_MinimumSpliceLoss, thresholds));
    m_spliceEdit.SetMaxValue(read(&IEventDetectionThresholdsValues::get_MaximumSpliceLoss, thresholds));
    m_spliceEdit.SetDefaultValue(read(&IEventDetectionThresholdsValues::get_DefaultSpliceLoss, thresholds));
    m_reflectanceEdit.SetMaxInteger(2);
    m_reflectanceEdit.SetMaxDecimal(reflectance);
    // One character more than for a loss, for the minus sign: with 3 decimals, 7 characters hold
    // -72.000.
    m_reflectanceEdit.LimitText(reflectance + 4);
    m_reflectanceEdit.SetMinValue(read(&IEventDetectionThresholdsValues::get_MinimumReflectance, thresholds));
    m_reflectanceEdit.SetMaxValue(read(&IEventDetectionThresholdsValues::get_MaximumReflectance, thresholds));
    m_reflectanceEdit.SetDefaultValue(read(&IEventDetectionThresholdsValues::get_DefaultReflectance, thresholds));
    m_endOfFiberEdit.SetMaxInteger(2);
    m_endOfFiberEdit.SetMaxDecimal(loss);
    m_endOfFiberEdit.LimitText(loss + 3);
    m_endOfFiberEdit.SetMinValue(read(&IEventDetectionThresholdsValues::get_MinimumEndOfFiber, thresholds));
    m_endOfFiberEdit.SetMaxValue(read(&IEventDetectionThresholdsValues::get_MaximumEndOfFiber, thresholds));
    m_endOfFiberEdit.SetDefaultValue(endOfFiberDefault());
    for (CQvtNumericEdit* span : { &m_spanStartEdit, &m_spanEndEdit }) {
        span->SetMaxInteger(3);
        span->SetMaxDecimal(4);
        span->LimitText(7);
        // Zero is the same in each display unit, so this limit and the default need no conversion.
        span->SetMinValue(0.0);
        span->SetDefaultValue(0.0);
    }
}

double CSetupAcquisition::defaultIor(const Entry& entry) const
{
    return read(&IDuveValues::get_DefaultIor, m_spValues.get(), entry.wavelength, entry.code);
}

// Rounded to the two decimals of the edit, so that the default equals what is shown.
double CSetupAcquisition::defaultRbs(const Entry& entry) const
{
    return roundCents(read(&IDuveValues::get_NormalizedRbs, m_spValues.get(), entry.wavelength, entry.code));
}

void CSetupAcquisition::setEntryLimits()
{
    // With no entries the index below would reach past the end of the vector.
    if (m_entries.empty())
        return;
    const Entry& entry = m_entries[static_cast<std::size_t>(m_nEntry)];
    IDuveValues* values = m_spValues.get();
    m_iorEdit.SetDefaultValue(defaultIor(entry));
    // Only the limits use the shared multimode code; both defaults are asked for with the entry's
    // own code.
    const LONG code = limitCode(entry.code);
    m_rbsEdit.SetMinValue(ceilCents(read(&IDuveValues::get_MinimumNormalizedRbs, values, entry.wavelength, code)));
    m_rbsEdit.SetMaxValue(floorCents(read(&IDuveValues::get_MaximumNormalizedRbs, values, entry.wavelength, code)));
    m_rbsEdit.SetDefaultValue(defaultRbs(entry));
}

// This method hides the base class's show() for controls, which is why calls to that one are
// written with CSetupPage:: in front.
void CSetupAcquisition::show(CQvtNumericEdit& edit, double value, int decimals)
{
    char number[64];
    std::snprintf(number, sizeof number, "%.*f", decimals, value);
    edit.SetWindowText(number);
}

void CSetupAcquisition::showEntry()
{
    if (m_entries.empty())
        return;
    show(m_iorEdit, m_ior[static_cast<std::size_t>(m_nEntry)], 6);
    show(m_rbsEdit, m_rbs[static_cast<std::size_t>(m_nEntry)], 2);
}

// Call this while m_nEntry still names the entry on display, or the texts land in another entry's
// slot. The arrays get their size in ReloadFromRecord(), which must have run before.
void CSetupAcquisition::storeEntryTexts()
{
    if (m_entries.empty())
        return;
    m_ior[static_cast<std::size_t>(m_nEntry)] = std::atof(m_iorEdit.GetWindowText().GetString());
    m_rbs[static_cast<std::size_t>(m_nEntry)] = std::atof(m_rbsEdit.GetWindowText().GetString());
}

void CSetupAcquisition::OnEntryChanged()
{
    const int index = static_cast<int>(SendDlgItemMessage(IDC_WAVELENGTH_ENTRY, CB_GETCURSEL));
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return;
    // The old pair is saved before the index moves, then the new pair is shown. Typed values thus
    // survive switching between entries, but reach the record only on commit.
    storeEntryTexts();
    m_nEntry = index;
    showEntry();
    CSetupPage::show(IDC_ONLY_WAVELENGTH, false);
    setEntryLimits();
}

void CSetupAcquisition::setUnitLabels()
{
    std::string unit;
    m_pSheet->GetDistanceUnit().GetUnitText(unit);
    // Only kilofeet take their label from the string resources; other units use their own text.
    const CString shown = unit == "kft" ? LoadText(IDS_KILOFEET_SHORT) : CString(unit.c_str());
    SetDlgItemText(IDC_SPAN_START_UNIT, shown);
    SetDlgItemText(IDC_SPAN_END_UNIT, shown);
}

void CSetupAcquisition::ReloadFromRecord()
{
    auto* acquisition = record();
    auto* module = specific();
    if (!acquisition)
        return;
    check(IDC_ANALYZE_AFTER, acquisition->GetAnalyzeAfterAcquisition() != 0);
    check(IDC_FIRST_CONNECTOR, acquisition->GetFirstConnectorCheck() != 0);
    check(IDC_CLEAR_FILES, acquisition->GetClearFiles() != 0);
    check(IDC_BEEP, acquisition->GetBeepWhenComplete() != 0);
    SendDlgItemMessage(IDC_AUTO_TIME, CB_SETCURSEL, static_cast<WPARAM>(acquisition->m_autoRangeTimeIndex));
    // Rebuilt from nothing so that both arrays keep the length and order of m_entries.
    m_ior.clear();
    m_rbs.clear();
    for (const auto& entry : m_entries) {
        // Values are found here by wavelength and core, while CommitToRecord() writes them by
        // position.
        m_ior.push_back(module ? module->GetIorFor(entry.wavelength, entry.code) : defaultIor(entry));
        m_rbs.push_back(module ? module->GetRbsFor(entry.wavelength, entry.code) : defaultRbs(entry));
    }
    if (module)
        show(m_helixEdit, module->GetHelixFactor(), 2);
    showEntry();
    // Set again here because the decimal counts may have changed since setUpEdits() ran, and the
    // texts below are written with the current ones.
    m_spliceEdit.SetMaxDecimal(lossDecimals());
    m_spliceEdit.LimitText(lossDecimals() + 3);
    m_reflectanceEdit.SetMaxDecimal(reflectanceDecimals());
    m_reflectanceEdit.LimitText(reflectanceDecimals() + 4);
    m_endOfFiberEdit.SetMaxDecimal(lossDecimals());
    m_endOfFiberEdit.LimitText(lossDecimals() + 3);
    show(m_spliceEdit, acquisition->m_spliceLossThreshold, lossDecimals());
    show(m_reflectanceEdit, acquisition->m_reflectanceThreshold, reflectanceDecimals());
    show(m_endOfFiberEdit, acquisition->m_endOfFiberThreshold, lossDecimals());
    setUnitLabels();
    const CDistanceUnit& unit = m_pSheet->GetDistanceUnit();
    // The record keeps metres. With 1000 metres per unit, 2500 is shown as 2.5000.
    show(m_spanStartEdit, acquisition->m_spanStart / unit.DisplayToMeters(1.0), 4);
    show(m_spanEndEdit, acquisition->m_spanEnd / unit.DisplayToMeters(1.0), 4);
    // One flag drives two controls: zero selects the first, any other value the second.
    check(IDC_FROM_SPAN_START, acquisition->m_spanEndFromFiberEnd == 0);
    check(IDC_FROM_END_OF_FIBER, acquisition->m_spanEndFromFiberEnd != 0);
}

void CSetupAcquisition::CommitToRecord()
{
    auto* acquisition = record();
    if (!acquisition)
        return;
    // Brings the visible pair into the arrays; without it the last typed fibre values would be
    // missing from the loop below.
    storeEntryTexts();
    auto number = [](const CQvtNumericEdit& edit) { return std::atof(edit.GetWindowText().GetString()); };
    const double minimumSplice = read(&IEventDetectionThresholdsValues::get_MinimumSpliceLoss, m_spThresholds.get());
    const double maximumSplice = read(&IEventDetectionThresholdsValues::get_MaximumSpliceLoss, m_spThresholds.get());
    if (auto* module = specific()) {
        // The factor is passed as the bit pattern of a 32-bit float, not as a converted integer:
        // 1.0 goes in as 0x3F800000. The cast to float must come first because bit_cast needs
        // equal sizes.
        module->SetHelixFactorBits(std::bit_cast<UINT>(static_cast<float>(number(m_helixEdit))));
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            module->SetIor(static_cast<int>(i), m_ior[i]);
            module->SetRbs(static_cast<int>(i), m_rbs[i]);
        }
    }
    // The clamp holds even when this runs without the checks of OnKillActive(). The other two
    // thresholds are stored as typed.
    acquisition->m_spliceLossThreshold = std::clamp(number(m_spliceEdit), minimumSplice, maximumSplice);
    acquisition->m_reflectanceThreshold = number(m_reflectanceEdit);
    acquisition->m_endOfFiberThreshold = number(m_endOfFiberEdit);
    const CDistanceUnit& unit = m_pSheet->GetDistanceUnit();
    acquisition->m_spanStart = unit.DisplayToMeters(number(m_spanStartEdit));
    acquisition->m_spanEnd = unit.DisplayToMeters(number(m_spanEndEdit));
    acquisition->m_spanEndFromFiberEnd = checked(IDC_FROM_END_OF_FIBER) ? 1 : 0;
    acquisition->SetAnalyzeAfterAcquisition(checked(IDC_ANALYZE_AFTER) ? 1 : 0);
    acquisition->SetFirstConnectorCheck(checked(IDC_FIRST_CONNECTOR) ? 1 : 0);
    acquisition->SetClearFiles(checked(IDC_CLEAR_FILES) ? 1 : 0);
    acquisition->SetBeepWhenComplete(checked(IDC_BEEP) ? 1 : 0);
    const auto time = SendDlgItemMessage(IDC_AUTO_TIME, CB_GETCURSEL);
    // With nothing selected the combo returns a negative index, and the record keeps its earlier
    // time.
    if (time >= 0)
        acquisition->m_autoRangeTimeIndex = static_cast<SHORT>(time);
}

bool CSetupAcquisition::ValidateThresholds()
{
    const double splice = std::atof(m_spliceEdit.GetWindowText().GetString());
    const double endOfFiber = std::atof(m_endOfFiberEdit.GetWindowText().GetString());
    // The end-of-fibre threshold must be strictly greater: 0.05 against a splice threshold of 0.05
    // is refused with a message.
    if (endOfFiber > splice)
        return true;
    ask(IDS_END_OF_FIBER_ORDER, MB_OK | MB_ICONERROR);
    return false;
}

BOOL CSetupAcquisition::OnKillActive()
{
    for (CQvtNumericEdit* edit : { &m_iorEdit, &m_rbsEdit, &m_helixEdit, &m_spliceEdit, &m_reflectanceEdit,
             &m_endOfFiberEdit, &m_spanStartEdit, &m_spanEndEdit }) {
        // Edits the user cannot reach are not allowed to hold the page.
        if (!edit->IsWindowEnabled())
            continue;
        CString value = edit->GetWindowText();
        if (!edit->IsValidValue(value, TRUE)) {
            edit->SetFocus();
            return FALSE;
        }
    }
    // Compares two edits with each other, so it runs after each has passed its own check. Nothing
    // is committed unless both stages pass.
    if (!ValidateThresholds())
        return FALSE;
    CommitToRecord();
    return TRUE;
}

void CSetupAcquisition::OnFiberDefault()
{
    if (m_entries.empty())
        return;
    // IDNO stands for the shown entry only, and also applies when no question is asked.
    int answer = IDNO;
    // Counts wavelengths, not entries. A single multimode wavelength has two entries, yet no
    // question is asked and only the core on display is reset.
    if (m_profile->wavelengths.size() >= 2) {
        answer = ask(IDS_FIBER_DEFAULTS_QUESTION, MB_YESNOCANCEL);
        if (answer == IDCANCEL)
            return;
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (answer != IDYES && static_cast<int>(i) != m_nEntry)
            continue;
        m_ior[i] = defaultIor(m_entries[i]);
        m_rbs[i] = defaultRbs(m_entries[i]);
    }
    showEntry();
    // The helix factor belongs to the module and not to an entry, so it is reset whichever answer
    // was given.
    m_helixEdit.SetWindowText("0.00");
}

// Changes the edit texts only; the record follows when the page commits.
void CSetupAcquisition::OnThresholdDefault()
{
    show(m_spliceEdit, read(&IEventDetectionThresholdsValues::get_DefaultSpliceLoss, m_spThresholds.get()),
        lossDecimals());
    show(m_reflectanceEdit,
        read(&IEventDetectionThresholdsValues::get_DefaultReflectance, m_spThresholds.get()), reflectanceDecimals());
    show(m_endOfFiberEdit, endOfFiberDefault(), lossDecimals());
}

void CSetupAcquisition::OnEnable(BOOL enabled)
{
    // Disabling stores nothing here, since the edits reach the record through CommitToRecord().
    if (enabled)
        setUnitLabels();
}
