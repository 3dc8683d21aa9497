/*
 * Declares a page dialog with two lists and an edit button. Its owner supplies the hosts, units
 * and setups through setters, and the page keeps them as plain pointers, while the trace record
 * and the measurements object are held by counted references. The steps that follow an edit of the
 * settings are virtual, so a derived page can replace how a change is applied, analysed or
 * announced.
 */
#pragma once
// The trace information page: what the trace was acquired with on the left, the fibre settings
// and detection thresholds it is analysed with on the right, and "Edit Current Trace Settings..."
// which changes them and has the trace recomputed or analysed again as the change needs.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/pages/TraceSettingsChange.h"
#include "app/Duve/results/CDuveCustomPage.h"
#include "app/Duve/results/CXAutoMoveList.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"
#include "platform/framework/CButton.h"
#include "app/Duve/controls/CXListCtrl.h"

#include <memory>

class CDataPageHost;
class CDistanceUnit;
class CResultPageHost;
class CSerializableSetupEventTable;
class CSrzSetupGeneral;
class CTraceInfo;

class CPropertyPageTraceInfo : public CDuveCustomPage {
public:
    static constexpr UINT kPageShown = 0x6E4;
    static constexpr UINT kSettingsChanged = 0x6E7;
    static constexpr UINT kTraceChanged = 0x6E5;
    static constexpr int kPageMode = 11;

    explicit CPropertyPageTraceInfo(CWnd* parent);
    ~CPropertyPageTraceInfo() override;

    BOOL Create(CWnd* parent);
    // The page does not own what these pointer setters receive, so each object must outlive the
    // page or be replaced before it goes away.
    void SetHost(CResultPageHost* host) { m_pHost = host; }
    void SetDataHost(CDataPageHost* host) { m_pDataHost = host; }
    void SetDistanceUnit(const CDistanceUnit* unit) { m_pUnit = unit; }
    void SetGeneralSetup(const CSrzSetupGeneral* general) { m_pGeneral = general; }
    void SetFormatValue(int value) { m_nFormatValue = value; }
    void SetEditable(BYTE editable) { m_bEditable = editable; }
    void SetEventTableSetup(CSerializableSetupEventTable* setup) { m_pEventTableSetup = setup; }
    void SetTraceInfo(CTraceInfo* record);
    // Null until a record is set. The caller gets no share in the record, so the pointer is good
    // only while the page or another holder keeps it.
    CTraceInfo* GetTraceInfo() const { return m_pTraceInfo.get(); }
    // The option is the trace number. Storing it does not refresh the lists.
    void SetOption(int traceNumber) { m_nTraceNumber = traceNumber; }
    void Refresh();

    virtual void SetTraceMeasurements(ITraceMeasurements* measurements);
    // The argument has the form AskTraceSettings fills in, the values shown when the dialog
    // opened, which DecideSettingsChange takes as its first argument.
    virtual void ApplySettingsChange(const TraceSettingsValues& before);
    virtual void Reanalyse();
    virtual void NotifySettingsChanged();

    int OnActivatePage() override;
    void ZoomOnSelection() override;

    CListCtrl& GetInformationList() { return m_information; }
    CListCtrl& GetSettingsList() { return m_settings; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnEditSettings();
    void OnSize(UINT type, int cx, int cy);

    // Protected rather than private so that derived pages can reach the hosts; both are null until
    // set.
    CResultPageHost* m_pHost = nullptr;
    CDataPageHost* m_pDataHost = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    void FillLists();
    void FillInformation(ITrace* trace, IAcquisitionSettings* acquisition, long fiberCode);
    void FillSettings(ITrace* trace, IPhysicalFiberSectionCharacteristics* section, double wavelength, long fiberCode);
    void AddRow(CListCtrl& list, UINT labelId, const std::string& value);
    void SetColumnWidths();
    void FitLists();
    int Decimals(int kind) const;

    CXListCtrl m_settings;
    CXListCtrl m_information;
    CButton m_edit;
    const CDistanceUnit* m_pUnit = nullptr;
    int m_nFormatValue = 0;
    std::shared_ptr<CTraceInfo> m_pTraceInfo;
    int m_nTraceNumber = 0;
    ComPtr<ITraceMeasurements3> m_spMeasurements;
    BYTE m_bEditable = 1;
    CSerializableSetupEventTable* m_pEventTableSetup = nullptr;
    CXAutoMoveList m_autoMove;
    const CSrzSetupGeneral* m_pGeneral = nullptr;
};
