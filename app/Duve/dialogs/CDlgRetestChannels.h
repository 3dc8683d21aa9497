#pragma once
// "Retest Channels": which stored measurements a retest takes, by their status (pass, warning,
// fail) or the one highlighted in the result list. "Start" writes the choice into the record.

#include "platform/framework/CDialog.h"

class CSrzRetestChannels;

class CDlgRetestChannels : public CDialog {
public:
    static constexpr UINT kTemplate = 398;

    // Without a record the dialog starts on its defaults and keeps nothing.
    CDlgRetestChannels(CSrzRetestChannels* record, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnStart();
    void OnByStatus();
    void OnHighlighted();
    void OnStatusClicked();

    DECLARE_MESSAGE_MAP()

private:
    bool Checked(int id) const;
    void CheckMode(bool byStatus);
    void UpdateStatusBoxes();
    void UpdateStartButton();

    CSrzRetestChannels* m_pRecord;
};
