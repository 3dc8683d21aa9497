#include "app/Duve/files/CPrintConfigDlg.h"

#include "app/Duve/files/PrintDialogsResource.h"
#include "app/SheetPress/CPrintData.h"
#include "app/SheetPress/SheetPressExports.h"

#include "platform/framework/CRect.h"
#include "platform/framework/DataExchange.h"

#include "ruro/Ruro/CPrinterDialogPortrait.h"

#include <cstdio>
#include <cstdlib>

BEGIN_MESSAGE_MAP(CPrintConfigDlg, CDialog)
    ON_BN_CLICKED(IDC_PRINT_SETUP, OnPrintSetup)
END_MESSAGE_MAP()

namespace {

// Use the device mode's copies, hide print to file.
constexpr DWORD kSetupFlags = 0x140000;
constexpr const char* kThermalPrinter = "LTP1245";
constexpr int kPrintAllTraces = 0;
constexpr int kOptionsPage = 1;

CString text(UINT id)
{
    CString loaded;
    loaded.LoadString(id);
    return loaded;
}

} // namespace

CPrintConfigDlg::CPrintConfigDlg(UINT templateId, shp::CPrintData* printData, BYTE bidirectional, BYTE noMarkers, CWnd* parent)
    : CDialog(templateId, parent)
    , m_pPrintData(printData)
    , m_bBidirectional(bidirectional)
    , m_pReport(std::make_unique<CReportDlg>(printData, nullptr))
{
    if (bidirectional) {
        m_pOptionsBidir = std::make_unique<COptionsDlgBidir>(printData, nullptr);
        m_pReport->AllowMarkerInformation(FALSE);
        m_pReport->AllowMultiTrace(FALSE);
    } else {
        m_pOptions = std::make_unique<COptionsDlg>(printData, nullptr);
        m_pOptions->SetMarkersUnavailable(noMarkers);
        if (noMarkers)
            m_pReport->AllowMarkerInformation(FALSE);
    }
}

CPrintConfigDlg::~CPrintConfigDlg() = default;

void CPrintConfigDlg::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_COPIES, m_copies);
    DDX_Text(dx, IDC_PRINTER_NAME, m_strPrinterName);
}

BOOL CPrintConfigDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_copies.SetFormat(CNumericEdit::Integer);
    m_copies.SetMaxDecimal(0);
    m_copies.SetMaxInteger(3);
    m_copies.SetMinValue(1);
    char copies[16];
    std::snprintf(copies, sizeof copies, "%d", m_pPrintData->GetNbOfCopies());
    m_copies.SetWindowText(copies);
    shp_RegisterPrint(GetSafeHwnd(), m_pPrintData);

    CWnd* place = GetDlgItem(IDC_PRINT_SHEET_PLACE);
    CRect area;
    place->GetWindowRect(&area);
    ScreenToClient(&area);
    place->ShowWindow(SW_HIDE);
    m_sheet.Create(WS_CHILD | WS_TABSTOP, area, this);
    m_sheet.SetDlgCtrlID(IDC_PRINT_SHEET_PLACE);
    m_sheet.SetWindowPos(place, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

    m_pReport->LoadFromPrintData();
    m_pReport->Create(IDD_PRINT_REPORT, &m_sheet);
    m_sheet.AddPage(m_pReport.get(), text(IDS_REPORT_TAB));
    if (m_bBidirectional) {
        m_pOptionsBidir->LoadFromPrintData();
        m_pOptionsBidir->Create(IDD_PRINT_OPTIONS_BIDIR, &m_sheet);
        m_sheet.AddPage(m_pOptionsBidir.get(), text(IDS_OPTIONS_TAB));
    } else {
        m_pOptions->LoadFromPrintData();
        m_pOptions->Create(IDD_PRINT_OPTIONS, &m_sheet);
        m_sheet.AddPage(m_pOptions.get(), text(IDS_OPTIONS_TAB));
    }
    // The sheet counts its first page as shown from the start: it is shown and enabled here.
    m_sheet.SetActivePage(0);
    m_pReport->EnableWindow(TRUE);
    m_pReport->ShowWindow(SW_SHOW);
    m_sheet.ShowWindow(SW_SHOW);
    // Every open document prints: the range is shown before "Print" is tapped.
    if (m_pOptions && m_pPrintData->GetPrintRange() == kPrintAllTraces)
        m_sheet.SetActivePage(kOptionsPage);
    if (HFONT font = GetFontHandle()) {
        m_sheet.GetTabCtrl().SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        LOGFONTW face {};
        ::GetObjectW(font, sizeof face, &face);
        m_sheet.GetTabCtrl().SetItemSize(0, static_cast<int>(2.4 * std::abs(face.lfHeight)));
    }
    m_strPrinterName = m_pPrintData->Setup().m_strPrinterName;
    ApplyThermalRule();
    UpdateData(FALSE);
    return TRUE;
}

void CPrintConfigDlg::OnPrintSetup()
{
    CPrinterDialogPortrait dialog(TRUE, kSetupFlags, nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    ChoosePrinter(dialog.GetDeviceName(), dialog.GetDevMode());
}

void CPrintConfigDlg::ChoosePrinter(const CString& name, const DEVMODEW* mode)
{
    m_chosenMode = mode ? *mode : DEVMODEW {};
    m_strPrinterName = name;
    SetDlgItemText(IDC_PRINTER_NAME, m_strPrinterName);
    ApplyThermalRule();
}

// A thermal roll prints the normal format only; the other formats come back with another printer.
void CPrintConfigDlg::ApplyThermalRule()
{
    if (m_strPrinterName.Find(kThermalPrinter) >= 0) {
        if (!m_bBidirectional)
            m_pReport->RemoveFormat("Multi-Trace");
        m_pReport->RemoveFormat("Compressed");
        m_bThermal = true;
        return;
    }
    if (!m_bThermal)
        return;
    m_pReport->InsertFormat(1, "Compressed");
    if (!m_bBidirectional)
        m_pReport->InsertFormat(2, "Multi-Trace");
    m_bThermal = false;
}

void CPrintConfigDlg::OnApply()
{
    UpdateData(TRUE);
    m_pReport->SaveToPrintData();
    if (m_pOptions)
        m_pOptions->SaveToPrintData();
    if (m_pOptionsBidir)
        m_pOptionsBidir->SaveToPrintData();
    if (m_chosenMode) {
        auto& setup = m_pPrintData->Setup();
        setup.m_strPrinterName = m_strPrinterName;
        // The settings record keeps the size alone: a size of its own means it was chosen.
        setup.m_nPaperSize = m_chosenMode->dmPaperSize;
    }
    CString copies;
    m_copies.GetWindowText(copies);
    m_pPrintData->SetNbOfCopies(std::atoi(copies.GetString()));
}
