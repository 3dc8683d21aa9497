#pragma once
// What the event table page asks of the trace graph: markers on the trace's curve, the event
// marks, a repaint. The data view hands the page one over its graph window.

class CEventPageGraph {
public:
    enum Marker { MarkerA = 1, MarkerB = 2, SubMarkerA = 3, SubMarkerB = 4 };

    virtual ~CEventPageGraph() = default;
    virtual bool HasCurves() const = 0;
    virtual void SetMarkerPosition(int marker, int traceIndex, int sampleIndex, bool visible) = 0;
    virtual void SetMarkerVisible(int marker, bool visible) = 0;
    virtual void SetMarkerMode(int mode) = 0;
    virtual void RemoveEventMarks() = 0;
    virtual void Repaint() = 0;
    // The distance shown for the trace's last sample, in the display unit.
    virtual double GetLastSampleDistance(int traceIndex) const = 0;
};
