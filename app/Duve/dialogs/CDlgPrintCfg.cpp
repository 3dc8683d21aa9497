/*
 * Hosts a configuration page inside a small dialog and positions the whole. Print first lets the
 * page apply its values and then has the print data save itself; the other order would save the
 * state from before the entry.
 */
#include "app/Duve/dialogs/CDlgPrintCfg.h"

#include "app/Duve/files/CPrintConfigDlg.h"
#include "app/Duve/files/PrintDialogsResource.h"
#include "app/SheetPress/CPrintData.h"

#include "platform/framework/CRect.h"
#include "platform/framework/CWinApp.h"

BEGIN_MESSAGE_MAP(CDlgPrintCfg, CDialog)
    ON_BN_CLICKED(IDC_PRINT_CFG_PRINT, OnPrint)
END_MESSAGE_MAP()

CDlgPrintCfg::CDlgPrintCfg(shp::CPrintData* printData, BOOL bidirectional, BOOL noMarkers, CWnd* parent)
    : CDialog(IDD_DLG_PRINT_CFG, parent)
    , m_pPrintData(printData)
    , m_pPage(std::make_unique<CPrintConfigDlg>(IDD_PRINT_CONFIG, printData, BYTE(bidirectional != FALSE), BYTE(noMarkers != FALSE), nullptr))
{
}

// Defined here, where CPrintConfigDlg is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
CDlgPrintCfg::~CDlgPrintCfg() = default;

BOOL CDlgPrintCfg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pPage->Create(IDD_PRINT_CONFIG, this);
    m_pPage->ShowWindow(SW_SHOW);
    CenterWindow();
    // Centred on the main window vertically.
    if (CWnd* main = AfxGetMainWnd(); main && main != this) {
        CRect frame;
        CRect own;
        main->GetWindowRect(&frame);
        GetWindowRect(&own);
        // Keeps the horizontal result of CenterWindow: a frame at 100 with height 800 puts a
        // dialog 400 high at 300.
        SetWindowPos(nullptr, own.left, frame.top + (frame.Height() - own.Height()) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    return TRUE;
}

void CDlgPrintCfg::OnPrint()
{
    m_pPage->OnApply();
    m_pPrintData->SaveData();
    EndDialog(IDOK);
}
