#pragma once
// The fibre-section panel over the data view: the user moves markers A and B, the panel shows the
// loss and attenuation between them, and OK gives the section the loss its length has at that
// attenuation.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/pages/CDgMarkerNavigator.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"
#include "platform/framework/CDialog.h"

#include <functional>
#include <memory>

class CDistanceUnit;
class CEventRowFormatter;
class CGraphWnd;
class CPropertyPageEvent;
class CSrzSetupGeneral;
class CTraceInfo;

class CDlgEventEditChange : public CDialog {
public:
    // What the main window does when the panel ends: its tabs back and, after OK (written),
    // its views, summary, commands and title refreshed.
    using Closed = std::function<void(bool written)>;

    CDlgEventEditChange(CGraphWnd* graph, bool reversed, CTraceInfo* record, ITraceMeasurements* measurements,
        CEventRowFormatter* formatter, int itemIndex, CPropertyPageEvent* page, const CDistanceUnit* unit);
    ~CDlgEventEditChange() override;

    BOOL Create(CWnd* parent);
    void SetGeneralSetup(const CSrzSetupGeneral* general) { m_pGeneral = general; }
    void SetClosed(Closed closed) { m_closed = std::move(closed); }
    // Shows a COM error of OK's writes; the panel stays open.
    void SetErrorShown(std::function<void(HRESULT)> shown) { m_errorShown = std::move(shown); }
    void OnGraphMarkerMoved(int marker);

    double GetMeasuredLoss() const { return m_dMeasuredLoss; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    // Distances of the markers A and B on the trace (m).
    std::pair<double, double> MarkerDistances() const;
    // Attenuation between the markers in dB/km, NaN when the server has none.
    double AttenuationPerKm() const;
    void RestoreLinked();
    void WriteSection();
    void ShowLoss();
    void ShowAttenuation();
    int Decimals(LONG (CSrzSetupGeneral::*get)() const) const;

    std::shared_ptr<CTraceInfo> m_pTraceInfo;
    std::unique_ptr<CDgMarkerNavigator> m_pNavigator;
    int m_nSavedLinked = 0;
    bool m_bMarkersMoved = false;
    bool m_bReversed = false;
    double m_dMeasuredLoss = 0.0;
    LONG m_nItemIndex = 0;
    ComPtr<IFiberSection> m_spSection;
    CGraphWnd* m_pGraph = nullptr;
    CPropertyPageEvent* m_pPage = nullptr;
    ComPtr<ITraceMeasurements> m_spMeasurements;
    short m_bWheelEnabled = 1;
    const CSrzSetupGeneral* m_pGeneral = nullptr;
    Closed m_closed;
    std::function<void(HRESULT)> m_errorShown;
};
