#include "app/Duve/dialogs/CDialogLowInjWarning.h"

#include "app/Duve/dialogs/CDialogLowInjInfo.h"
#include "app/Duve/dialogs/DialogsResource.h"
#include "platform/controls/ImageApi.h"
#include "platform/gdi/GdiApi.h"
#include "platform/resources/ResourceApi.h"
#include "platform/win/WinApi.h"

BEGIN_MESSAGE_MAP(CDialogLowInjWarning, CDialog)
    ON_BN_CLICKED(IDC_LOW_INJECTION_STOP, OnStopTest)
    ON_BN_CLICKED(IDC_LOW_INJECTION_CONTINUE, OnContinueTest)
    ON_BN_CLICKED(IDC_LOW_INJECTION_MORE, OnMoreInfo)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogLowInjWarning::CDialogLowInjWarning(CWnd* parent) : CDialog(kTemplate, parent) { }

CDialogLowInjWarning::~CDialogLowInjWarning()
{
    releaseIcon();
}

BOOL CDialogLowInjWarning::OnInitDialog()
{
    CDialog::OnInitDialog();
    releaseIcon();
    // The program's resources, or the module's own when no resource library is set.
    for (HINSTANCE module : {AfxGetResourceHandle(), ::GetModuleHandleW(nullptr)}) {
        if (module && !m_hIcon)
            m_hIcon = static_cast<HICON>(
                ::LoadImageW(module, MAKEINTRESOURCEW(IDI_LOW_INJECTION), IMAGE_ICON, kIconSize, kIconSize, 0));
    }
    if (m_hIcon)
        SendDlgItemMessage(IDC_LOW_INJECTION_ICON, STM_SETICON, reinterpret_cast<WPARAM>(m_hIcon), 0);
    return TRUE;
}

void CDialogLowInjWarning::OnMoreInfo()
{
    CDialogLowInjInfo details(this);
    details.DoModal();
}

void CDialogLowInjWarning::OnDestroy()
{
    Default();
    releaseIcon();
}

void CDialogLowInjWarning::releaseIcon()
{
    if (m_hIcon)
        ::DestroyIcon(m_hIcon);
    m_hIcon = nullptr;
}
