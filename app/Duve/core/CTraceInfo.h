#pragma once
// A trace record of the data manager: the trace, its index in the graph, its visibility and the
// view and marker values the graph shows it with.

#include "app/Duve/core/SharedRecord.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/Unknown.h"

#include <array>
#include <optional>

class CDistanceUnit;

class CTraceInfo : public std::enable_shared_from_this<CTraceInfo> {
public:
    // The saved view: ten view and marker values, a byte flag and two further values.
    struct ViewState {
        std::array<double, 10> values{-1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0, -1.0};
        BYTE flag = 0;
        double extraA = -1.0;
        double extraB = -1.0;
    };

    CTraceInfo() = default;
    virtual ~CTraceInfo() = default;
    CTraceInfo(const CTraceInfo&) = delete;
    CTraceInfo& operator=(const CTraceInfo&) = delete;

    void SetTrace(ITrace* trace) { m_spTrace = trace; }
    ITrace* GetTrace() const { return m_spTrace.get(); }
    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    bool IsVisible() const { return m_bVisible; }
    void SetVisible(bool visible) { m_bVisible = visible; }
    BYTE GetFlag() const { return m_bFlag; }
    void SetFlag(BYTE flag) { m_bFlag = flag; }
    BYTE GetSecondFlag() const { return m_bSecondFlag; }
    void SetSecondFlag(BYTE flag) { m_bSecondFlag = flag; }
    // The event table's selected item (its index in the trace's event table) and whether the
    // graph follows the selected event.
    int GetEventTableSelectedItemIndex() const { return m_nEventTableSelectedItemIndex; }
    void SetEventTableSelectedItemIndex(int index) { m_nEventTableSelectedItemIndex = index; }
    int GetZoomOnEvent() const { return m_nZoomOnEvent; }
    void SetZoomOnEvent(int zoom) { m_nZoomOnEvent = zoom; }

    // The view values' places: the cursors, the distance window (km), the level window (dB), the zooms.
    enum ViewValue { kSubA, kMarkerA, kMarkerB, kSubB, kViewStart, kViewEnd, kLevelMin, kLevelMax, kDistanceZoom, kLevelZoom };

    // An unset or broken window becomes the whole trace and its display range, at zoom 1.
    void InitDefaultSpan(ITrace* trace);
    // The zooms that show the window, from the whole trace and its display range.
    void InitDefaultZoom(ITrace* trace);
    // Metres to the span end; on a reversed trace, from the other end. E_POINTER without one.
    double GetSpanEndPosition() const;
    // Kilometres from the trace's first sample to its last; none without samples.
    static std::optional<double> FullSpanKm(ITrace* trace);

    void CopyViewState(const CTraceInfo& other);
    // The data manager's saved view; without keep, an unset view window resets the values.
    void SetViewState(const ViewState& source, const CDistanceUnit* unit, bool keep);
    const ViewState& GetViewState() const { return m_view; }

private:
    ComPtr<ITrace> m_spTrace;
    int m_nIndex = -1;
    bool m_bVisible = true;
    BYTE m_bFlag = 0;
    BYTE m_bSecondFlag = 0;
    ViewState m_view;
    int m_nEventTableSelectedItemIndex = 0;
    int m_nZoomOnEvent = 0;
};
