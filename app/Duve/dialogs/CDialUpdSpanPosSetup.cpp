#include "app/Duve/dialogs/CDialUpdSpanPosSetup.h"

#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/framework/DataExchange.h"

CDialUpdSpanPosSetup::CDialUpdSpanPosSetup(CWnd* parent) : CDialog(IDD_UPDATE_SPAN_POSITION, parent) { }

void CDialUpdSpanPosSetup::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SPAN_END_VALUE, m_strSpanEnd);
    DDX_Text(dx, IDC_SPAN_START_VALUE, m_strSpanStart);
}
