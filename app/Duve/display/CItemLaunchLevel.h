#pragma once
// The green bar left of the plot between the rows of the minimum and maximum injection level.

#include "app/Duve/display/CXGraphItem.h"

class CItemLaunchLevel : public CXGraphItem {
public:
    CItemLaunchLevel(const RECT& rect, int minimumRow, int maximumRow)
        : m_rect(rect)
        , m_nMinimumRow(minimumRow)
        , m_nMaximumRow(maximumRow)
    {
    }

    BOOL HitTest(const POINT*) override { return FALSE; }
    void Draw(CDC* dc) override;

private:
    RECT m_rect;
    int m_nMinimumRow;
    int m_nMaximumRow;
};
