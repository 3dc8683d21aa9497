#pragma once
// The measurement markers of the graph: A and B, the sub-markers a before A and b after B. The mode
// chooses which exist; the manager keeps them in order while they are dragged.

#include "app/Duve/display/CXGraphItemContainer.h"
#include "platform/framework/CPen.h"

class CGraphWnd;

class CMarkerManager : public CXGraphItemContainer {
public:
    explicit CMarkerManager(CGraphWnd* graph);

    void Track(POINT* point) override;
    void Layout(const RECT& plot);

    int SetMode(int mode);
    int GetMode() const { return m_nMode; }
    void RefreshMarkers();
    void MoveMarkerTo(int marker, POINT point);
    int MoveBy(int marker, int columns);
    void RedrawMarkers();
    void Notify(LPARAM value);
    void SetLinked(bool linked) { m_bLinked = linked; }
    bool IsLinked() const { return m_bLinked; }

    void MoveA(POINT point);
    void MoveB(POINT point);
    void MoveSubA(POINT point);
    void MoveSubB(POINT point);

    // Modes whose markers are dragged in order (a before A before B before b).
    bool KeepsOrder() const { return m_nMode >= 2 && m_nMode <= 9 && m_nMode != 4 && m_nMode != 5 && m_nMode != 8; }

private:
    void trackItem(int marker, POINT point);
    CXGraphItemMarker* marker(int id) const { return FindMarker(id); }

    CPen m_pen;
    CGraphWnd* m_pGraph;
    int m_nMode = 0;
    bool m_bGuard = false;
    bool m_bLinked = false;
};
