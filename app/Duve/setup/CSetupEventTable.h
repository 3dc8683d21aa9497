#pragma once
// The "Events Table" page: what the event table shows and how the fibre span is delimited, as
// eight check boxes over the working event-table record.

#include "app/Duve/setup/CSetupPage.h"

class CSerializableSetupEventTable;

class CSetupEventTable : public CSetupPage {
public:
    explicit CSetupEventTable(CPropertySheetSetup* sheet);

    CString PageName() const override { return "EventTable"; }
    BOOL OnInitDialog() override;
    void ReloadFromRecord() override;
    void CommitToRecord() override;

private:
    CSerializableSetupEventTable* record() const;
};
