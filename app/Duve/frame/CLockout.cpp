#include "app/Duve/frame/CLockout.h"

#include "platform/win/WinApi.h"

namespace {

constexpr UINT kButton = 5001;

} // namespace

BEGIN_MESSAGE_MAP(CLockout, CDialog)
    ON_BN_CLICKED(kButton, OnButton)
END_MESSAGE_MAP()

BOOL CLockout::OnInitDialog()
{
    CDialog::OnInitDialog();
    MoveWindow(-100, -100, 40, 40);
    return TRUE;
}

void CLockout::OnOK()
{
    MessageBeep(0);
}

void CLockout::OnCancel()
{
    MessageBeep(0);
}

void CLockout::OnButton()
{
    MessageBeep(0);
}
