/*
 * Edits fail and warning thresholds per wavelength, with one wavelength's numbers in the edits at
 * a time. The row table drives nearly everything: one row index selects the check box, both edits,
 * the threshold member and the limits. Numbers travel from the record through shown() and write()
 * into the edits, and come back through value(), storeColumn() and stored(). The edits belong to
 * m_nShownWavelength, so they must be stored under that index before it changes. The order rules
 * keep each fail and warning pair consistent by rewriting edit texts, while the column rules
 * decide which edits are enabled.
 */
#include "app/Duve/setup/CSetupAcceptance.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "app/Duve/setup/CPropertySheetSetup.h"
#include "app/Duve/setup/SetupNames.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSrzSetup.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "app/SetupModel/CSrzSetupMode.h"
#include "platform/controls/ControlConstants.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Threshold = CSerializableSetupAcceptanceThreshold;
using Acceptance = CSerializableSetupAcceptance;

// Selects which decimal count of the general setup a row uses. Loss serves splice, connector and
// span loss, so that one setting changes three rows.
enum class Decimals { Loss, Reflectance, Attenuation, Distance, Orl };

// Minimum, maximum and default are in shown units, not record units: the attenuation maximum of 5
// means 5 dB/km, which stored() turns into 5000.
struct Row {
    int box;
    int fail;
    int warning;
    double Threshold::*value;
    Decimals decimals;
    // Added to the decimals to get the text limit, for the sign, integer digits and point.
    // Reflectance with 2 decimals gets 2 + 4 = 6 characters, just enough for -80.00.
    int extraCharacters;
    double minimum;
    double maximum; // the span length's comes from the display unit
    double defaultValue;
    // True: the warning may not exceed the fail value, so a splice fail of 0.5 allows a warning of
    // 0.3. False: the fail value may not exceed the warning, so an ORL fail of 15 allows a warning
    // of 20.
    bool warningNotAboveFail;
    Acceptance::Setting test;
};

// These values index kRows, m_fail and m_warning, so they must stay in the order of the table
// below.
enum RowIndex { Splice, Connector, Reflectance, Attenuation, SpanLoss, Orl, SpanLength };

// The message map catches the boxes as one id range from the first row to the last, so each box id
// has to lie inside that range.
constexpr Row kRows[CSetupAcceptance::kRowCount] = {
    { IDC_ROW_SPLICE, 2440, 2447, &Threshold::m_spliceLoss, Decimals::Loss, 2, 0.015, 5, 0.5, true,
        Acceptance::SpliceLossTest },
    { IDC_ROW_CONNECTOR, 2441, 2448, &Threshold::m_connectorLoss, Decimals::Loss, 2, 0.015, 5, 1.0, true,
        Acceptance::ConnectorLossTest },
    { IDC_ROW_REFLECTANCE, 2442, 2449, &Threshold::m_reflectance, Decimals::Reflectance, 4, -80, 0, -40, true,
        Acceptance::ReflectanceTest },
    { IDC_ROW_ATTENUATION, 2443, 2450, &Threshold::m_sectionAttenuation, Decimals::Attenuation, 3, 0, 5, 0.4, true,
        Acceptance::SectionAttenuationTest },
    { IDC_ROW_SPAN_LOSS, 2444, 2451, &Threshold::m_spanLoss, Decimals::Loss, 3, 0, 45, 45, true,
        Acceptance::SpanLossTest },
    { IDC_ROW_ORL, 2445, 2452, &Threshold::m_spanOrl, Decimals::Orl, 3, 15, 40, 15, false, Acceptance::SpanOrlTest },
    { IDC_ROW_SPAN_LENGTH, 2446, 2453, &Threshold::m_spanLength, Decimals::Distance, 4, 0, 0, 0, false,
        Acceptance::SpanLengthTest },
};

// The order in which a shown wavelength's rules run, and the edit whose rule it is.
struct OrderStep {
    RowIndex row;
    bool failEdit;
};
// The flag picks the rule that lowers the larger number of a pair: the warning gives way in the
// five rows where it may not exceed the fail value, and the fail value gives way for ORL and span
// length.
constexpr OrderStep kShowOrder[] = { { Connector, true }, { Attenuation, true }, { Orl, false },
    { Reflectance, true }, { Splice, true }, { SpanLength, false }, { SpanLoss, true } };
constexpr RowIndex kCommitOrder[] = { Connector, Attenuation, Orl, Reflectance, Splice, SpanLength, SpanLoss };
// OnKillActive() stops at the first bad edit, so this order decides which one the user is sent to.
constexpr RowIndex kCheckOrder[] = { Splice, Connector, Reflectance, Attenuation, SpanLoss, SpanLength, Orl };

