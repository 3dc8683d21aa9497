#pragma once
// "Close File(s)": the open documents listed by file name with a check box each; OK closes the
// ticked ones, last first, each after the offer to save it. A refused offer stops the close there.

#include "platform/framework/CDialog.h"
#include "platform/framework/CListCtrl.h"

class CDataStorageDuve;
class CSerializableMultipleSetupCable;
class CTraceStoreManager;

class CDlgCloseFiles : public CDialog {
public:
    static constexpr UINT kTemplate = 394;

    CDlgCloseFiles(CTraceStoreManager* dataManager, CDataStorageDuve* storage, CSerializableMultipleSetupCable* cables,
        CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectAll();
    void OnDeselectAll();
    void OnRowChanged(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    CString RowText(int document) const;
    bool IsChecked(int row) const;
    void CheckAll(bool checked);
    void UpdateOk();

    CTraceStoreManager* m_pDataManager;
    CDataStorageDuve* m_pStorage;
    CSerializableMultipleSetupCable* m_pCables;
    CListCtrl m_list;
};
