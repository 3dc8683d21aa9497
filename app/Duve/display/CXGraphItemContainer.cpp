/*
 * Owns the markers and pointers and passes drawing, colours and invalidation on to them. HitTest
 * picks the nearest item and keeps it in m_pHit, and Track then moves just that one, so a drag
 * needs a hit test or SetSelectedItem first. AddMarker gives new items the group's window and
 * colour.
 */
#include "app/Duve/display/CXGraphItemContainer.h"

#include "app/Duve/display/CXGraphItemPointer.h"

#include <cstdlib>

BOOL CXGraphItemContainer::HitTest(const POINT* point)
{
    if (!m_bSelectable)
        return FALSE;
    m_pHit = nullptr;
    long best = 0;
    for (const auto& item : m_items) {
        if (!item->HitTest(point))
            continue;
        const long distance = std::labs(point->x - item->GetPosition().x);
        // On equal distances the later item wins.
        if (!m_pHit || distance <= best) {
            m_pHit = item.get();
            best = distance;
        }
    }
    return m_pHit != nullptr;
}

void CXGraphItemContainer::Draw(CDC* dc)
{
    if (!m_bVisible)
        return;
    // Drawn backwards, so the first item added ends up on top.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        (*it)->Draw(dc);
}

void CXGraphItemContainer::Track(POINT* point)
{
    if (m_pHit)
        m_pHit->Track(point);
}

void CXGraphItemContainer::Invalidate(CWnd* wnd, BOOL force)
{
    if (!m_bVisible)
        return;
    for (const auto& item : m_items)
        item->Invalidate(wnd, force);
}

void CXGraphItemContainer::SetDarkScheme(BOOL dark)
{
    for (const auto& item : m_items)
        item->SetDarkScheme(dark);
}

void CXGraphItemContainer::SetColor(COLORREF color)
{
    // Kept as well as passed on, so that AddMarker can give it to items added afterwards.
    m_crItems = color;
    for (const auto& item : m_items)
        item->SetColor(color);
}

CXGraphItemMarker* CXGraphItemContainer::AddMarker(int kind, char label, int id, UINT align)
{
    std::unique_ptr<CXGraphItemMarker> item;
    if (kind == 0)
        item = std::make_unique<CXGraphItemMarker>();
    else if (kind == 1)
        item = std::make_unique<CXGraphItemPointer>();
    else
        return nullptr;
    item->SetLabel(label);
    item->SetAlign(align);
    item->SetId(id);
    item->SetWnd(m_hWnd);
    item->SetColor(m_crItems);
    m_items.push_back(std::move(item));
    // The container keeps ownership; the pointer stays good until RemoveAll, even when the vector
    // grows.
    return m_items.back().get();
}

CXGraphItemMarker* CXGraphItemContainer::FindMarker(int id) const
{
    for (const auto& item : m_items) {
        if (item->GetId() == id)
            return item.get();
    }
    return nullptr;
}

CXGraphItemMarker* CXGraphItemContainer::GetMarker(UINT index) const
{
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

void CXGraphItemContainer::RemoveAll()
{
    // m_pHit points into m_items, so it must not outlive them.
    m_pHit = nullptr;
    m_items.clear();
}