// The position is the key: the combo selection is used directly as the threshold index in the
// record, so moving a name would attach it to another wavelength's numbers.
constexpr const char* kWavelengths[CSetupAcceptance::kWavelengthCount] = { "850 nm", "1300 nm", "1310 nm", "1383 nm",
    "1390 nm", "1410 nm", "1490 nm", "1550 nm", "1625 nm", "1650 nm" };

constexpr double kLongestSpan = 300000.0; // metres
// The record holds thousandths of a dB/km: 400 is shown as 0.4.
constexpr double kAttenuationScale = 0.001;

} // namespace

// The range entries pass the control id to the handler, which lets one method serve a whole group
// of boxes.
BEGIN_MESSAGE_MAP(CSetupAcceptance, CSetupPage)
    ON_CBN_SELCHANGE(IDC_THRESHOLD_WAVELENGTH, OnWavelengthChanged)
    ON_BN_CLICKED(IDC_FAIL_COLUMN, OnFailColumn)
    ON_BN_CLICKED(IDC_WARNING_COLUMN, OnWarningColumn)
    ON_COMMAND_RANGE(IDC_ROW_SPLICE, IDC_ROW_SPAN_LENGTH, OnRowBox)
    ON_COMMAND_RANGE(IDC_POPUP_PASS, IDC_POPUP_PASS, OnPopup)
    ON_COMMAND_RANGE(IDC_POPUP_FAIL, IDC_POPUP_WARNING, OnPopup)
    ON_BN_CLICKED(IDC_APPLY_ALL_WAVELENGTHS, OnApplyToAll)
    ON_BN_CLICKED(IDC_THRESHOLD_DEFAULTS, OnDefaults)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

CSetupAcceptance::CSetupAcceptance(CPropertySheetSetup* sheet) : CSetupPage(IDD_SETUP_THRESHOLDS, sheet)
{
    // The mode is read once, so a later change of it in the working setup does not reach this
    // page. Without a mode part m_nMode stays 0.
    if (auto* mode = static_cast<CSrzSetupMode*>(sheet->GetWorkingSetup().GetPart(CSrzSetup::Mode)))
        m_nMode = mode->GetMode();
}

// Looked up on each call instead of being kept, and possibly null, so callers test the result.
CSerializableSetupAcceptance* CSetupAcceptance::record() const
{
    return static_cast<CSerializableSetupAcceptance*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::Acceptance));
}

int CSetupAcceptance::decimals(int row) const
{
    const auto* general = static_cast<CSrzSetupGeneral*>(m_pSheet->GetWorkingSetup().GetPart(CSrzSetup::General));
    if (!general)
        return 3;
    switch (kRows[row].decimals) {
    case Decimals::Loss: return general->GetLossDecimals();
    case Decimals::Reflectance: return general->GetReflectanceDecimals();
    case Decimals::Attenuation: return general->GetAttenuationDecimals();
    case Decimals::Distance: return general->GetDistanceDecimals();
    case Decimals::Orl: return general->GetOrlDecimals();
    }
    return 3;
}

double CSetupAcceptance::shown(int row, double value) const
{
    if (row == Attenuation)
        return value * kAttenuationScale;
    // DisplayToMeters(1.0) gives the metres in one display unit. With 1000 metres per unit, 2500
    // becomes 2.5.
    if (row == SpanLength)
        return value / m_pSheet->GetDistanceUnit().DisplayToMeters(1.0);
    return value;
}

// Must remain the inverse of shown(): storeColumn() decides in shown numbers and writes back
// through here.
double CSetupAcceptance::stored(int row, double value) const
{
    if (row == Attenuation)
        return value / kAttenuationScale;
    if (row == SpanLength)
        return m_pSheet->GetDistanceUnit().DisplayToMeters(value);
    return value;
}

