/*
 * A dialog page with two lists that draws on objects handed in by its owner. The inline setters
 * only store what they are given and redraw nothing, so the lists have to be refreshed after a
 * change of pair, unit or setup. Unit, setup, data manager and the two hosts are kept as raw
 * pointers that start as null and must outlive their use here, while the pair and the COM objects
 * are held through smart pointers.
 */
#pragma once
// The information of the current bidirectional pair as a whole: date, wavelength, pulse and the
// merged span values on the left, the default and the pair's matching tolerance on the right,
// and "Edit Tolerance..." which has the pair analysed again with a new tolerance.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/results/CDuveCustomPage.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"
#include "app/Duve/controls/CXListCtrl.h"

#include <string>

class CBidirDataManager;
class CBidirInfo;
class CDataPageHost;
class CDistanceUnit;
class CResultPageHost;
class CSrzSetupGeneral;

class CPropertyPageBidirInfo : public CDuveCustomPage {
public:
    static constexpr UINT kPageShown = 0x6E4;
    // Differs from the 15 of CPropertyPageBidirTable and the 13 and 14 of the one-direction
    // tables, so a receiver can tell the pages apart by this number.
    static constexpr int kPageMode = 16;

    explicit CPropertyPageBidirInfo(CWnd* parent);
    ~CPropertyPageBidirInfo() override;

    BOOL Create(CWnd* parent);
    void SetHost(CResultPageHost* host) { m_pHost = host; }
    void SetDataHost(CDataPageHost* host) { m_pDataHost = host; }
    void SetDistanceUnit(const CDistanceUnit* unit) { m_pUnit = unit; }
    void SetGeneralSetup(const CSrzSetupGeneral* general) { m_pGeneral = general; }
    void SetOption(int option) { m_nOption = option; }
    void SetPair(CBidirInfo* pair);
    void SetBidirMeasurements(IBidirectionalTraceMeasurements* measurements) { m_spMeasurements = measurements; }
    void SetBidirDataManager(CBidirDataManager* manager) { m_pDataManager = manager; }
    void RefreshLists();
    void EditTolerance();

    int OnActivatePage() override;

    CListCtrl& GetInformationList() { return m_information; }
    CListCtrl& GetSettingsList() { return m_settings; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    DECLARE_MESSAGE_MAP()

private:
    IBidirectionalTrace* CurrentTrace() const;
    void FillLists();
    void SetColumnWidths();
    void AddRow(CListCtrl& list, UINT labelId, const std::string& value);
    std::string Tolerance(double metres) const;

    CXListCtrl m_settings;
    CXListCtrl m_information;
    const CDistanceUnit* m_pUnit = nullptr;
    int m_nOption = 0;
    // Shared, so the pair stays alive for the page even if its other holders let go of it.
    std::shared_ptr<CBidirInfo> m_pPair;
    ComPtr<IBidirectionalTraceMeasurements> m_spMeasurements;
    ComPtr<IBidirectionalAnalysis> m_spAnalysis;
    CBidirDataManager* m_pDataManager = nullptr;
    const CSrzSetupGeneral* m_pGeneral = nullptr;
    CResultPageHost* m_pHost = nullptr;
    CDataPageHost* m_pDataHost = nullptr;
};
