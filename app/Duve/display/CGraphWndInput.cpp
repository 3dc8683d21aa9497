// The graph window's mouse: the zoom tool, dragged markers, picked event ticks, the pan timer and
// the wheel.

#include "app/Duve/display/CGraphWnd.h"

#include "app/Duve/display/CDragIcon.h"
#include "app/Duve/display/CMarkerManager.h"
#include "app/Duve/display/CXGraphItemMarker.h"
#include "app/Duve/display/CXTickManager.h"
#include "platform/win/WinApi.h"

#include <algorithm>

// The press goes to the first taker in a fixed order: the drag icon, then a marker, then an event
// tick. What was taken is noted in m_held, slot 0 for the icon and slots 1 to 4 for the marker
// ids, which OnMouseMove and OnMouseWheel read until OnLButtonUp clears it.
void CGraphWnd::OnLButtonDown(UINT, CPoint point)
{
    if (!hasCurves())
        return;
    SetFocus();
    SetCapture();
    m_bButtonDown = TRUE;
    m_held.fill(false);
    if (m_bDragIconShown && m_pDragIcon && m_pDragIcon->OnLButtonDown(point)) {
        notifyOwner(kDragIconPressed, 0);
        // The timer keeps panning in OnTimer while the icon is held still, when no mouse moves
        // arrive; it fires each 140 ms.
        m_nDragTimer = SetTimer(kPanTimer, 140);
        m_held[0] = true;
        return;
    }
    POINT press = point;
    if (m_pMarkers && m_pMarkers->HitTest(&press)) {
        m_pHeld = m_pMarkers->GetSelectedItem();
        // Position and distance at the press are kept because trackPointer works out a drag from
        // this start, not from the previous move.
        m_ptPointerStart = m_pHeld->GetPosition();
        m_dPointerStartDistance = m_pHeld->GetDistance();
        m_pMarkers->Invalidate(this, TRUE);
        m_pMarkers->Track(&press);
        if (m_pHeld->GetId() >= 1 && m_pHeld->GetId() <= 4)
            m_held[static_cast<size_t>(m_pHeld->GetId())] = true;
        Invalidate(FALSE);
        return;
    }
    if (m_pTicks) {
        // With the flag off, pickTick reports a pressed tick even if it was the last one reported;
        // switched on again, moves report just a change of tick.
        m_bTickPick = FALSE;
        m_pTicks->HitTest(&press);
        m_bTickPick = TRUE;
    }
}

void CGraphWnd::OnMouseMove(UINT, CPoint point)
{
    if (!m_bButtonDown)
        return;
    if (m_held[0] && m_pDragIcon) {
        m_pDragIcon->OnMouseMove(point);
        Invalidate(FALSE);
        return;
    }
    if (m_pHeld && m_pMarkers) {
        if (m_canMoveMarkers && !m_canMoveMarkers())
            return;
        POINT target = point;
        if (m_pMarkers->IsLinked()) {
            const int column = std::clamp<int>(target.x, m_rcPlot.left - 5, m_rcPlot.right + 5);
            MoveLinkedMarkers(m_pHeld->GetId(), column - m_pHeld->GetPosition().x);
            return;
        }
        // Here one sample spans more than one column, so the target jumps to the column of a
        // sample. Marker 1 stops at the last sample and marker 2 at sample 1, which leaves sample
        // 0 free before it.
        if (m_pEngine->GetSamplesPerColumn(m_nMarkerCurve) < 1.0) {
            int sample = m_pEngine->PixelToSample(m_nMarkerCurve, target.x);
            const int count = m_pEngine->GetSampleCount(m_nMarkerCurve);
            if (m_pHeld->GetId() == 1 && sample >= count)
                sample = count - 1;
            if (m_pHeld->GetId() == 2 && sample <= 0)
                sample = 1;
            POINT snapped{0, 0};
            m_pEngine->SampleToPoint(m_nMarkerCurve, std::clamp(sample, 0, count - 1), snapped);
            target.x = snapped.x;
        }
        m_pMarkers->Track(&target);
        m_pMarkers->Invalidate(this, FALSE);
        Invalidate(FALSE);
        UpdateWindow();
        return;
    }
    if (m_bTickPick && m_pTicks) {
        POINT at = point;
        m_pTicks->HitTest(&at);
    }
}

void CGraphWnd::OnLButtonUp(UINT, CPoint)
{
    if (m_nDragTimer) {
        KillTimer(m_nDragTimer);
        m_nDragTimer = 0;
    }
    if (m_pDragIcon)
        m_pDragIcon->EndDrag();
    if (GetCapture() == this)
        ReleaseCapture();
    m_bButtonDown = FALSE;
    m_pHeld = nullptr;
    m_bTickPick = FALSE;
    m_held.fill(false);
    m_dPanStep = 0.1;
}

void CGraphWnd::OnTimer(UINT_PTR id)
{
    if (id != kPanTimer) {
        Default();
        return;
    }
    if (!m_pDragIcon || !m_pEngine)
        return;
    // The edges are bits, so an icon in a corner pans both ways in one tick.
    const int edges = m_pDragIcon->Touches();
    if (edges == 0) {
        m_dPanStep = 0.1;
        return;
    }
    if (edges & CDragIcon::kLeft)
        m_pEngine->Pan(-1, -0.5 * m_dPanStep);
    if (edges & CDragIcon::kRight)
        m_pEngine->Pan(-1, 0.5 * m_dPanStep);
    if (edges & CDragIcon::kTop)
        m_pEngine->Pan(0, m_dPanStep);
    if (edges & CDragIcon::kBottom)
        m_pEngine->Pan(0, -m_dPanStep);
    // The step grows while an edge is touched: from 0.1 it reaches 0.2 after 15 ticks, about 2
    // seconds. Sideways pans use half of it, so the first one is 5% of the view's width. Leaving
    // the edges starts again at 0.1.
    m_dPanStep += 1.0 / 150;
    markersDirtyWhenCurves();
    Invalidate(FALSE);
    UpdateWindow();
    notifyOwner(kViewChanged, 0);
}

BOOL CGraphWnd::OnMouseWheel(UINT, short delta, CPoint)
{
    if (delta == 0)
        return TRUE;
    if (m_held[0]) {
        // Towards the user (a negative delta) zooms in.
        ZoomInDirection(delta < 0 ? 0 : 1);
        return TRUE;
    }
    for (int id = 1; id <= 4; ++id) {
        if (m_held[static_cast<size_t>(id)]) {
            // One wheel notice moves the held marker by one unit, left for a positive delta;
            // MoveMarker decides whether that unit is a column or a sample.
            MoveMarker(id, delta > 0 ? -1 : 1);
            Invalidate(FALSE);
            return TRUE;
        }
    }
    return TRUE;
}