BOOL CSetupAcceptance::OnInitDialog()
{
    CSetupPage::OnInitDialog();
    for (int row = 0; row < kRowCount; ++row) {
        // The edits have to be attached before ReloadFromRecord() sets their limits and texts.
        m_fail[row].SubclassDlgItem(kRows[row].fail, this);
        m_warning[row].SubclassDlgItem(kRows[row].warning, this);
        CString title;
        GetDlgItemText(kRows[row].box, title);
        m_fail[row].SetFirstTitle(title);
        m_warning[row].SetFirstTitle(title);
    }
    // Filled before the reload, which selects an entry by index.
    for (const char* wavelength : kWavelengths)
        combo(IDC_THRESHOLD_WAVELENGTH).AddString(wavelength);
    ReloadFromRecord();
    enable(IDC_FAIL_COLUMN, true);
    enable(IDC_WARNING_COLUMN, true);
    // Runs after the reload because that may have enabled the reflectance edits. Disabling the box
    // as well makes the column rules keep both edits disabled later. The record's own reflectance
    // setting is not written.
    if (m_nMode == CSrzSetupMode::Bidirectional) {
        check(IDC_ROW_REFLECTANCE, false);
        enable(IDC_ROW_REFLECTANCE, false);
        m_fail[Reflectance].EnableWindow(FALSE);
        m_warning[Reflectance].EnableWindow(FALSE);
    }
    return TRUE;
}

void CSetupAcceptance::setUpEdits()
{
    for (int row = 0; row < kRowCount; ++row) {
        const int places = decimals(row);
        // The longest span is rounded to the row's decimals so that the limit is a number the edit
        // can display.
        const double maximum = row == SpanLength
            ? setup_names::RoundedTo(shown(SpanLength, kLongestSpan), places)
            : kRows[row].maximum;
        for (CQvtNumericEdit* edit : { &m_fail[row], &m_warning[row] }) {
            edit->SetFormat(CNumericEdit::Decimal);
            edit->SetMaxDecimal(places);
            edit->LimitText(places + kRows[row].extraCharacters);
            edit->SetMaxValue(maximum);
            edit->SetMinValue(kRows[row].minimum);
            edit->SetDefaultValue(kRows[row].defaultValue);
        }
    }
}

void CSetupAcceptance::ReloadFromRecord()
{
    auto* acceptance = record();
    if (!acceptance)
        return;
    // An index outside the table falls back to the first wavelength, for display only; the record
    // keeps its number.
    int index = acceptance->Get(Acceptance::ShownWavelength);
    if (index < 0 || index >= kWavelengthCount)
        index = 0;
    SendDlgItemMessage(IDC_THRESHOLD_WAVELENGTH, CB_SETCURSEL, static_cast<WPARAM>(index));
    check(IDC_FAIL_COLUMN, acceptance->Get(Acceptance::FailActive) != 0);
    check(IDC_WARNING_COLUMN, acceptance->Get(Acceptance::WarningActive) != 0);
    check(IDC_POPUP_FAIL, acceptance->Get(Acceptance::ShowOnFail) != 0);
    check(IDC_POPUP_WARNING, acceptance->Get(Acceptance::ShowOnWarning) != 0);
    check(IDC_POPUP_PASS, acceptance->Get(Acceptance::ShowOnPass) != 0);
    for (const auto& row : kRows) {
        if (m_nMode != CSrzSetupMode::Bidirectional || row.test != Acceptance::ReflectanceTest)
            check(row.box, acceptance->Get(row.test) != 0);
    }
    m_nShownWavelength = index;
    setUpEdits();
    // Both rules read the boxes set above. The argument is false because the edits do not hold
    // this wavelength's numbers yet, so comparing them would be meaningless.
    warningColumnRule();
    failColumnRule(false);
    showWavelength(index);
    setUnitLabels();
}

// Only the length follows the display unit. Attenuation stays in dB/km, in line with the fixed
// scale in shown().
void CSetupAcceptance::setUnitLabels()
{
    std::string unit;
    m_pSheet->GetDistanceUnit().GetUnitText(unit);
    SetDlgItemText(IDC_LENGTH_UNIT_FAIL, unit.c_str());
    SetDlgItemText(IDC_LENGTH_UNIT_WARNING, unit.c_str());
    SetDlgItemText(IDC_ATTENUATION_UNIT_FAIL, "dB/km");
    SetDlgItemText(IDC_ATTENUATION_UNIT_WARNING, "dB/km");
}

// An empty or non-numeric text reads as 0 and takes part in the order rules as such.
double CSetupAcceptance::value(const CQvtNumericEdit& edit) const
{
    return std::atof(edit.GetWindowText().GetString());
}

void CSetupAcceptance::write(CQvtNumericEdit& edit, int row, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals(row), value);
    edit.SetWindowText(text);
}

void CSetupAcceptance::showWavelength(int index)
{
    auto* acceptance = record();
    if (!acceptance)
        return;
    for (int row = 0; row < kRowCount; ++row) {
        write(m_fail[row], row, shown(row, acceptance->GetFailThreshold(index).*kRows[row].value));
        write(m_warning[row], row, shown(row, acceptance->GetWarningThreshold(index).*kRows[row].value));
    }
    // These rules may alter the texts just written; the record sees such a change only at the next
    // store.
    for (const auto& step : kShowOrder) {
        if (step.failEdit)
            orderAfterFail(step.row);
        else
            orderAfterWarning(step.row);
    }
    failColumnRule(false);
}

