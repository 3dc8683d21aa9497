#pragma once
// The body of the print configuration: the printer (another one chosen through the print setup
// dialog), the number of copies and a tabbed sheet of the report page and the options page
// (normal or bidirectional). A printer whose name marks it as a thermal roll printer prints only
// the normal format. Nothing reaches the options before OnApply, except the report's format.

#include "app/Duve/files/COptionsDlg.h"
#include "app/Duve/files/COptionsDlgBidir.h"
#include "app/Duve/files/CReportDlg.h"
#include "app/Duve/results/CXCustomSheet.h"

#include "platform/framework/CDialog.h"
#include "platform/gdi/PrinterTypes.h"
#include "ruro/Ruro/CValidateNumericEdit.h"

#include <memory>
#include <optional>

namespace shp {
class CPrintData;
}

class CPrintConfigDlg : public CDialog {
public:
    CPrintConfigDlg(UINT templateId, shp::CPrintData* printData, BYTE bidirectional, BYTE noMarkers, CWnd* parent);
    ~CPrintConfigDlg() override;

    // The page's values into the options: the report and options pages, the printer chosen while
    // the page was open, and the copies.
    void OnApply();

    BOOL OnInitDialog() override;
    CReportDlg& ReportPage() { return *m_pReport; }
    CXCustomSheet& Sheet() { return m_sheet; }
    bool IsThermal() const { return m_bThermal; }

    // The printer the print setup dialog chose, as if the user had chosen it.
    void ChoosePrinter(const CString& name, const DEVMODEW* mode);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnPrintSetup();

    DECLARE_MESSAGE_MAP()

private:
    void ApplyThermalRule();

    shp::CPrintData* m_pPrintData;
    BYTE m_bBidirectional;
    bool m_bThermal = false;
    CString m_strPrinterName;
    std::optional<DEVMODEW> m_chosenMode;
    CValidateNumericEdit m_copies;
    CXCustomSheet m_sheet;
    std::unique_ptr<CReportDlg> m_pReport;
    std::unique_ptr<COptionsDlg> m_pOptions;
    std::unique_ptr<COptionsDlgBidir> m_pOptionsBidir;
};
