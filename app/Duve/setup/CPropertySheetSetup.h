#pragma once
// The tabbed sheet inside the setup dialog: which pages exist for the sheet type and the working
// mode, one font for all of them, and the refresh and commit requests routed to them.

#include "ruro/Ruro/CCustomSheet.h"

#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Unknown.h"
#include "platform/framework/CFont.h"

#include <functional>
#include <memory>

class CAcquisitionSettingsContainer;
class CDataStorageDuve;
class CDistanceUnit;
class CSetupAcceptance;
class CSetupAcquisition;
class CSetupCableDuve;
class CSetupEventTable;
class CSetupGeneral;
class CSetupMode;
class CSetupPage;
class CSetupSwitch;
class CSerializableSetup;
class CSerializableSetupLocation;
class CSrzSetup;

class CPropertySheetSetup : public CCustomSheet {
public:
    enum SheetType { Normal = 1, Bidirectional = 2, Template = 3 };
    static constexpr WPARAM kEveryPage = static_cast<WPARAM>(-1);
    // Asks the user: text and message-box style in, the pressed button's id out.
    using Question = std::function<int(const CString& text, UINT style)>;

    CPropertySheetSetup(const CString& configFolder, int sheetType, CDistanceUnit& unit, IUnknown* instrument,
        const CString& switchName, bool documentsOpen, CSrzSetup& setup,
        CAcquisitionSettingsContainer* container, CDataStorageDuve* storage);
    ~CPropertySheetSetup() override;

    void RebuildPages();
    void SetSheetType(int type) { m_nSheetType = type; }
    int GetSheetType() const { return m_nSheetType; }
    CString GetConfigFolder() const { return m_strConfigFolder; }
    ComPtr<IUnknown> GetInstrument() const { return m_spInstrument; }
    // An instrument is held and neither initialising nor defective.
    bool IsInstrumentUsable() const;
    bool ValidatePages();
    void CommitAllPages() { OnCommitPage(kEveryPage, 0); }
    LRESULT OnRefreshPage(WPARAM page, LPARAM);
    LRESULT OnCommitPage(WPARAM page, LPARAM);

    CSrzSetup& GetWorkingSetup() const { return m_setup; }
    // The working location pick list of the cable page; none when the caller has none.
    void SetLocationList(CSerializableSetupLocation* list) { m_pLocations = list; }
    CSerializableSetupLocation* GetLocationList() const { return m_pLocations; }
    // The cable page's two pick lists; null without them.
    void SetCableMfrList(CSerializableSetup* list) { m_pCableMfrs = list; }
    CSerializableSetup* GetCableMfrList() const { return m_pCableMfrs; }
    void SetFiberTypeList(CSerializableSetup* list) { m_pFiberTypes = list; }
    CSerializableSetup* GetFiberTypeList() const { return m_pFiberTypes; }
    CDistanceUnit& GetDistanceUnit() const { return m_unit; }
    // The default format of new files as the general page shows it: it names them.
    ESaveFormat GetDefaultSaveFormat() const;
    int AskUser(const CString& text, UINT style, const CString& caption = {});
    void SetQuestion(Question question) { m_question = std::move(question); }
    // The selected tab's page shown and enabled, also when the selection did not change.
    void ShowActivePage();
    // The page showing under the given tab, null past the last tab.
    CSetupPage* GetSetupPage(int index) const;

protected:
    int OnCreate(LPCREATESTRUCT create);

    DECLARE_MESSAGE_MAP()

private:
    void addNormalPages();
    void addBidirectionalPages();
    void addTemplatePages();
    void addPage(CSetupPage& page, UINT titleId, int titleWidth);
    CSetupGeneral& generalPage();
    CSetupEventTable& eventTablePage();
    CSetupAcceptance& thresholdsPage();
    CSetupMode& modePage();
    CSetupCableDuve& cablePage();
    // Every existing page in the order of a commit (refresh: the reverse rule of the sheet).
    void forEachPage(WPARAM page, bool commit);

    CString m_strConfigFolder;
    int m_nSheetType;
    CDistanceUnit& m_unit;
    ComPtr<IUnknown> m_spInstrument;
    CString m_strSwitchName;
    bool m_bDocumentsOpen;
    CSrzSetup& m_setup;
    CAcquisitionSettingsContainer* m_pContainer;
    CDataStorageDuve* m_pStorage;
    CSerializableSetupLocation* m_pLocations = nullptr;
    CSerializableSetup* m_pCableMfrs = nullptr;
    CSerializableSetup* m_pFiberTypes = nullptr;
    CFont m_font;
    Question m_question;

    std::unique_ptr<CSetupGeneral> m_pGeneral;
    std::unique_ptr<CSetupMode> m_pMode;
    std::unique_ptr<CSetupAcquisition> m_pAcquisition;
    std::unique_ptr<CSetupSwitch> m_pAutomation;
    std::unique_ptr<CSetupCableDuve> m_pCable;
    std::unique_ptr<CSetupEventTable> m_pEventTable;
    std::unique_ptr<CSetupAcceptance> m_pThresholds;
};
