/*
 * Keeps one current row for a report list and adds a mode in which each tap toggles a row's
 * selection. The current row is held here in m_nCurrent, and the control's selected and focused
 * states are set from it, so changes of row go through SetCurrentRow. A tap first settles the
 * selection, then makes the row current, then calls the OnRowTapped hook, and last posts a message
 * to the parent.
 */
#include "app/Duve/files/CBigListCtrlDuve.h"

#include "platform/framework/CRect.h"

BEGIN_MESSAGE_MAP(CBigListCtrlDuve, CListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CHAR()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

void CBigListCtrlDuve::PreSubclassWindow()
{
    CListCtrl::PreSubclassWindow();
    ModifyStyle(LVS_TYPEMASK, LVS_REPORT | LVS_OWNERDRAWFIXED | LVS_SHOWSELALWAYS);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The list measured its rows before this class answered: again, now.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFontHandle()), FALSE);
    // The header is the list's child with id 0. Without one the height stays 0.
    if (CWnd* header = GetDlgItem(0)) {
        CRect rect;
        header->GetWindowRect(&rect);
        m_nHeaderHeight = rect.Height();
    }
}

void CBigListCtrlDuve::MeasureItem(MEASUREITEMSTRUCT* item)
{
    item->itemHeight = kRowHeight;
}

void CBigListCtrlDuve::SetCurrentRow(int row)
{
    if (row < -1 || row >= GetItemCount())
        return;
    // In multiple mode the old row loses only its focus mark, so its selection survives. The check
    // against the item count is needed because rows may have been removed since m_nCurrent was
    // set.
    if (m_nCurrent >= 0 && m_nCurrent < GetItemCount() && (!m_bMultiple || row != m_nCurrent))
        SetItemState(m_nCurrent, 0, m_bMultiple ? LVIS_FOCUSED : LVIS_SELECTED | LVIS_FOCUSED);
    m_nCurrent = row;
    if (row < 0)
        return;
    const bool focused = ::GetFocus() == GetSafeHwnd();
    const UINT state = m_bMultiple ? (focused ? LVIS_FOCUSED : 0) : LVIS_SELECTED | (focused ? LVIS_FOCUSED : 0);
    SetItemState(row, state, m_bMultiple ? LVIS_FOCUSED : LVIS_SELECTED | LVIS_FOCUSED);
}

void CBigListCtrlDuve::SetMultipleSelection(bool on)
{
    m_bMultiple = on;
    if (!on) {
        for (int row = 0; row < GetItemCount(); ++row)
            SetItemState(row, 0, LVIS_SELECTED);
    }
    const int current = m_nCurrent;
    // Forgetting the row first keeps SetCurrentRow from clearing the old states, and it then sets
    // the row up afresh by the rules of the new mode.
    m_nCurrent = -1;
    SetCurrentRow(current);
    if (on && current >= 0)
        SetItemState(current, LVIS_SELECTED, LVIS_SELECTED);
}

void CBigListCtrlDuve::OnLButtonDown(UINT flags, CPoint point)
{
    const int row = HitTest(point);
    if (m_bMultiple) {
        // The list's own handling would keep only the tapped row selected.
        if (row >= 0)
            SetItemState(row, GetItemState(row, LVIS_SELECTED) ^ LVIS_SELECTED, LVIS_SELECTED);
        // The base handler, which would have taken the focus, isn't called in this mode.
        SetFocus();
    } else {
        CListCtrl::OnLButtonDown(flags, point);
    }
    if (row < 0)
        return;
    SetCurrentRow(row);
    OnRowTapped(row);
    // Posted, so the parent acts on it only after this handler has returned.
    if (CWnd* parent = GetParent())
        parent->PostMessage(kRowTapped, static_cast<WPARAM>(row), 0);
}

void CBigListCtrlDuve::OnLButtonDblClk(UINT flags, CPoint point)
{
    // A second tap at the same place that lands on another row (the list scrolled between the
    // two) is a tap of its own.
    if (HitTest(point) != m_nCurrent) {
        OnLButtonDown(flags, point);
        return;
    }
    if (CWnd* parent = GetParent())
        parent->SendMessage(kRowDoubleTapped, 0, 0);
    if (!m_bMultiple)
        CListCtrl::OnLButtonDblClk(flags, point);
}

void CBigListCtrlDuve::OnChar(UINT character, UINT repeat, UINT flags)
{
    // The list would open and close groups on these.
    if (character == '+' || character == '-')
        return;
    CListCtrl::OnChar(character, repeat, flags);
}

void CBigListCtrlDuve::OnSetFocus(CWnd* previous)
{
    CListCtrl::OnSetFocus(previous);
    setFocused(true);
}

void CBigListCtrlDuve::OnKillFocus(CWnd* next)
{
    CListCtrl::OnKillFocus(next);
    setFocused(false);
}

// Touches the focused bit alone, so the row stays selected while the focus is elsewhere.
void CBigListCtrlDuve::setFocused(bool focused)
{
    if (m_nCurrent >= 0 && m_nCurrent < GetItemCount())
        SetItemState(m_nCurrent, focused ? LVIS_FOCUSED : 0, LVIS_FOCUSED);
}
