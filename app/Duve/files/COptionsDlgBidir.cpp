#include "app/Duve/files/COptionsDlgBidir.h"

#include "app/Duve/files/PrintDialogsResource.h"
#include "app/SheetPress/CPrintData.h"

#include "platform/framework/DataExchange.h"

BEGIN_MESSAGE_MAP(COptionsDlgBidir, CXCustomPage)
    ON_BN_CLICKED(IDC_PRINT_AB_BA_BIDIR, OnBothDirections)
END_MESSAGE_MAP()

COptionsDlgBidir::COptionsDlgBidir(shp::CPrintData* printData, CWnd* parent)
    : CXCustomPage(IDD_PRINT_OPTIONS_BIDIR, parent)
    , m_pPrintData(printData)
{
}

void COptionsDlgBidir::LoadFromPrintData()
{
    m_nSpanOnly = m_pPrintData->GetFiberSpan();
    m_nSavedSpanOnly = m_nSpanOnly;
    m_nZoom = m_pPrintData->GetZoom();
    m_nBothDirections = m_pPrintData->GetPrintABBA();
}

void COptionsDlgBidir::SaveToPrintData()
{
    if (GetSafeHwnd())
        UpdateData(TRUE);
    m_pPrintData->SetFiberSpan(m_nSpanOnly);
    m_pPrintData->SetZoom(m_nZoom);
    m_pPrintData->SetPrintABBA(m_nBothDirections);
}

void COptionsDlgBidir::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_PRINT_ZOOM, m_nZoom);
    DDX_Check(dx, IDC_PRINT_AB_BA_BIDIR, m_nBothDirections);
    DDX_Check(dx, IDC_PRINT_SPAN_ONLY, m_nSpanOnly);
}

BOOL COptionsDlgBidir::OnInitDialog()
{
    CXCustomPage::OnInitDialog();
    ApplySpanRule();
    return TRUE;
}

void COptionsDlgBidir::OnBothDirections()
{
    UpdateData(TRUE);
    ApplySpanRule();
}

void COptionsDlgBidir::ApplySpanRule()
{
    if (m_nBothDirections) {
        m_nSpanOnly = m_nSavedSpanOnly;
    } else {
        m_nSavedSpanOnly = m_nSpanOnly;
        m_nSpanOnly = 0;
    }
    GetDlgItem(IDC_PRINT_SPAN_ONLY)->EnableWindow(m_nBothDirections != 0);
    UpdateData(FALSE);
}
