/*
 * Declares the dialog page on which the start and end of a span are moved, for one trace or for a
 * pair of opposite directions. The small inline handlers map each button to a choice, a direction
 * or a before/after flag and pass it to a few shared private methods. The current choice is kept
 * in m_nChoice. The button that sets the span goes through the virtual SetSpan, so a derived page
 * can add its own steps there. Hosts, setup objects and the distance unit are held as plain
 * pointers and must stay alive while the page uses them.
 */
#pragma once
// The span page: marker A is brought to where the span start or end should be (arrows with
// acceleration, the wheel, jumps to the neighbouring events, a typed distance) and "Set Span
// Event" has the event management move the span there. The bidirectional page also moves the
// span of the mirrored B->A trace and has the pair analysed again.

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/pages/CMarkerRepeatStep.h"
#include "app/Duve/results/CDuveCustomPage.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CEdit.h"
#include "platform/framework/CStatic.h"
#include "ruro/Ruro/CTriangleButton.h"

class CBidirDataManager;
class CDataPageHost;
class CDistanceUnit;
class CResultPageHost;
class CSrzSetupAcquisition;
class CSrzSetupGeneral;
class CTraceInfo;

class CPropertyPageSpan : public CDuveCustomPage {
public:
    static constexpr UINT kPageShown = 0x6E4;
    static constexpr UINT kSpanChanged = 0x6D5;
    static constexpr UINT kTypedValue = 0x5F3;
    static constexpr int kModeAB = 5;
    static constexpr int kModeBA = 6;
    // The first two values go through OnChoiceAB and the last two through OnChoiceBA, so the
    // handlers below must be kept in step with any change here.
    enum Choice { SpanStart = 0, SpanEnd = 1, SpanStartBA = 2, SpanEndBA = 3 };

    CPropertyPageSpan(const CDistanceUnit* unit, CWnd* dataView, BYTE bidirectional);
    ~CPropertyPageSpan() override;

    BOOL Create(CWnd* parent);
    void SetHost(CResultPageHost* host) { m_pHost = host; }
    void SetDataHost(CDataPageHost* host) { m_pDataHost = host; }
    void SetGeneralSetup(const CSrzSetupGeneral* general) { m_pGeneral = general; }
    // Null is a valid argument: the bidirectional page passes it when there is no current pair.
    void SetTraceAB(CTraceInfo* record);
    void SetTraceBA(CTraceInfo* record);
    void SetTraceMeasurements(ITraceMeasurements* m) { m_spMeasurementsAB = m; }
    void SetTraceMeasurementsBA(ITraceMeasurements* m) { m_spMeasurementsBA = m; }
    void SetSpanPositionSetup(CSrzSetupAcquisition* setup);
    void RefreshPosition();
    int GetChoice() const { return m_nChoice; }

    // This and ShowMatchRatio do nothing on the single-trace page, so a caller can treat both
    // kinds of page alike.
    virtual void SetBidirDataManager(CBidirDataManager*) { }
    virtual void SetSpan();
    virtual void ShowMatchRatio() { }

    int OnActivatePage() override;
    void ZoomOnSelection() override;

    void SetPosition(int sampleIndex, bool move);
    int FindEventAB(bool before, int sampleIndex) const;
    int FindEventBA(bool before, int graphSampleIndex) const;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnSpanStart() { OnChoiceAB(SpanStart); }
    void OnSpanEnd() { OnChoiceAB(SpanEnd); }
    void OnSpanStartBA() { OnChoiceBA(SpanStartBA); }
    void OnSpanEndBA() { OnChoiceBA(SpanEndBA); }
    // The direction is -1 for left and 1 for right, and the pressed arrow is passed along with it.
    void OnStepLeft() { Step(m_left, -1); }
    void OnStepRight() { Step(m_right, 1); }
    // True asks for the event before the marker and false for the one after it.
    void OnPreviousEvent() { JumpToEvent(true); }
    void OnNextEvent() { JumpToEvent(false); }
    void OnSetSpanEvent() { SetSpan(); }
    void OnUpdateSpanPosition();
    void ApplyTypedPosition();
    LRESULT OnTypedValue(WPARAM, LPARAM);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    void SendToDataView(UINT message, WPARAM wParam);
    int SampleCountBA() const;
    CTraceInfo* RecordOfChoice() const;
    // The record when its trace is on the graph, else null.
    CTraceInfo* Drawn(CTraceInfo* record) const;
    // An empty shared_ptr gives a null record, so both overloads take the same path.
    CTraceInfo* Drawn(const std::shared_ptr<CTraceInfo>& record) const { return Drawn(record.get()); }
    bool IsBidirectional() const { return m_bBidirectional != 0; }

    CResultPageHost* m_pHost = nullptr;
    CDataPageHost* m_pDataHost = nullptr;
    std::shared_ptr<CTraceInfo> m_pTraceAB;
    std::shared_ptr<CTraceInfo> m_pTraceBA;

    DECLARE_MESSAGE_MAP()

private:
    void OnChoiceAB(int choice);
    void OnChoiceBA(int choice);
    void ShowChoice();
    void PlaceOnSpanEventBA(int choice);
    void Step(CTriangleButton& arrow, int direction);
    void JumpToEvent(bool before);
    int SpanEventCursor(ITrace* trace, bool end) const;
    int ApplySpan();
    void ShowSpanError();

    CStatic m_matchRatio;
    CButton m_updateSpan;
    CEdit m_position;
    CButton m_next, m_previous;
    CButton m_radios[4];
    CTriangleButton m_right, m_left;
    // Until a radio button is chosen, GetChoice reports the start of the A->B span.
    int m_nChoice = SpanStart;
    const CSrzSetupAcquisition* m_pAcquisition = nullptr;
    const CDistanceUnit* m_pUnit = nullptr;
    CWnd* m_pDataView = nullptr;
    CMarkerRepeatStep m_repeat;
    // Any nonzero value counts as bidirectional; the derived page passes 1.
    BYTE m_bBidirectional = 0;
    ComPtr<ITraceMeasurements> m_spMeasurementsAB;
    ComPtr<ITraceMeasurements> m_spMeasurementsBA;
    const CSrzSetupGeneral* m_pGeneral = nullptr;
};
