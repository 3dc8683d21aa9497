#pragma once
// The tolerance band of a linearity section over a graph: two lines at half its width above and
// below a line from its start to its end. Kind 1 takes the ends as samples of a curve, kind 2 as
// distances; any other kind draws nothing.

#include "print/qvtpr16/CGraphItem.h"

namespace qvtp {

class CL_GRAPHIC;

class CLinearMarker : public CGraphItem {
public:
    explicit CLinearMarker(int kind) : m_kind(kind) { }
    void Draw(CDC& dc) override;

    void SetGraph(const CL_GRAPHIC* graph) { m_graph = graph; }
    void SetCurve(int curve, int firstSample, int lastSample)
    {
        m_curve = curve;
        m_firstSample = firstSample;
        m_lastSample = lastSample;
    }
    void SetColor(COLORREF colour) { m_colour = colour; }
    void SetHalfWidth(float half) { m_halfWidth = half; }
    void SetStart(float distance, float level)
    {
        m_startDistance = distance;
        m_startLevel = level;
    }
    void SetEnd(float distance, float level)
    {
        m_endDistance = distance;
        m_endLevel = level;
    }
    void SetPenStyle(int style) { m_penStyle = style; }
    // The device y of a level on the graph's level view; 0 without a graph.
    int LevelToY(double level) const;

private:
    const CL_GRAPHIC* m_graph = nullptr;
    int m_curve = 0;
    int m_firstSample = 0;
    int m_lastSample = 0;
    COLORREF m_colour = 0;
    float m_halfWidth = 2.0f;
    int m_kind;
    float m_startDistance = 0.0f;
    float m_startLevel = 0.0f;
    float m_endDistance = 0.0f;
    float m_endLevel = 0.0f;
    int m_penStyle = 0;
};

} // namespace qvtp
