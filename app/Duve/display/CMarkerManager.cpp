/*
 * Builds the graph's markers for a mode, gives each its horizontal range and keeps neighbours from
 * crossing. SetMode creates the set under ids 1 to 4, and Layout then hands out the window and the
 * areas. Drags enter at Track and steps by columns at MoveBy; ordered moves go through
 * MoveMarkerTo to the Move methods, which push or clamp a neighbour and have the graph update.
 * RefreshMarkers goes the other way, from a marker's distance back to pixels.
 */
#include "app/Duve/display/CMarkerManager.h"

#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CXGraphItemPointer.h"

CMarkerManager::CMarkerManager(CGraphWnd* graph)
    : m_pGraph(graph)
{
    m_pen.CreatePen(PS_SOLID, 0, RGB(255, 0, 0));
}

int CMarkerManager::SetMode(int mode)
{
    RemoveAll();
    m_nMode = mode;
    // Only the capital letters change places: in modes 5, 6 and 9 id 1 reads B and id 2 reads A,
    // yet MoveA still drives id 1.
    const bool swapped = mode == 5 || mode == 6 || mode == 9;
    auto add = [&](int kind, char label, int id, UINT align) {
        if (CXGraphItemMarker* item = AddMarker(kind, label, id, align))
            item->SetPen(&m_pen);
    };
    add(0, swapped ? 'B' : 'A', 1, TA_RIGHT);
    if (mode == 1 || mode == 8)
        return 1;
    add(0, swapped ? 'A' : 'B', 2, TA_LEFT);
    if (mode == 3 || mode == 6 || mode == 7)
        add(1, 'a', 3, TA_RIGHT);
    if (mode == 3 || mode == 6)
        add(1, 'b', 4, TA_LEFT);
    // Layout repeats this step, so a window created after SetMode still reaches the markers.
    if (m_pGraph)
        SetWnd(m_pGraph->m_hWnd);
    for (int i = 0; i < GetCount(); ++i)
        GetMarker(static_cast<UINT>(i))->SetWnd(m_hWnd);
    return 1;
}

void CMarkerManager::Layout(const RECT& plot)
{
    SetArea(plot);
    if (m_pGraph)
        SetWnd(m_pGraph->m_hWnd);
    auto place = [&](int id, int shiftLeft, int shrinkRight) {
        CXGraphItemMarker* item = marker(id);
        if (!item)
            return;
        item->SetWnd(m_hWnd);
        // The offsets reserve one column for each neighbour. With a plot from 10 to 110 in mode 3,
        // ids 3, 1, 2 and 4 get 10-107, 11-108, 12-109 and 13-110, so a marker at its limit leaves
        // room for the others.
        item->SetArea({plot.left + shiftLeft, plot.top, plot.right - shrinkRight, plot.bottom});
        POINT point = item->GetPosition();
        item->CXGraphItemMarker::SetPosition(&point);
    };
    switch (m_nMode) {
    case 2:
    case 9:
        place(1, 0, 1);
        place(2, 1, 0);
        break;
    case 3:
    case 6:
        place(3, 0, 3);
        place(1, 1, 2);
        place(2, 2, 1);
        place(4, 3, 0);
        break;
    case 7:
        place(3, 0, 2);
        place(1, 1, 1);
        place(2, 2, 0);
        break;
    default:
        place(1, 0, 0);
        place(2, 0, 0);
        break;
    }
}

void CMarkerManager::Track(POINT* point)
{
    CXGraphItemMarker* held = GetSelectedItem();
    if (!held || !m_pGraph)
        return;
    m_pGraph->SuspendAutoScroll();
    const int id = held->GetId();
    if (id >= 1 && id <= 4) {
        // Outside the ordered modes the marker follows the pointer alone and may pass the other
        // one.
        if (!KeepsOrder()) {
            held->Track(point);
        } else {
            MoveMarkerTo(id, *point);
            m_pGraph->KeepBWhereDrawn();
        }
        Notify(id);
    }
    m_pGraph->ResumeAutoScroll();
}

