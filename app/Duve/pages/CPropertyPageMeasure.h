#pragma once
// The "Measure" page: reflectance, loss, attenuation or ORL of the current trace between the
// graph's markers, in the methods and decimals of the general setup. It hands the marker
// navigator the markers of the chosen kind and keeps the positions in the trace record.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/pages/CDgMarkerNavigator.h"
#include "app/Duve/pages/CDlgMeasureInfo.h"
#include "app/Duve/results/CDuveCustomPage.h"
#include "platform/com/Unknown.h"

#include <array>

class CDataPageHost;
class CDistanceUnit;
class CResultPageHost;
class CSrzSetupGeneral;
class CTraceInfo;

class CPropertyPageMeasure : public CDuveCustomPage {
public:
    static constexpr UINT kPageShown = 0x6E4;
    static constexpr UINT kMarkerTyped = 0x6EE;
    enum Kind { Reflectance = 0, Loss = 1, Attenuation = 2, Orl = 3 };
    // Positions in metres, in the order a, A, B, b.
    using Positions = std::array<double, 4>;

    CPropertyPageMeasure(CWnd* parent, const CDistanceUnit* unit);
    ~CPropertyPageMeasure() override;

    BOOL Create(CWnd* parent);
    void SetHost(CResultPageHost* host) { m_pHost = host; }
    void SetDataHost(CDataPageHost* host) { m_pDataHost = host; }
    void SetGeneralSetup(const CSrzSetupGeneral* general) { m_pGeneral = general; }

    void SetTraceAndMarkers(CTraceInfo* record, double a, double A, double B, double b, BYTE flag);
    void Recompute();
    void Refresh() { Recompute(); }
    void SelectMarker(int marker);
    void ApplyMarkersToGraph();
    void GetMeasureState(int& kind, double& a, double& A, double& B, double& b) const;
    // The data view writes the positions directly.
    void SetMeasureWindow(double a, double A, double B, double b) { m_positions = {a, A, B, b}; }
    void SetTraceMeasurements(ITraceMeasurements* measurements);
    void EnableControls(bool enable);

    int OnActivatePage() override;
    void ZoomOnSelection() override;

    int GetKind() const { return m_nKind; }
    CDgMarkerNavigator& GetNavigator() { return m_navigator; }
    CDlgMeasureInfo& GetResultPanel() { return m_info; }

protected:
    BOOL OnInitDialog() override;
    void OnReflectance() { ChooseKind(Reflectance); }
    void OnLoss() { ChooseKind(Loss); }
    void OnAttenuation() { ChooseKind(Attenuation); }
    void OnOrl() { ChooseKind(Orl); }
    void OnNavigatorPanel() { }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    LRESULT OnNavigatorNotify(WPARAM what, LPARAM detail);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void ChooseKind(int kind);
    // The navigator's marker mode and the application mode of a kind.
    static int NavigatorMode(int kind);
    static int ApplicationMode(int kind);
    void SendModeToParent(int applicationMode);
    void UpdateResultLayout();
    void ReplacePlaceholder(CWnd& panel, int placeholder, int id, bool focus);
    Positions PositionsFromGraph() const;
    bool CanCompute() const;
    ITraceMeasurements& Measurements() const;
    int LossMethod() const;
    int AttenuationMethod() const;
    int Decimals(int kind) const;

    void ShowFourPointLoss();
    void ShowLsaLoss();
    void ShowReflectance();
    void ShowLsaAttenuation();
    void ShowTwoPointAttenuation();
    void ShowOrl();
    void ShowSpanOrl();

    CDgMarkerNavigator m_navigator;
    CDlgMeasureInfo m_info;
    const CDistanceUnit* m_pUnit = nullptr;
    CString m_titles[4];
    double m_dSpanOrl = 0.0;
    int m_nKind = Loss;
    Positions m_positions{0.0, 0.0, 0.0, 0.0};
    CResultPageHost* m_pHost = nullptr;
    CDataPageHost* m_pDataHost = nullptr;
    const CSrzSetupGeneral* m_pGeneral = nullptr;
    std::shared_ptr<CTraceInfo> m_pTraceInfo;
    ComPtr<ITraceMeasurements> m_spMeasurements;
    BYTE m_bOrlAllowed = 0;
    BYTE m_bEnabled = 0;
    BYTE m_bFirstEnable = 1;
};