void CSetupAcceptance::storeColumn(int row, CQvtNumericEdit& edit, Threshold& threshold)
{
    double& value = threshold.*kRows[row].value;
    // If KeptValue() hands back the number the record already shows, the field is left alone and
    // keeps its full stored digits instead of passing through the unit conversion again.
    const double kept = setup_names::KeptValue(shown(row, value), this->value(edit), decimals(row));
    if (kept != shown(row, value))
        value = stored(row, kept);
}

// The index names only the destination. The numbers come from the edits whatever wavelength they
// show, which is what OnApplyToAll() relies on.
void CSetupAcceptance::storeWavelength(int index)
{
    auto* acceptance = record();
    if (!acceptance || index < 0 || index >= kWavelengthCount)
        return;
    for (int row = 0; row < kRowCount; ++row) {
        storeColumn(row, m_fail[row], acceptance->GetFailThreshold(index));
        storeColumn(row, m_warning[row], acceptance->GetWarningThreshold(index));
    }
}

// Leaving a fail edit: the other edit follows when the order breaks and it may take the value.
void CSetupAcceptance::orderAfterFail(int row)
{
    const double fail = value(m_fail[row]);
    const double warning = value(m_warning[row]);
    const double minimum = kRows[row].minimum;
    // Splice fail 0.3 with warning 0.5 sets the warning to 0.3. A fail value of 0.01 is under the
    // minimum of 0.015, so it is not copied.
    if (kRows[row].warningNotAboveFail) {
        if (warning > fail && minimum <= fail)
            write(m_warning[row], row, fail);
        return;
    }
    // The maximum is read from the edit because the span length's depends on the display unit. ORL
    // fail 20 with warning 15 raises the warning to 20, which is within 40.
    CString maximumText;
    m_warning[row].GetMaxValue(maximumText);
    if (fail > warning && std::atof(maximumText.GetString()) >= fail)
        write(m_warning[row], row, fail);
}

// The mirror of orderAfterFail(): here the warning stands and the fail value moves. Splice warning
// 0.6 with fail 0.5 raises the fail value to 0.6.
void CSetupAcceptance::orderAfterWarning(int row)
{
    const double fail = value(m_fail[row]);
    const double warning = value(m_warning[row]);
    if (kRows[row].warningNotAboveFail) {
        CString maximumText;
        m_fail[row].GetMaxValue(maximumText);
        if (warning > fail && std::atof(maximumText.GetString()) >= warning)
            write(m_fail[row], row, warning);
        return;
    }
    if (fail > warning && kRows[row].minimum <= warning)
        write(m_fail[row], row, warning);
}

BOOL CSetupAcceptance::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    // Also reached from the on-screen keypad, which sends the same notification after an accepted
    // entry, so both ways of typing obey the order rules.
    if (HIWORD(wParam) == EN_KILLFOCUS) {
        for (int row = 0; row < kRowCount; ++row) {
            if (id == kRows[row].fail)
                orderAfterFail(row);
            else if (id == kRows[row].warning)
                orderAfterWarning(row);
        }
    }
    return CSetupPage::OnCommand(wParam, lParam);
}

void CSetupAcceptance::failColumnRule(bool pullWarnings)
{
    const bool on = checked(IDC_FAIL_COLUMN);
    for (int row = 0; row < kRowCount; ++row) {
        const CWnd* box = GetDlgItem(kRows[row].box);
        m_fail[row].EnableWindow(on && checked(kRows[row].box) && box->IsWindowEnabled());
        if (!on || !pullWarnings)
            continue;
        const double fail = value(m_fail[row]);
        const double warning = value(m_warning[row]);
        // The fail value wins without a test against the limits, unlike in orderAfterFail().
        if (kRows[row].warningNotAboveFail ? warning > fail : fail > warning)
            write(m_warning[row], row, fail);
    }
}

void CSetupAcceptance::warningColumnRule()
{
    const bool on = checked(IDC_WARNING_COLUMN);
    for (int row = 0; row < kRowCount; ++row) {
        const CWnd* box = GetDlgItem(kRows[row].box);
        m_warning[row].EnableWindow(on && checked(kRows[row].box) && box->IsWindowEnabled());
    }
}

void CSetupAcceptance::OnFailColumn()
{
    failColumnRule(true);
    if (auto* acceptance = record())
        acceptance->Set(Acceptance::FailActive, checked(IDC_FAIL_COLUMN) ? 1 : 0);
}

