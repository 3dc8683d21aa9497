#include "app/Duve/dialogs/CDialogSelectChannel.h"

#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CRect.h"

#include <string>

BEGIN_MESSAGE_MAP(CDialogSelectChannel, CDialog)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

CString textOr(UINT id, const char* fallback)
{
    CString text;
    return text.LoadString(id) && !text.IsEmpty() ? text : CString(fallback);
}

} // namespace

CDialogSelectChannel::CDialogSelectChannel(CWnd* parent) : CDialog(kTemplate, parent) { }

BOOL CDialogSelectChannel::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The list takes the place its template keeps for it, in dialog units.
    RECT place{7, 7, 173, 147};
    ::MapDialogRect(GetSafeHwnd(), &place);
    m_list.SetCaptionText(textOr(IDS_SELECT_CHANNEL, "Select Channel"));
    m_list.Create(place, this, IDC_CHANNEL_LIST, WS_TABSTOP);
    const CString word = textOr(IDS_CHANNEL_WORD, "Channel");
    for (const unsigned channel : m_channels) {
        const int item = m_list.AddString(word + " " + CString(std::to_string(channel).c_str()));
        m_list.SetItemData(item, channel);
    }
    if (m_list.GetCount() > 0)
        m_list.SetCurSel(0);
    // Nothing to measure on: only Cancel is left.
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->EnableWindow(m_list.GetCount() > 0);
    return TRUE;
}

void CDialogSelectChannel::OnOK()
{
    if (m_list.GetCurSel() < 0)
        return;
    CDialog::OnOK();
}

void CDialogSelectChannel::OnDestroy()
{
    const int item = m_list.GetSafeHwnd() ? m_list.GetCurSel() : -1;
    if (item >= 0)
        m_nSelectedChannel = static_cast<int>(m_list.GetItemData(item));
    Default();
}
