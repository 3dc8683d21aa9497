#pragma once
// The hidden advanced options: keep all data in the native file, show the data viewer, and the
// module's calibration memory shown read-only as a tree.

#include "platform/framework/CDialog.h"
#include "platform/framework/CTreeCtrl.h"

class CMainWin;

class CDlgDuveAdvancedOptions : public CDialog {
public:
    static constexpr UINT kTemplate = 410;

    explicit CDlgDuveAdvancedOptions(CMainWin& frame);

    bool GetSaveAllData() const { return m_bSaveAllData; }
    bool GetShowViewer() const { return m_bShowViewer; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnShowEeprom();

private:
    CMainWin& m_frame;
    CTreeCtrl m_tree;
    bool m_bSaveAllData = false;
    bool m_bShowViewer = false;

    DECLARE_MESSAGE_MAP()
};