void CSetupAcceptance::OnWarningColumn()
{
    warningColumnRule();
    if (auto* acceptance = record())
        acceptance->Set(Acceptance::WarningActive, checked(IDC_WARNING_COLUMN) ? 1 : 0);
}

void CSetupAcceptance::OnRowBox(UINT id)
{
    for (int row = 0; row < kRowCount; ++row) {
        if (kRows[row].box != static_cast<int>(id))
            continue;
        const bool on = checked(kRows[row].box);
        // The box was just clicked and so is enabled; only its check and the column's matter here.
        m_fail[row].EnableWindow(on && checked(IDC_FAIL_COLUMN));
        m_warning[row].EnableWindow(on && checked(IDC_WARNING_COLUMN));
        if (auto* acceptance = record())
            acceptance->Set(kRows[row].test, on ? 1 : 0);
    }
}

void CSetupAcceptance::OnPopup(UINT id)
{
    auto* acceptance = record();
    if (!acceptance)
        return;
    const auto setting = id == IDC_POPUP_FAIL ? Acceptance::ShowOnFail
        : id == IDC_POPUP_WARNING             ? Acceptance::ShowOnWarning
                                              : Acceptance::ShowOnPass;
    acceptance->Set(setting, checked(static_cast<int>(id)) ? 1 : 0);
}

void CSetupAcceptance::OnWavelengthChanged()
{
    const int index = static_cast<int>(SendDlgItemMessage(IDC_THRESHOLD_WAVELENGTH, CB_GETCURSEL));
    if (index < 0)
        return;
    if (auto* acceptance = record())
        acceptance->Set(Acceptance::ShownWavelength, index);
    // The edits still hold the previous wavelength. Going from index 2 to 7 stores the texts in 2,
    // loads 7, and only then moves m_nShownWavelength.
    storeWavelength(m_nShownWavelength);
    showWavelength(index);
    m_nShownWavelength = index;
}

void CSetupAcceptance::OnApplyToAll()
{
    if (ask(IDS_APPLY_ALL_QUESTION, MB_YESNO) != IDYES)
        return;
    // Copies both columns of all rows, disabled edits included.
    for (int index = 0; index < kWavelengthCount; ++index)
        storeWavelength(index);
}

void CSetupAcceptance::OnDefaults()
{
    auto* acceptance = record();
    if (!acceptance || ask(IDS_DEFAULTS_QUESTION, MB_YESNO) != IDYES)
        return;
    // The edits are not stored first, since their old numbers would overwrite the fresh
    // thresholds.
    for (int index = 0; index < kWavelengthCount; ++index) {
        acceptance->GetFailThreshold(index) = Threshold();
        acceptance->GetWarningThreshold(index) = Threshold();
    }
    // CB_SETCURSEL sends no selection notice, so OnWavelengthChanged() does not run and the index,
    // record and edits are updated by hand.
    SendDlgItemMessage(IDC_THRESHOLD_WAVELENGTH, CB_SETCURSEL, 0);
    m_nShownWavelength = 0;
    acceptance->Set(Acceptance::ShownWavelength, 0);
    showWavelength(0);
    failColumnRule(true);
    warningColumnRule();
}

void CSetupAcceptance::OnEnable(BOOL enabled)
{
    if (!enabled) {
        // Stored while the texts still match the unit and decimals they were written with;
        // enabling the page sets both up afresh and shows the record again.
        storeWavelength(m_nShownWavelength);
        return;
    }
    setUnitLabels();
    setUpEdits();
    showWavelength(m_nShownWavelength);
}

void CSetupAcceptance::CommitToRecord()
{
    // The fail value has the first say. If it cannot be copied, the warning rule repairs the pair:
    // splice fail 0.01 with warning 0.5 is refused by the first call, and the second sets the fail
    // value to 0.5.
    for (RowIndex row : kCommitOrder) {
        orderAfterFail(row);
        orderAfterWarning(row);
    }
    storeWavelength(m_nShownWavelength);
}

BOOL CSetupAcceptance::OnKillActive()
{
    for (RowIndex row : kCheckOrder) {
        for (CQvtNumericEdit* edit : { &m_fail[row], &m_warning[row] }) {
            // A disabled edit is skipped because the user could not correct it and would be held
            // on the page. This method only checks and stores nothing.
            if (!edit->IsWindowEnabled())
                continue;
            CString text = edit->GetWindowText();
            if (!edit->IsValidValue(text, TRUE)) {
                edit->SetFocus();
                return FALSE;
            }
        }
    }
    return TRUE;
}
