#pragma once
// The "Result" tab of the main sheet: every open or measured document with its fibre's traces
// (or its two bidirectional directions), each with its pass, warning or fail icon and its span
// values, and the buttons that act on the selected row.

#include "app/Duve/results/CResultListCtrl.h"
#include "app/Duve/results/CXAutoMoveList.h"
#include "app/Duve/results/CXCustomPage.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CStatic.h"

class CDataStorageDuve;
class CDistanceUnit;
class CEventRowFormatter;
class CResultPageHost;
class CSerializableMultipleSetupCable;
class CSerializableSetupEventTable;
class CSrzSetupGeneral;
class CSrzSetupSwitch;
class CTraceStoreManager;

class CResultMainPage : public CXCustomPage, public CResultListCtrlCallback {
public:
    explicit CResultMainPage(CWnd* parent);

    BOOL Create(CWnd* parent) { return CXCustomPage::Create(kTemplate, parent); }
    void SetHost(CResultPageHost* host) { m_pHost = host; }
    void SetDataManager(CTraceStoreManager* data) { m_pData = data; }
    void SetFormatter(CEventRowFormatter* formatter) { m_pFormatter = formatter; }
    void SetEventTableSetup(CSerializableSetupEventTable* setup) { m_pEventTable = setup; }
    void SetGeneralSetup(CSrzSetupGeneral* setup) { m_pGeneral = setup; }
    void SetDistanceUnit(const CDistanceUnit* unit) { m_pUnit = unit; }
    void SetSwitchSetup(CSrzSetupSwitch* setup) { m_pSwitch = setup; }
    void SetCableSetup(CSerializableMultipleSetupCable* cables) { m_pCables = cables; }
    // Its default format names the documents not saved yet.
    void SetDataStorage(const CDataStorageDuve* storage) { m_pStorage = storage; }
    void SetInstrumentAvailable(bool available) { m_bInstrument = available; }

    void FillList();
    void UpdateControls();
    void SetState(BYTE state);
    // During a measurement: refreshes, or appends, the row of the data manager's current trace.
    void UpdateCurrentTraceRow();
    BYTE GetState() const { return m_bState; }
    void ApplyNormalLayout();
    void ApplyReducedLayout();
    void ApplyBidirectionalLayout();
    CResultListCtrl& GetList() { return m_list; }
    // The notepad's tab shown last, shown first the next time.
    int GetNotepadTab() const { return m_nNotepadTab; }
    void SetNotepadTab(int tab) { m_nNotepadTab = tab; }

    void OnCheckStateChanged(int row) override;
    BOOL OnSetActive() override;

protected:
    static constexpr UINT kTemplate = 374;

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    void OnListChanged(NMHDR*, LRESULT* result);
    void OnMoveUp() { MoveDocument(-1); }
    void OnMoveDown() { MoveDocument(+1); }
    void OnReference();
    void OnStatusDetails();
    void OnSetCurrentTrace();
    void OnDirectionDetails();
    void OnDocumentCommand(UINT command);

    DECLARE_MESSAGE_MAP()

private:
    void FillTraceRow(int row, ITrace* trace);
    void MoveDocument(int step);
    void MoveToRow(CWnd& button, UINT rowMarker);
    int SelectedRow() const;
    bool HasRetestableRow() const;
    int WorkingMode() const;
    CWnd* Control(UINT id);

    CResultListCtrl m_list;
    CButton m_moveUp, m_moveDown, m_reference, m_details, m_saveAs, m_setCurrent, m_report, m_retest, m_direction;
    CXAutoMoveList m_autoMove;
    CResultPageHost* m_pHost = nullptr;
    CTraceStoreManager* m_pData = nullptr;
    CEventRowFormatter* m_pFormatter = nullptr;
    CSerializableSetupEventTable* m_pEventTable = nullptr;
    CSrzSetupGeneral* m_pGeneral = nullptr;
    const CDistanceUnit* m_pUnit = nullptr;
    CSrzSetupSwitch* m_pSwitch = nullptr;
    CSerializableMultipleSetupCable* m_pCables = nullptr;
    const CDataStorageDuve* m_pStorage = nullptr;
    bool m_bInstrument = false;
    BYTE m_bState = 1;
    BYTE m_bFilling = 0;
    int m_nWidestName = 0;
    int m_nNotepadTab = 0;
};