void CMarkerManager::MoveMarkerTo(int id, POINT point)
{
    switch (id) {
    case 1: MoveA(point); break;
    case 2: MoveB(point); break;
    case 3: MoveSubA(point); break;
    case 4: MoveSubB(point); break;
    default: break;
    }
}

void CMarkerManager::trackItem(int id, POINT point)
{
    if (CXGraphItemMarker* item = marker(id))
        item->Track(&point);
}

void CMarkerManager::MoveA(POINT point)
{
    CXGraphItemMarker* a = marker(1);
    if (!a)
        return;
    a->Track(&point);
    CXGraphItemMarker* b = marker(2);
    // A pushes B ahead of it: with B at 100 and A dropped at 120, B goes to 121. MoveB would push
    // A back in turn, so m_bGuard stops the two methods from calling each other without end.
    if (b && b->GetPosition().x <= a->GetPosition().x && !m_bGuard) {
        m_bGuard = true;
        MoveB({a->GetPosition().x + 1, point.y});
        m_bGuard = false;
    }
    m_pGraph->UpdateMarkers(true);
    if (CXGraphItemMarker* sub = marker(3))
        sub->SetVisible(TRUE);
    Invalidate(m_pGraph, FALSE);
}

void CMarkerManager::MoveB(POINT point)
{
    CXGraphItemMarker* b = marker(2);
    if (!b)
        return;
    b->Track(&point);
    CXGraphItemMarker* a = marker(1);
    if (a && a->GetPosition().x >= b->GetPosition().x && !m_bGuard) {
        m_bGuard = true;
        MoveA({b->GetPosition().x - 1, point.y});
        m_bGuard = false;
    }
    m_pGraph->UpdateMarkers(true);
    if (CXGraphItemMarker* sub = marker(4))
        sub->SetVisible(TRUE);
    Invalidate(m_pGraph, FALSE);
}

void CMarkerManager::MoveSubA(POINT point)
{
    // Unlike A and B, a sub-marker never pushes. With A at 80, a request for 95 is cut to 79.
    CXGraphItemMarker* a = marker(1);
    if (a && point.x >= a->GetPosition().x)
        point.x = a->GetPosition().x - 1;
    trackItem(3, point);
    m_pGraph->UpdateMarkers(true);
}

void CMarkerManager::MoveSubB(POINT point)
{
    CXGraphItemMarker* b = marker(2);
    if (b && point.x <= b->GetPosition().x)
        point.x = b->GetPosition().x + 1;
    trackItem(4, point);
    m_pGraph->UpdateMarkers(true);
}

int CMarkerManager::MoveBy(int id, int columns)
{
    CXGraphItemMarker* item = marker(id);
    if (!item)
        return 0;
    auto moveOne = [&](int which) {
        CXGraphItemMarker* m = marker(which);
        if (!m)
            return false;
        const int before = m->GetPosition().x;
        MoveMarkerTo(which, {before + columns, m->GetPosition().y});
        return m->GetPosition().x != before;
    };
    if (m_bLinked) {
        // The marker in front moves first, or it would be pushed and then moved again. From A 50
        // and B 52, a step of 5 gives B 57 and A 55; starting with A would end at 55 and 61. If
        // the first cannot move, the second stays too.
        const int first = columns > 0 ? 2 : 1;
        if (moveOne(first))
            moveOne(first == 1 ? 2 : 1);
        return 1;
    }
    moveOne(id);
    return 1;
}

void CMarkerManager::RefreshMarkers()
{
    if (!m_pGraph)
        return;
    for (int id : {1, 2, 3}) {
        if (CXGraphItemMarker* item = marker(id)) {
            POINT point = m_pGraph->PointOfDistance(item->GetDistance());
            item->SetPosition(&point);
        }
    }
    if (CXGraphItemMarker* b = marker(4)) {
        POINT point = m_pGraph->PointOfDistance(b->GetDistance());
        b->SetPosition(&point);
    }
}

void CMarkerManager::RedrawMarkers()
{
    Invalidate(m_pGraph, TRUE);
}

void CMarkerManager::Notify(LPARAM value)
{
    if (m_hWnd)
        SendMessage(m_hWnd, kGraphItemMessage, kItemPlacedByValue, value);
}
