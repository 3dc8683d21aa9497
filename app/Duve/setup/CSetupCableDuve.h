#pragma once
// The "Cable" page of Duve's setup sheet: the base page with the preview of the automatic file
// name that the cable's naming choices and the page's texts give.

#include "app/Duve/setup/CSetupCableBase.h"

class CSetupCableDuve : public CSetupCableBase {
public:
    static constexpr int kLongestFileName = 80;

    explicit CSetupCableDuve(CPropertySheetSetup* sheet);

    bool CheckEntries() override;
    // The whole name, before it is fitted to the field.
    CString FileNamePreview();
    BOOL OnSetActive() override;

protected:
    void UpdateFileNamePreview() override;
    void OnCableId();
    void OnAutoNaming();
    void OnJobComments();

    DECLARE_MESSAGE_MAP()
};
