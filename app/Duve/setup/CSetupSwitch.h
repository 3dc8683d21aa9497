#pragma once
// The "Automation" page: the optical switch in front of the module's port, the switch channels a
// measurement sequence takes in their order, and how the sequence runs (the user choosing the
// channel, or every ticked channel in turn, once, endlessly or a number of times, with an
// interval). The switches are discovered once, when the page is made; the page edits its own
// copy of the record's switches and hands them back on commit.

#include "app/Duve/setup/CQvtNumericEdit.h"
#include "app/Duve/setup/CSetupPage.h"
#include "app/Duve/setup/SwitchDiscovery.h"
#include "app/SetupModel/CSrzSetupSwitch.h"

#include "platform/framework/CListCtrl.h"

#include <vector>

class CAcquisitionSettingsContainer;

class CSetupSwitch : public CSetupPage {
public:
    CSetupSwitch(CPropertySheetSetup* sheet, CAcquisitionSettingsContainer* container, const CString& switchInUse);

    CString PageName() const override { return "Switch"; }
    BOOL OnInitDialog() override;
    void ReloadFromRecord() override;
    void CommitToRecord() override;
    // Leaving the page: the interval must be within its limits.
    BOOL OnKillActive() override;

    const std::vector<FoundSwitch>& GetFoundSwitches() const { return m_found; }

protected:
    void OnSwitchChosen();
    void OnChannelsClicked(NMHDR*, LRESULT* result);
    void OnOperationMode() { enableByMode(); }
    void OnMoveUp() { moveSelected(-1); }
    void OnMoveDown() { moveSelected(1); }
    void OnSelectAll() { tickAll(true); }
    void OnDeselectAll() { tickAll(false); }
    void OnResetOrder();

    DECLARE_MESSAGE_MAP()

private:
    CSrzSetupSwitch* record() const;
    ModuleFamilies families() const;
    void discover();
    void showChannels(const CString& name);
    void enableByMode();
    void updateButtons();
    void moveSelected(int step);
    void tickAll(bool on);
    void storeChannels(int found);
    std::vector<CSrzSetupSwitch::Channel> listedChannels() const;
    void addRow(int row, const CString& text, bool ticked);
    bool ticked(int row) const;
    void tick(int row, bool on);
    int selectedRow() const;
    void selectRow(int row);
    CSrzSetupSwitch::Entry* workingSwitch(const CString& name);

    CAcquisitionSettingsContainer* m_pContainer;
    CString m_strSwitchInUse;
    std::vector<FoundSwitch> m_found;
    bool m_bSwitchFound = false;
    int m_nSelected = 0;
    std::vector<CSrzSetupSwitch::Entry> m_working;
    CListCtrl m_channels;
    CQvtNumericEdit m_loops;
    CQvtNumericEdit m_hours;
    CQvtNumericEdit m_minutes;
};
