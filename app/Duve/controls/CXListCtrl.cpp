/*
 * Selects a row through item-state bits; the state doubles as its own mask, so an unfocused list
 * leaves the row's focus bit untouched.
 */
#include "app/Duve/controls/CXListCtrl.h"

#include "platform/win/WinApi.h"

BOOL CXListCtrl::SetCurSel(int index)
{
    if (GetStyle() & LVS_SINGLESEL) {
        if (const int current = GetCurSel(); current >= 0)
            SetItemState(current, 0, LVIS_SELECTED | LVIS_FOCUSED);
    }
    const bool focused = ::GetFocus() == m_hWnd;
    const UINT state = LVIS_SELECTED | (focused ? LVIS_FOCUSED : 0);
    return SetItemState(index, state, state);
}
