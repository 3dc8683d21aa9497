/*
 * Keeps two item sets and two pairs of face colours, and lets the inherited drawing code see one
 * of them at a time through m_pLists and the base's face colours. Adding and deleting work on the
 * set picked by nState, shown or not, while ChangeState swaps the shown one. The address in
 * m_pLists is the only record of which set is current, so the colour setters compare against it.
 */
#include "ruro/Ruro/CButtonGraph2s.h"

IMPLEMENT_DYNCREATE(CButtonGraph2s, CButtonGraph)

BEGIN_MESSAGE_MAP(CButtonGraph2s, CButtonGraph)
END_MESSAGE_MAP()

CButtonGraph2s::CButtonGraph2s()
    : m_rgbFaceDown1(::GetSysColor(COLOR_BTNFACE)), m_rgbFaceUp1(::GetSysColor(COLOR_BTNFACE)),
      m_rgbFaceDown2(::GetSysColor(COLOR_BTNFACE)), m_rgbFaceUp2(::GetSysColor(COLOR_BTNFACE))
{
    showSet(m_set2);
}

void CButtonGraph2s::showSet(CButtonItemLists& set)
{
    m_pLists = &set;
    bool first = &set == &m_set1;
    m_rgbFaceDown = first ? m_rgbFaceDown1 : m_rgbFaceDown2;
    m_rgbFaceUp = first ? m_rgbFaceUp1 : m_rgbFaceUp2;
}

void CButtonGraph2s::AddString(int nState, const CString& text, UINT flags, int x, int y)
{
    // New items go to the front, so GetFirstString returns the text added last: after "A" then "B"
    // it gives "B".
    setOf(nState).strings.push_front(std::make_unique<CButtonString>(text, x, y, flags));
}

void CButtonGraph2s::AddIcon(int nState, LPCTSTR name, UINT flags, int x, int y)
{
    setOf(nState).icons.push_front(makeButtonIcon(name, flags, x, y));
}

void CButtonGraph2s::AddBitmap(int nState, UINT idBitmap, UINT flags, int x, int y)
{
    setOf(nState).bitmaps.push_front(makeButtonBitmap(idBitmap, flags, x, y, 0xFFFFFFFF, 0xFFFFFFFF));
}

void CButtonGraph2s::AddDIB(int nState, UINT idBitmap, UINT flags, int x, int y)
{
    setOf(nState).dibs.push_front(std::make_unique<CButtonDIB>(std::make_unique<CDib>(idBitmap), x, y, flags));
}

void CButtonGraph2s::DelString(int nState)
{
    setOf(nState).strings.clear();
    if (m_hWnd)
        Invalidate(TRUE);
}

CString CButtonGraph2s::GetFirstString(int nState) const
{
    const auto& strings = setOf(nState).strings;
    return strings.empty() ? CString() : strings.front()->m_text;
}

void CButtonGraph2s::SetState(BOOL bDown, BOOL bRedraw)
{
    // The redraw waits until the other set is in place, so one paint shows both changes.
    CBasicButton::SetState(bDown, FALSE);
    ChangeState();
    if (bRedraw)
        redrawNow();
}

void CButtonGraph2s::ChangeState()
{
    showSet(m_pLists == &m_set1 ? m_set2 : m_set1);
}

void CButtonGraph2s::SetRgbBkColor1(COLORREF colour)
{
    m_rgbFaceDown1 = colour;
    // A colour for the hidden set is only stored; showSet copies it when that set comes up.
    if (m_pLists == &m_set1)
        m_rgbFaceDown = colour;
}

void CButtonGraph2s::SetRgbFgColor1(COLORREF colour)
{
    m_rgbFaceUp1 = colour;
    if (m_pLists == &m_set1)
        m_rgbFaceUp = colour;
}

void CButtonGraph2s::SetRgbBkColor2(COLORREF colour)
{
    m_rgbFaceDown2 = colour;
    if (m_pLists == &m_set2)
        m_rgbFaceDown = colour;
}

void CButtonGraph2s::SetRgbFgColor2(COLORREF colour)
{
    m_rgbFaceUp2 = colour;
    if (m_pLists == &m_set2)
        m_rgbFaceUp = colour;
}
