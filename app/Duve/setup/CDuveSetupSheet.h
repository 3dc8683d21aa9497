#pragma once
// The modal "Setup" dialog: edits working copies of the caller's setup records in the setup
// property sheet, and on OK or Apply writes every copy to its file in the configuration folder
// and hands it back. Cancel drops the copies; the page showing is remembered by its name.

#include "app/Duve/setup/CPropertySheetSetup.h"

#include "platform/com/Unknown.h"
#include "platform/framework/CDialog.h"

#include <array>
#include <memory>

class CAcquisitionSettingsContainer;
class COTDRSerialize;
class CDataStorageDuve;
class CDistanceUnit;
class CSrzSetup;

class CDuveSetupSheet : public CDialog {
public:
    // The location record and the seven pick lists, in the order of their files.
    enum List { Location, CableMfr, FiberType, Customers, Operators, JobIds, Contractors, Reasons, ListCount };
    using Lists = std::array<COTDRSerialize*, ListCount>;

    CDuveSetupSheet(CWnd* parent, int* pageIndex, CString* pageName, const CString& configFolder, int sheetType,
        CDistanceUnit& unit, IUnknown* instrument, const CString& switchName, bool documentsOpen, CSrzSetup& setup,
        const Lists& lists, CAcquisitionSettingsContainer* container, CDataStorageDuve* storage);
    ~CDuveSetupSheet() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnApply();
    void SaveAllSetups();
    void SelectRememberedPage();
    void DeleteWorkingCopies();

    CPropertySheetSetup* GetSheet() { return m_pSheet.get(); }
    CSrzSetup* GetWorkingSetup() { return m_pWorkingSetup.get(); }

protected:
    DECLARE_MESSAGE_MAP()

private:
    void adjustMode();
    void handBack();
    void rememberPage();
    CString moduleText() const;
    CString file(const char* name) const { return m_strConfigFolder + name; }

    int* m_pPageIndex;
    CString* m_pPageName;
    CString m_strConfigFolder;
    ComPtr<IUnknown> m_spInstrument;
    CSrzSetup& m_callerSetup;
    Lists m_callerLists;
    CAcquisitionSettingsContainer* m_pCallerContainer;
    std::array<std::unique_ptr<COTDRSerialize>, 8> m_parts;
    std::array<std::unique_ptr<COTDRSerialize>, ListCount> m_lists;
    std::unique_ptr<CAcquisitionSettingsContainer> m_pContainer;
    std::unique_ptr<CSrzSetup> m_pWorkingSetup;
    std::unique_ptr<CPropertySheetSetup> m_pSheet;
};
