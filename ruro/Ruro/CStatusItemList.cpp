#include "ruro/Ruro/CStatusItemList.h"

CStatusItemList::CStatusItemList(UINT width, UINT style)
    : CObList(10), m_nWidth((style & kStretch) ? 1 : width), m_nStyle(style)
{
}

template <typename Visit>
void CStatusItemList::forEachItem(Visit visit) const
{
    for (POSITION at = GetHeadPosition(); at;) {
        auto* item = static_cast<CStatusItem*>(const_cast<CStatusItemList*>(this)->GetNext(at));
        if (!visit(item))
            return;
    }
}

void CStatusItemList::SetID(UINT id)
{
    m_nID = id;
    forEachItem([id](CStatusItem* item) {
        item->SetPaneID(id);
        return true;
    });
}

void CStatusItemList::ChangeStyle(UINT style)
{
    m_nStyle = style;
    if (style & kStretch)
        m_nWidth = 1;
}

UINT CStatusItemList::CalcWidth() const
{
    if (m_nWidth)
        return m_nWidth;
    UINT width = 0;
    forEachItem([&width](CStatusItem* item) {
        width += item->Width();
        return true;
    });
    return width;
}

void CStatusItemList::DrawList(CDC* pDC, CRect& rect)
{
    if (IsEmpty()) {
        pDC->FillSolidRect(&rect, ::GetSysColor(COLOR_BTNFACE));
        return;
    }
    int left = rect.left;
    forEachItem([&](CStatusItem* item) {
        const int width = static_cast<int>(item->Width() ? item->Width() : item->GetOutputWidth(pDC));
        // An item without a width takes the rest; one that passes the edge is cut there.
        const bool last = width == 0 || left + width > rect.right;
        CRect cell(left, rect.top, last ? rect.right : left + width, rect.bottom);
        item->DrawItem(pDC, cell);
        left = cell.right;
        return !last;
    });
}

BOOL CStatusItemList::RefreshItem(UINT nItemID, CDC* pDC, CRect& rect)
{
    BOOL drawn = FALSE;
    int left = rect.left;
    forEachItem([&](CStatusItem* item) {
        const int width = static_cast<int>(item->GetOutputWidth(pDC));
        const bool last = width == 0 || left + width >= rect.right;
        CRect cell(left, rect.top, last ? rect.right : left + width, rect.bottom);
        if (item->ReturnID() == nItemID) {
            item->DrawItem(pDC, cell);
            drawn = TRUE;
            return false;
        }
        left = cell.right;
        return !last;
    });
    return drawn;
}
