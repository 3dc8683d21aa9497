#pragma once
// The "Job and Comments" dialog of the cable page: the job texts and the comments of the current
// cable, written into its job record on OK only. The pick lists behind the short texts are held
// for the pick-list dialog; until it exists here their buttons stay off.

#include "app/Duve/core/TouchTextFields.h"
#include "platform/framework/CDialog.h"

class CSerializableSetupCableJobComments;
class COTDRSerialize;

class CSetupJobCommentsBase : public CDialog {
public:
    static constexpr int kLongestText = 24;
    static constexpr int kLongestComments = 2000;

    CSetupJobCommentsBase(UINT templateId, CWnd* parent);

    virtual void SetJobComments(CSerializableSetupCableJobComments* record) { m_pRecord = record; }
    virtual void SetCustomerList(COTDRSerialize* list) { m_pCustomers = list; }
    virtual void SetOperatorList(COTDRSerialize* list) { m_pOperators = list; }
    virtual void SetJobIdList(COTDRSerialize* list) { m_pJobIds = list; }
    virtual void SetContractorList(COTDRSerialize* list) { m_pContractors = list; }
    virtual void SetReasonList(COTDRSerialize* list) { m_pReasons = list; }
    virtual void OnClear();

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    CSerializableSetupCableJobComments* m_pRecord = nullptr;
    COTDRSerialize* m_pCustomers = nullptr;
    COTDRSerialize* m_pOperators = nullptr;
    COTDRSerialize* m_pJobIds = nullptr;
    COTDRSerialize* m_pContractors = nullptr;
    COTDRSerialize* m_pReasons = nullptr;
    TouchTextFields m_touchFields;
};
