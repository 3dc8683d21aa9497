/*
 * Paints a solid green bar between two rows held inside the item's rectangle; the added row keeps
 * it visible when both rows are equal, as FillRect leaves out the bottom edge.
 */
#include "app/Duve/display/CItemLaunchLevel.h"

#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

#include <algorithm>

void CItemLaunchLevel::Draw(CDC* dc)
{
    const int top = std::clamp<int>(m_nMaximumRow, m_rect.top, m_rect.bottom);
    const int bottom = std::clamp<int>(m_nMinimumRow, m_rect.top, m_rect.bottom);
    RECT bar{m_rect.left, std::min(top, bottom), m_rect.right, std::max(top, bottom) + 1};
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    FillRect(dc->GetSafeHdc(), &bar, green);
    DeleteObject(green);
}
