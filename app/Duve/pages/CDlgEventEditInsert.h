#pragma once
// The event panel over the data view: in change mode (1) it edits a physical event of the table, in
// insert mode (2) it places a new one. The user sets the markers a, A, B and b (or types the
// location in insert mode) and may choose the type; the panel shows the loss and reflectance the
// markers give, and OK writes the cursors and values and has the analysis server rebuild the table
// around the event.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/dialogs/EventEditRules.h"
#include "app/Duve/pages/CDgMarkerNavigator.h"
#include "app/Duve/setup/CQvtNumericEdit.h"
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

class CDlgEventEditInsert : public CDialog {
public:
    enum Mode { Change = 1, Insert = 2 };
    // The main window's tabs back and, after OK (written), its views and title refreshed.
    using Closed = std::function<void(bool written)>;
    // Shows a COM error of the insertion; the panel stays open.
    using ErrorShown = std::function<void(HRESULT)>;

    CDlgEventEditInsert(int mode, CTraceInfo* record, CGraphWnd* graph, ITraceMeasurements* measurements, bool reversed,
        CPropertyPageEvent* page, const CDistanceUnit* unit);
    ~CDlgEventEditInsert() override;

    BOOL Create(CWnd* parent);
    void SetEditedEvent(int index);
    void SetNewEvent(IPhysicalEvent2* event) { m_spEvent = event; }
    void SetEventNumberText(const CString& text) { m_strEventNumber = text; }
    void SetFormatter(CEventRowFormatter* formatter) { m_pFormatter = formatter; }
    void SetGeneralSetup(const CSrzSetupGeneral* general) { m_pGeneral = general; }
    void SetClosed(Closed closed) { m_closed = std::move(closed); }
    void SetErrorShown(ErrorShown shown) { m_errorShown = std::move(shown); }

    void OnGraphMarkerMoved(int marker);
    // The event page asks this to know whether a panel is active.
    bool IsClosing() const { return m_bClosing; }
    IPhysicalEvent2* GetEvent() const { return m_spEvent.get(); }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnEventType();
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnSysCommand(UINT, LPARAM) { }
    LRESULT OnEntry(WPARAM control, LPARAM kind);
    LRESULT OnNavigatorNotify(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    void LoadEventValues();
    void UpdateTypeButton();
    void Recompute();
    CString ReflectanceText(const event_edit::Cursors& cursors);
    void ApplyTypedLocation();
    void WriteMarkers();
    void InsertNew(IEventManagement* management);
    void Reinsert(IEventManagement* management);
    void Close();
    void RestoreLinked();
    int CurveSampleCount() const;
    int Decimals(LONG (CSrzSetupGeneral::*get)() const) const;
    CString LocationText(double display) const;
    double Distance(LONG sample) const;

    CQvtNumericEdit m_location;
    CQvtNumericEdit m_reflectance;
    CQvtNumericEdit m_loss;
    ComPtr<IPhysicalEvent2> m_spEvent;
    ComPtr<IPhysicalEvent2> m_spBackup;
    std::shared_ptr<CTraceInfo> m_pTraceInfo;
    std::unique_ptr<CDgMarkerNavigator> m_pNavigator;
    int m_nMode = Change;
    CGraphWnd* m_pGraph = nullptr;
    LONG m_nItemIndex = 0;
    CString m_strEventNumber;
    bool m_bReversed = false;
    int m_bRecomputeAllowed = 1;
    int m_bModified = 0;
    int m_nSavedLinked = 0;
    HICON m_hTypeIcon = nullptr;
    short m_bWheelEnabled = 1;
    const CDistanceUnit* m_pUnit = nullptr;
    CEventRowFormatter* m_pFormatter = nullptr;
    CString m_strLocation;
    ComPtr<ITraceMeasurements> m_spMeasurements;
    bool m_bClosing = true;
    CPropertyPageEvent* m_pPage = nullptr;
    double m_dLoss = 0.0;
    double m_dReflectance = 0.0;
    bool m_bSkipNextOk = false;
    bool m_bEnteringValue = false;
    const CSrzSetupGeneral* m_pGeneral = nullptr;
    Closed m_closed;
    ErrorShown m_errorShown;
};
