#pragma once
// The event table page's view of the trace graph: its requests go to the graph window the data
// view shows them on.

#include "app/Duve/results/CEventPageGraph.h"

class CGraphWnd;

class CEventPageGraphWnd : public CEventPageGraph {
public:
    void SetGraphWnd(CGraphWnd* graph) { m_pGraph = graph; }
    CGraphWnd* GetGraphWnd() const { return m_pGraph; }

    bool HasCurves() const override;
    void SetMarkerPosition(int marker, int traceIndex, int sampleIndex, bool visible) override;
    void SetMarkerVisible(int marker, bool visible) override;
    void SetMarkerMode(int mode) override;
    void RemoveEventMarks() override;
    void Repaint() override;
    double GetLastSampleDistance(int traceIndex) const override;

private:
    CGraphWnd* m_pGraph = nullptr;
};
