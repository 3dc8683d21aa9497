/*
 * Lets the user type the distance to the span end and computes the group index that yields it.
 * Set-up measures that distance at the highest and lowest allowed index and at the given one,
 * which gives the edit its limits and its starting text. On OK the typed length goes back to
 * metres and the measurements object solves for the index. SetTrace has to be called before the
 * dialog runs, because both steps work on that trace and on the same span-end sample.
 */
#include "app/Duve/dialogs/CDlgIorSettings.h"

#include "app/Duve/core/CDistanceUnit.h"
#include "platform/server/ObjectCalls.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "app/Duve/dialogs/TraceFiberValues.h"
#include "platform/framework/DataExchange.h"

#include <cstdlib>
#include <string>

BEGIN_MESSAGE_MAP(CDlgIorSettings, CDialog)
    ON_BN_CLICKED(IDC_IOR_OK, OnOK)
    ON_BN_CLICKED(IDC_IOR_CANCEL, OnCancel)
END_MESSAGE_MAP()

CDlgIorSettings::CDlgIorSettings(double ior, CWnd* parent, const CDistanceUnit* unit, int distanceDecimals)
    : CDialog(IDD_IOR_BY_DISTANCE, parent), m_dGivenIor(ior), m_dResultIor(ior), m_pUnit(unit), m_nDecimals(distanceDecimals)
{
}

BOOL CDlgIorSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    ::SetForegroundWindow(m_hWnd);
    ITrace* trace = m_spTrace.get();
    auto section = trace_fiber_values::FirstSection(trace);
    m_nSpanEnd = trace_fiber_values::SpanEndSample(trace);
    auto values = object_calls::Create<IDuveValues>(CLSID_DuveValues);
    const auto range = trace_fiber_values::IorBounds(trace, values.get());
    {
        // The probe changes the section's index; whatever happens, the section keeps its own, so
        // that no exit of this dialog leaves positions computed with another one.
        trace_fiber_values::IorRestorer restore(section.get());
        auto measurements = object_calls::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
        // The trace is handed over again after every index change, so each distance is measured
        // with the index just written.
        const auto distanceAt = [&](double ior) {
            throwIfFailed(section->put_Ior(ior), section.get());
            throwIfFailed(measurements->put_Trace(trace), measurements.get());
            double distance = 0.0;
            throwIfFailed(measurements->IndexToDistance(m_nSpanEnd, &distance), measurements.get());
            return distance;
        };
        // Distance falls as the index rises, hence the swap: a point at 10 km with index 1.40 lies
        // at about 9.33 km with 1.50.
        m_dShortest = distanceAt(range.maximum);
        m_dLongest = distanceAt(range.minimum);
        m_dCurrent = distanceAt(m_dGivenIor);
    }

    // With the default four decimals, eight characters are exactly three digits, the point and the
    // decimals, as in 123.4567.
    m_edit.LimitText(8);
    m_edit.SetFormat(CNumericEdit::Decimal);
    m_edit.SetMaxInteger(3);
    m_edit.SetMaxDecimal(m_nDecimals);
    m_edit.SetMinValue(static_cast<double>(m_pUnit->MetersToDisplay(static_cast<float>(m_dShortest))));
    m_edit.SetMaxValue(static_cast<double>(m_pUnit->MetersToDisplay(static_cast<float>(m_dLongest))));
    CString current;
    current.Format("%.*f", m_nDecimals, static_cast<double>(m_pUnit->MetersToDisplay(static_cast<float>(m_dCurrent))));
    m_edit.SetDefaultValue(current);
    m_edit.SetWindowText(current);
    std::string unitText;
    m_pUnit->GetUnitText(unitText);
    SetDlgItemText(IDC_IOR_DISTANCE_UNIT, CString(unitText));
    m_edit.SetFocus();
    // FALSE keeps the focus set above; TRUE would let the system move it to the default control.
    return FALSE;
}

void CDlgIorSettings::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_IOR_DISTANCE, m_edit);
    // The loading pass only attaches the edit; OnInitDialog fills it afterwards.
    if (!dx->m_bSaveAndValidate)
        return;
    CString text;
    m_edit.GetWindowText(text);
    if (!m_edit.IsValidValue(text, TRUE)) {
        dx->PrepareEditCtrl(IDC_IOR_DISTANCE);
        dx->Fail();
    }
    const double metres = m_pUnit->DisplayToMeters(std::atof(text.GetString()));
    auto measurements = object_calls::Create<ITraceMeasurements2>(CLSID_TraceMeasurements);
    throwIfFailed(measurements->put_Trace(m_spTrace.get()), measurements.get());
    // The span-end sample the distances were measured at.
    throwIfFailed(measurements->GetIorByDistance(metres, m_nSpanEnd, &m_dResultIor), measurements.get());
}
