/*
 * Edits one tolerance value in whole metres or feet, depending on the display unit, while the
 * analysis object is read and written in metres. Set-up reads the default, current and maximum
 * tolerance, converts them and gives the edit its range; the member strings carry the texts to and
 * from the controls through UpdateData. Nothing reaches the analysis until OnOK has validated the
 * entry, and the button for the default changes only the text shown.
 */
#include "app/Duve/dialogs/CEditTolerance.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/framework/DataExchange.h"

#include <cstdlib>
#include <string>

BEGIN_MESSAGE_MAP(CEditTolerance, CQuestionDialog)
    ON_BN_CLICKED(IDC_TOLERANCE_DEFAULT, OnDefault)
    ON_BN_CLICKED(IDC_TOLERANCE_OK, OnOK)
    ON_BN_CLICKED(IDC_TOLERANCE_CANCEL, OnCancel)
END_MESSAGE_MAP()

namespace {

// Decided by the unit's text: only exactly "km" selects metres, and everything else is handled in
// feet.
bool inMetres(const CDistanceUnit& unit)
{
    std::string text;
    unit.GetUnitText(text);
    return text == "km";
}

CString whole(double value)
{
    CString text;
    text.Format("%.0f", value);
    return text;
}

} // namespace

CEditTolerance::CEditTolerance(CWnd* parent, IBidirectionalAnalysis* analysis, const CString& pulseText,
    const CDistanceUnit* unit)
    : CQuestionDialog(IDD_EDIT_TOLERANCE, parent), m_strPulse(pulseText), m_spAnalysis(analysis), m_pUnit(unit)
{
}

// Feet are reached by way of the display unit, since the unit object converts from that: 100 m
// becomes about 328 ft, but stays 100 with a kilometre display.
double CEditTolerance::ToToleranceUnit(double metres, const CDistanceUnit& unit)
{
    if (inMetres(unit))
        return metres;
    return unit.DisplayToFeet(unit.MetersToDisplay(static_cast<float>(metres)));
}

double CEditTolerance::ToMetres(double value, const CDistanceUnit& unit)
{
    if (inMetres(unit))
        return value;
    return unit.DisplayToMeters(unit.FeetToDisplay(value));
}

BOOL CEditTolerance::OnInitDialog()
{
    CQuestionDialog::OnInitDialog();
    IBidirectionalAnalysis* analysis = m_spAnalysis.get();
    if (!analysis)
        throwIfFailed(E_POINTER);
    m_strUnit = inMetres(*m_pUnit) ? "m" : "ft";
    double value = 0.0;
    throwIfFailed(analysis->get_DefaultTolerance(&value), analysis);
    m_dDefaultTolerance = ToToleranceUnit(value, *m_pUnit);
    m_strDefault.Format("%.0f %s", m_dDefaultTolerance, m_strUnit.GetString());
    throwIfFailed(analysis->get_Tolerance(&value), analysis);
    m_strTolerance = whole(ToToleranceUnit(value, *m_pUnit));
    throwIfFailed(analysis->get_MaximumTolerance(&value), analysis);
    const double maximum = ToToleranceUnit(value, *m_pUnit);

    m_edit.SetFormat(CNumericEdit::Integer);
    // A maximum of 1500 allows four digits and one of 800 three; the exact upper limit is left to
    // SetMaxValue.
    const int digits = maximum >= 1000.0 ? 4 : 3;
    m_edit.SetMaxInteger(digits);
    m_edit.LimitText(digits);
    // The default is also the lower limit, so a tolerance can be widened but not typed below it.
    m_edit.SetMinValue(m_dDefaultTolerance);
    m_edit.SetMaxValue(maximum);
    m_edit.SetDefaultValue(m_dDefaultTolerance);
    // The strings were filled after the base class set-up, so this exchange is what shows them.
    UpdateData(FALSE);
    return TRUE;
}

void CEditTolerance::DoDataExchange(CDataExchange* dx)
{
    CQuestionDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TOLERANCE, m_edit);
    DDX_Text(dx, IDC_TOLERANCE_DEFAULT_TEXT, m_strDefault);
    DDX_Text(dx, IDC_TOLERANCE_PULSE, m_strPulse);
    DDX_Text(dx, IDC_TOLERANCE, m_strTolerance);
    DDX_Text(dx, IDC_TOLERANCE_UNIT, m_strUnit);
    // Checked after DDX_Text, which has by then copied the typed text into m_strTolerance.
    if (dx->m_bSaveAndValidate && !m_edit.IsValidValue(m_strTolerance, TRUE)) {
        dx->PrepareEditCtrl(IDC_TOLERANCE);
        dx->Fail();
    }
}

void CEditTolerance::OnDefault()
{
    if (Ask(CString(ProgramString(IDS_TOLERANCE_TO_DEFAULT, "Do you want to set the tolerance to default?")), "",
            MB_YESNO) != IDYES)
        return;
    m_strTolerance = whole(m_dDefaultTolerance);
    UpdateData(FALSE);
}

void CEditTolerance::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    const double metres = ToMetres(std::atof(m_strTolerance.GetString()), *m_pUnit);
    throwIfFailed(m_spAnalysis->put_Tolerance(metres), m_spAnalysis.get());
    EndDialog(IDOK);
}
