/*
 * Forwards the event page's requests to the graph window. Until SetGraphWnd has given it one, the
 * requests do nothing, HasCurves is false and the last distance is 0.
 */
#include "app/Duve/display/CEventPageGraphWnd.h"

#include "app/Duve/display/CGraphWnd.h"

bool CEventPageGraphWnd::HasCurves() const
{
    return m_pGraph && m_pGraph->GetEngine() && m_pGraph->GetEngine()->GetCurveCount() > 0;
}

void CEventPageGraphWnd::SetMarkerPosition(int marker, int traceIndex, int sampleIndex, bool visible)
{
    // The graph takes the sample before the trace, the reverse of this method; both are int, so
    // the compiler would not notice a swap.
    if (m_pGraph)
        m_pGraph->SetMarkerPosition(marker, sampleIndex, traceIndex, visible);
}

void CEventPageGraphWnd::SetMarkerVisible(int marker, bool visible)
{
    if (m_pGraph)
        m_pGraph->SetMarkerVisible(marker, visible);
}

void CEventPageGraphWnd::SetMarkerMode(int mode)
{
    if (m_pGraph)
        m_pGraph->SetMarkerMode(mode);
}

void CEventPageGraphWnd::RemoveEventMarks()
{
    if (m_pGraph)
        m_pGraph->RemoveAllEventMarks();
}

void CEventPageGraphWnd::Repaint()
{
    if (!m_pGraph || !m_pGraph->m_hWnd)
        return;
    m_pGraph->Invalidate(FALSE);
    // Paints before returning instead of waiting for the next WM_PAINT.
    m_pGraph->UpdateWindow();
}

double CEventPageGraphWnd::GetLastSampleDistance(int traceIndex) const
{
    if (!m_pGraph || !m_pGraph->HasCurve(traceIndex))
        return 0.0;
    double start = 0.0;
    double end = 0.0;
    m_pGraph->GetEngine()->GetCurveRange(traceIndex, start, end);
    return end;
}
