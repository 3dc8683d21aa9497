#pragma once
// The hidden "DUVE Advanced Options": whether the trace files keep all the measured data, whether
// the trace store viewer shows, and the module's calibration memory shown read-only in a tree.

#include "app/Duve/dialogs/CAdvancedOptionsHost.h"

#include "platform/framework/CDialog.h"
#include "platform/framework/CTreeCtrl.h"

class CDlgDuveAdvancedOptions : public CDialog {
public:
    static constexpr UINT kTemplate = 410;

    CDlgDuveAdvancedOptions(CAdvancedOptionsHost& host, CWnd* parent);

    CTreeCtrl& GetTree() { return m_tree; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    void OnShowEeprom();

    DECLARE_MESSAGE_MAP()

private:
    CAdvancedOptionsHost& m_host;
    CTreeCtrl m_tree;
    bool m_bSaveAllData;
    bool m_bShowViewer;
};
