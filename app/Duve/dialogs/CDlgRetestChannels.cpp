/*
 * Edits a retest choice that is made either by status or by highlighted row, with three status
 * boxes for the first way. A change of mode goes through CheckMode, which sets the radios, enables
 * the boxes and then decides whether Start is available; a click on a box only repeats that last
 * decision. The record is read at set-up and written only by OnStart, so closing the dialog
 * another way leaves it as it was.
 */
#include "app/Duve/dialogs/CDlgRetestChannels.h"

#include "app/Duve/dialogs/MeasurementDialogsResource.h"
#include "app/SetupModel/CSrzRetestChannels.h"
#include "platform/controls/DialogApi.h"

BEGIN_MESSAGE_MAP(CDlgRetestChannels, CDialog)
    ON_BN_CLICKED(IDC_RETEST_START, OnStart)
    ON_BN_CLICKED(IDC_RETEST_BY_STATUS, OnByStatus)
    ON_BN_CLICKED(IDC_RETEST_HIGHLIGHTED, OnHighlighted)
    ON_BN_CLICKED(IDC_RETEST_PASS, OnStatusClicked)
    ON_BN_CLICKED(IDC_RETEST_WARNING, OnStatusClicked)
    ON_BN_CLICKED(IDC_RETEST_FAIL, OnStatusClicked)
END_MESSAGE_MAP()

namespace {

// Same order as the flags array in OnInitDialog, which is matched to it by index.
constexpr int kStatusBoxes[] = {IDC_RETEST_PASS, IDC_RETEST_WARNING, IDC_RETEST_FAIL};

} // namespace

CDlgRetestChannels::CDlgRetestChannels(CSrzRetestChannels* record, CWnd* parent)
    : CDialog(kTemplate, parent), m_pRecord(record)
{
}

bool CDlgRetestChannels::Checked(int id) const
{
    return ::IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED;
}

BOOL CDlgRetestChannels::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_pRecord) {
        const LONG flags[] = {m_pRecord->m_retestPass, m_pRecord->m_retestWarning, m_pRecord->m_retestFail};
        for (int i = 0; i < 3; ++i)
            ::CheckDlgButton(GetSafeHwnd(), kStatusBoxes[i], flags[i] ? BST_CHECKED : BST_UNCHECKED);
    }
    // Comes after the boxes are ticked, because the state of the Start button is worked out from
    // them. Any m_retestBy other than 0 selects the highlighted mode.
    CheckMode(!m_pRecord || m_pRecord->m_retestBy == 0);
    return TRUE;
}

void CDlgRetestChannels::UpdateStatusBoxes()
{
    // Disabled boxes keep their ticks, so switching to highlighted and back restores the
    // selection.
    const bool byStatus = Checked(IDC_RETEST_BY_STATUS);
    for (const int id : kStatusBoxes)
        GetDlgItem(id)->EnableWindow(byStatus);
}

// By status with no status ticked would retest nothing.
void CDlgRetestChannels::UpdateStartButton()
{
    bool anyStatus = false;
    for (const int id : kStatusBoxes)
        anyStatus = anyStatus || Checked(id);
    GetDlgItem(IDC_RETEST_START)->EnableWindow(!Checked(IDC_RETEST_BY_STATUS) || anyStatus);
}

// The boxes sit between the two radios, so the radios are kept exclusive here.
void CDlgRetestChannels::CheckMode(bool byStatus)
{
    ::CheckDlgButton(GetSafeHwnd(), IDC_RETEST_BY_STATUS, byStatus ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(GetSafeHwnd(), IDC_RETEST_HIGHLIGHTED, byStatus ? BST_UNCHECKED : BST_CHECKED);
    UpdateStatusBoxes();
    UpdateStartButton();
}

void CDlgRetestChannels::OnByStatus()
{
    CheckMode(true);
}

void CDlgRetestChannels::OnHighlighted()
{
    CheckMode(false);
}

void CDlgRetestChannels::OnStatusClicked()
{
    UpdateStartButton();
}

void CDlgRetestChannels::OnStart()
{
    if (m_pRecord) {
        // The status flags are stored in highlighted mode too, so the ticks come back the next
        // time the same record is used.
        m_pRecord->m_retestBy = Checked(IDC_RETEST_BY_STATUS) ? 0 : 1;
        m_pRecord->m_retestPass = Checked(IDC_RETEST_PASS) ? 1 : 0;
        m_pRecord->m_retestWarning = Checked(IDC_RETEST_WARNING) ? 1 : 0;
        m_pRecord->m_retestFail = Checked(IDC_RETEST_FAIL) ? 1 : 0;
    }
    EndDialog(IDOK);
}
