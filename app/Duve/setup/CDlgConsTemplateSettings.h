#pragma once
// The template-mode settings inside the mode page's "Settings" group: Reference Update or Template
// Mode, the switch to Template Mode after a number of acquisitions, which new events stay and
// whether the reference spans apply. The page fills it from the mode record and reads it back.

#include "app/Duve/setup/CQvtNumericEdit.h"
#include "platform/framework/CDialog.h"

class CSrzSetupMode;

class CDlgConsTemplateSettings : public CDialog {
public:
    explicit CDlgConsTemplateSettings(CWnd* parent);

    BOOL Create(CWnd* parent);
    // unitText: "acquisitions" with a usable instrument, else "Files loaded"; editable: the record's
    // flag that allows the Reference Update controls.
    void Fill(const CSrzSetupMode& record, const CString& unitText, bool editable);
    void Store(CSrzSetupMode& record) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

private:
    bool IsChecked(int id) const;

    CQvtNumericEdit m_count;
};
