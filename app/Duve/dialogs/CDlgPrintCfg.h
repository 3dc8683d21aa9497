#pragma once
// The "Print Configuration" dialog before a report prints: the configuration page between its
// "Print" and "Cancel". "Print" stores the page's values and saves the print settings file.

#include "platform/framework/CDialog.h"

#include <memory>

class CPrintConfigDlg;
namespace shp {
class CPrintData;
}

class CDlgPrintCfg : public CDialog {
public:
    // `noMarkers`: the automatic acquisition mode, whose report shows no markers.
    CDlgPrintCfg(shp::CPrintData* printData, BOOL bidirectional, BOOL noMarkers, CWnd* parent);
    ~CDlgPrintCfg() override;

    BOOL OnInitDialog() override;
    CPrintConfigDlg& Page() { return *m_pPage; }

protected:
    void OnPrint();

    DECLARE_MESSAGE_MAP()

private:
    shp::CPrintData* m_pPrintData;
    std::unique_ptr<CPrintConfigDlg> m_pPage;
};
