#include "app/Duve/setup/CDlgSetResolution.h"

#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SetupResource.h"
#include "app/SetupModel/CSrzSetupGeneral.h"

#include <charconv>
#include <string>
#include <system_error>

BEGIN_MESSAGE_MAP(CDlgSetResolution, CDialog)
    ON_BN_CLICKED(IDC_RESOLUTION_DOWN, OnDown)
    ON_BN_CLICKED(IDC_RESOLUTION_UP, OnUp)
    ON_CBN_SELCHANGE(IDC_RESOLUTION_ITEM, OnItemChanged)
    ON_EN_KILLFOCUS(IDC_RESOLUTION, OnEditKillFocus)
END_MESSAGE_MAP()

namespace {

constexpr UINT kItemTexts[] = {IDS_RESOLUTION_SPAN_LOSS, IDS_RESOLUTION_REFLECTANCE, IDS_RESOLUTION_SECTION_ATTENUATION,
    IDS_RESOLUTION_SPAN_LENGTH, IDS_RESOLUTION_SPAN_ORL};

} // namespace

CDlgSetResolution::CDlgSetResolution(CSrzSetupGeneral* general, CWnd* parent)
    : CDialog(IDD_SET_RESOLUTION, parent), m_pGeneral(general)
{
    if (general)
        m_values = {static_cast<int>(general->GetLossDecimals()), static_cast<int>(general->GetReflectanceDecimals()),
            static_cast<int>(general->GetAttenuationDecimals()), static_cast<int>(general->GetDistanceDecimals()),
            static_cast<int>(general->GetOrlDecimals())};
}

CString CDlgSetResolution::ExampleOf(int decimals)
{
    return CString("0." + std::string(static_cast<std::size_t>(decimals > 1 ? decimals - 1 : 0), '0') + "1");
}

BOOL CDlgSetResolution::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const UINT text : kItemTexts)
        SendDlgItemMessage(IDC_RESOLUTION_ITEM, CB_ADDSTRING, 0,
            reinterpret_cast<LPARAM>(utf8ToUtf16(CSetupPage::LoadText(text).str()).c_str()));
    SendDlgItemMessage(IDC_RESOLUTION_ITEM, CB_SETCURSEL, 0);
    m_edit.SubclassDlgItem(IDC_RESOLUTION, this);
    m_edit.SetFormat(CNumericEdit::Integer);
    m_edit.SetMaxInteger(1);
    m_edit.LimitText(1);
    m_edit.SetMinValue(kFewest);
    m_edit.SetMaxValue(kMost);
    showValue();
    return TRUE;
}

int& CDlgSetResolution::selected()
{
    const auto item = SendDlgItemMessage(IDC_RESOLUTION_ITEM, CB_GETCURSEL);
    return m_values[item >= 0 && item < static_cast<LRESULT>(m_values.size()) ? static_cast<std::size_t>(item) : 0];
}

void CDlgSetResolution::step(int by)
{
    int& value = selected();
    if (value + by >= kFewest && value + by <= kMost)
        value += by;
    showValue();
}

void CDlgSetResolution::showValue()
{
    const int value = selected();
    m_edit.SetWindowText(CString(std::to_string(value)));
    SetDlgItemText(IDC_RESOLUTION_EXAMPLE, ExampleOf(value));
}

// A text outside 1 to 4, or none (the edit takes an empty field), is not taken; the example shows
// the value kept either way.
void CDlgSetResolution::OnEditKillFocus()
{
    CString text = m_edit.GetWindowText();
    const std::string& digits = text.str();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc{} && end == digits.data() + digits.size() && m_edit.IsValidValue(text, FALSE))
        selected() = value;
    SetDlgItemText(IDC_RESOLUTION_EXAMPLE, ExampleOf(selected()));
}

void CDlgSetResolution::OnOK()
{
    if (m_pGeneral) {
        m_pGeneral->SetLossDecimals(m_values[0]);
        m_pGeneral->SetReflectanceDecimals(m_values[1]);
        m_pGeneral->SetAttenuationDecimals(m_values[2]);
        m_pGeneral->SetDistanceDecimals(m_values[3]);
        m_pGeneral->SetOrlDecimals(m_values[4]);
    }
    CDialog::OnOK();
}
