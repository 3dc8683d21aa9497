#include "app/Duve/setup/CDlgMeasurementMethod.h"

#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "platform/controls/DialogApi.h"

BEGIN_MESSAGE_MAP(CDlgMeasurementMethod, CDialog)
    ON_COMMAND_RANGE(IDC_LOSS_FOUR_POINT, IDC_ATTENUATION_TWO_POINT, OnBox)
END_MESSAGE_MAP()

namespace {

struct Group {
    int first;
    int second;
};
constexpr Group kLoss{IDC_LOSS_FOUR_POINT, IDC_LOSS_LSA};
constexpr Group kAttenuation{IDC_ATTENUATION_LSA, IDC_ATTENUATION_TWO_POINT};

bool checked(HWND dialog, int id)
{
    return ::IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void show(HWND dialog, const Group& group, LONG code)
{
    ::CheckDlgButton(dialog, group.first, code == 0 || code == 2 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(dialog, group.second, code == 1 || code == 2 ? BST_CHECKED : BST_UNCHECKED);
}

// -1 when neither box is checked (a code the record held that names no box).
LONG codeOf(HWND dialog, const Group& group)
{
    const bool first = checked(dialog, group.first);
    const bool second = checked(dialog, group.second);
    if (!first && !second)
        return -1;
    return first && second ? 2 : first ? 0 : 1;
}

} // namespace

CDlgMeasurementMethod::CDlgMeasurementMethod(CSrzSetupGeneral* general, CWnd* parent)
    : CDialog(IDD_MEASUREMENT_METHOD, parent), m_pGeneral(general)
{
}

BOOL CDlgMeasurementMethod::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pGeneral) {
        show(m_hWnd, kLoss, m_pGeneral->GetLossMethods());
        show(m_hWnd, kAttenuation, m_pGeneral->GetAttenuationMethods());
    }
    return TRUE;
}

// A box unchecked while the other of its group is unchecked too is checked again.
void CDlgMeasurementMethod::OnBox(UINT id)
{
    const Group& group = id == kLoss.first || id == kLoss.second ? kLoss : kAttenuation;
    const int other = static_cast<int>(id) == group.first ? group.second : group.first;
    if (!checked(m_hWnd, static_cast<int>(id)) && !checked(m_hWnd, other))
        ::CheckDlgButton(m_hWnd, static_cast<int>(id), BST_CHECKED);
}

void CDlgMeasurementMethod::OnOK()
{
    // A group left with nothing checked keeps the record's code rather than naming a method not shown.
    if (m_pGeneral && codeOf(m_hWnd, kLoss) >= 0)
        m_pGeneral->SetLossMethods(codeOf(m_hWnd, kLoss));
    if (m_pGeneral && codeOf(m_hWnd, kAttenuation) >= 0)
        m_pGeneral->SetAttenuationMethods(codeOf(m_hWnd, kAttenuation));
    CDialog::OnOK();
}
