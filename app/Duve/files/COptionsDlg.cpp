#include "app/Duve/files/COptionsDlg.h"

#include "app/Duve/files/PrintDialogsResource.h"
#include "app/SheetPress/CPrintData.h"

#include "platform/controls/DialogApi.h"
#include "platform/framework/CRect.h"
#include "platform/framework/DataExchange.h"

BEGIN_MESSAGE_MAP(COptionsDlg, CXCustomPage)
    ON_BN_CLICKED(IDC_PRINT_ZOOM, OnZoom)
    ON_BN_CLICKED(IDC_MANUAL_ZOOM, OnManualZoom)
    ON_BN_CLICKED(IDC_ZOOM_SELECTED_EVENT, OnZoomOnSelectedEvent)
    ON_WM_ENABLE()
END_MESSAGE_MAP()

namespace {

// The report format whose pages leave out the span-limited event table.
constexpr int kMultiTraceFormat = 2;

} // namespace

COptionsDlg::COptionsDlg(shp::CPrintData* printData, CWnd* parent)
    : CXCustomPage(IDD_PRINT_OPTIONS, parent)
    , m_pPrintData(printData)
{
}

void COptionsDlg::LoadFromPrintData()
{
    m_nSpanOnly = m_pPrintData->GetFiberSpan();
    m_nZoom = m_pPrintData->GetZoom();
    m_nMarkers = m_pPrintData->GetMarkers();
    m_nReference = m_pPrintData->GetReference();
    m_nPrintRange = m_pPrintData->GetPrintRange();
    m_nBothDirections = m_pPrintData->GetPrintABBA();
    m_nZoomOnSelectedEvent = m_pPrintData->GetUseZoomAndMarkersOfSelectedEvent();
}

void COptionsDlg::SaveToPrintData()
{
    if (GetSafeHwnd())
        UpdateData(TRUE);
    m_pPrintData->SetFiberSpan(m_nSpanOnly);
    m_pPrintData->SetZoom(m_nZoom);
    m_pPrintData->SetUseZoomAndMarkersOfSelectedEvent(m_nZoomOnSelectedEvent);
    m_pPrintData->SetMarkers(m_bNoMarkers ? 0 : m_nMarkers);
    m_pPrintData->SetReference(m_nReference);
    m_pPrintData->SetPrintRange(m_nPrintRange);
    m_pPrintData->SetPrintABBA(0);
}

void COptionsDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Check(dx, IDC_PRINT_SPAN_ONLY, m_nSpanOnly);
    DDX_Check(dx, IDC_PRINT_ZOOM, m_nZoom);
    DDX_Check(dx, IDC_PRINT_MARKERS, m_nMarkers);
    DDX_Check(dx, IDC_PRINT_REFERENCE, m_nReference);
    DDX_Radio(dx, IDC_PRINT_ALL_TRACES, m_nPrintRange);
    DDX_Check(dx, IDC_PRINT_AB_BA, m_nBothDirections);
}

BOOL COptionsDlg::OnInitDialog()
{
    CXCustomPage::OnInitDialog();
    if (m_bNoMarkers) {
        // The reference option takes the markers' row.
        CRect markers;
        CRect reference;
        GetDlgItem(IDC_PRINT_MARKERS)->GetWindowRect(&markers);
        GetDlgItem(IDC_PRINT_REFERENCE)->GetWindowRect(&reference);
        ScreenToClient(&markers);
        ScreenToClient(&reference);
        GetDlgItem(IDC_PRINT_REFERENCE)->MoveWindow(reference.left, markers.top, reference.Width(), markers.Height());
        GetDlgItem(IDC_PRINT_MARKERS)->ShowWindow(SW_HIDE);
    }
    ApplyZoomRule();
    return TRUE;
}

bool COptionsDlg::Checked(int id) const { return ::IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED; }

// The zoom choices count only while the graph follows the zoom; the stored choice stays as it was.
void COptionsDlg::ApplyZoomRule()
{
    const bool zoom = Checked(IDC_PRINT_ZOOM);
    GetDlgItem(IDC_MANUAL_ZOOM)->EnableWindow(zoom);
    GetDlgItem(IDC_ZOOM_SELECTED_EVENT)->EnableWindow(zoom);
    const bool onEvent = zoom && m_nZoomOnSelectedEvent == 1;
    ::CheckDlgButton(GetSafeHwnd(), IDC_ZOOM_SELECTED_EVENT, onEvent ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(GetSafeHwnd(), IDC_MANUAL_ZOOM, zoom && !onEvent ? BST_CHECKED : BST_UNCHECKED);
}

void COptionsDlg::OnZoom() { ApplyZoomRule(); }

void COptionsDlg::OnManualZoom()
{
    m_nZoomOnSelectedEvent = 0;
    ::CheckDlgButton(GetSafeHwnd(), IDC_MANUAL_ZOOM, BST_CHECKED);
    ::CheckDlgButton(GetSafeHwnd(), IDC_ZOOM_SELECTED_EVENT, BST_UNCHECKED);
}

void COptionsDlg::OnZoomOnSelectedEvent()
{
    m_nZoomOnSelectedEvent = 1;
    ::CheckDlgButton(GetSafeHwnd(), IDC_ZOOM_SELECTED_EVENT, BST_CHECKED);
    ::CheckDlgButton(GetSafeHwnd(), IDC_MANUAL_ZOOM, BST_UNCHECKED);
}

// The sheet enables the page as its tab is shown: the report page has stored its format by then.
void COptionsDlg::OnEnable(BOOL)
{
    Default();
    GetDlgItem(IDC_PRINT_SPAN_ONLY)->ShowWindow(m_pPrintData->Setup().m_nPrintMode == kMultiTraceFormat ? SW_HIDE : SW_SHOW);
}
