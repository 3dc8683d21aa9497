#pragma once
// The marker panel the measurement page and the event dialogs embed: where A and B stand, their
// distance and the levels under them, the marker the arrows move (with acceleration while an
// arrow is held) and typed positions for A and B. Every move goes through the graph.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/pages/CMarkerRepeatStep.h"
#include "app/Duve/setup/CQvtNumericEdit.h"
#include "platform/com/Unknown.h"
#include "platform/framework/CDialog.h"
#include "ruro/Ruro/CTriangleButton.h"

class CDistanceUnit;
class CGraphWnd;
class CTraceInfo;

class CDgMarkerNavigator : public CDialog {
public:
    // Sent to the parent: wParam 1 a marker button, 2 left, 3 right (before the change), 4 a typed
    // position applied (lParam 1 A, 2 B).
    static constexpr UINT kNotify = 0x6E1;
    enum Notification { MarkerButton = 1, LeftArrow = 2, RightArrow = 3, TypedPosition = 4 };

    CDgMarkerNavigator(CTraceInfo* record, CWnd* parent, const CDistanceUnit* unit);
    ~CDgMarkerNavigator() override;

    BOOL Create(CWnd* parent);

    void SetMarkerMode(int mode);
    int GetMarkerMode() const { return m_nMode; }
    void SelectMarker(int marker);
    int GetSelectedMarker() const { return m_nSelected; }
    void SetActive(bool active);
    bool IsActive() const { return m_bActive; }

    void RefreshMarkerA();
    void RefreshMarkerB();
    void RefreshDifference();
    void RefreshLevelA();
    void RefreshLevelB();
    double GetLevelA() const { return m_dLevelA; }
    double GetLevelB() const { return m_dLevelB; }

    void OnLeft() { Step(m_left, -1, LeftArrow); }
    void OnRight() { Step(m_right, 1, RightArrow); }

    // What the owner sets: the graph before creation, the rest at any time.
    CGraphWnd* m_pGraph = nullptr;
    bool m_bTypingAllowed = true;
    std::shared_ptr<CTraceInfo> m_pTraceInfo;
    void SetTraceMeasurements(ITraceMeasurements* measurements) { m_spMeasurements = measurements; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override { }
    void OnCancel() override { }

    void OnLeftArrow() { OnLeft(); }
    void OnRightArrow() { OnRight(); }
    void OnMarkerButton(UINT id);
    void OnEnterA();
    void OnEnterB();
    void OnLeaveA();
    void OnLeaveB();
    LRESULT OnEntry(WPARAM control, LPARAM kind);

    DECLARE_MESSAGE_MAP()

private:
    bool IsLive() const { return m_bActive || m_bRefreshing; }
    bool HasCurves() const;
    bool IsLinked() const;
    void SetLinked(bool linked);
    void Notify(WPARAM what, LPARAM detail);
    void Step(CTriangleButton& arrow, int direction, Notification notification);
    void ShowLayout(bool twoMarkers);
    void CheckOnly(std::initializer_list<int> ids, int checked);
    void EnableEdits(bool enable);
    void EnableControls(bool enable);
    // Shows one marker's position (A or B) from the graph and returns it in display units.
    void ShowPosition(bool markerA);
    void RefreshLevel(bool markerA);
    double ReadEdit(int id, bool dropBlanks) const;
    void SetText(int id, const char* text);
    void SetPositionText(bool markerA, const CString& text);
    bool IsUntouched(bool markerA) const;
    int SampleOf(double display) const;

    int m_nSelected = 1;
    int m_nMode = 0;
    CMarkerRepeatStep m_repeat;
    double m_dLevelA = 0.0;
    double m_dLevelB = 0.0;
    double m_dBaseA = 0.0;
    double m_dBaseB = 0.0;
    double m_dMetresA = 0.0;
    double m_dMetresB = 0.0;
    const CDistanceUnit* m_pUnit = nullptr;
    bool m_bActive = true;
    bool m_bRefreshing = false;
    ComPtr<ITraceMeasurements> m_spMeasurements;
    bool m_bTwoMarkerLayout = false;
    // What the position edits were last given, A then B: a focus passing through an edit the user
    // did not type in moves nothing.
    CString m_shown[2];
    CQvtNumericEdit m_positionA;
    CQvtNumericEdit m_positionB;
    CTriangleButton m_left;
    CTriangleButton m_right;
};
