#include "ruro/Ruro/CBasicButton.h"

IMPLEMENT_DYNCREATE(CBasicButton, CButton)

BEGIN_MESSAGE_MAP(CBasicButton, CButton)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_MESSAGE(WM_GETDLGCODE, OnGetDlgCode)
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

namespace {

constexpr DWORD kOwnerDrawChild = 0x4000000B;

bool isPressKey(UINT key)
{
    return key == VK_RETURN || key == VK_SPACE;
}

} // namespace

BOOL CBasicButton::Create(int nMode, LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id,
    UINT sizeOfButton)
{
    m_nSizeOfButton = sizeOfButton;
    m_nID = id;
    m_nMode = nMode;
    m_nState = 0;
    m_bCreating = true;
    BOOL created = CButton::Create(caption, style | kOwnerDrawChild, rect, parent, id);
    m_bCreating = false;
    return created;
}

void CBasicButton::SetState(BOOL bDown, BOOL bRedraw)
{
    setDownBit(bDown != FALSE);
    if (bRedraw)
        redrawNow();
}

void CBasicButton::ExchangeState()
{
    SetState((GetState() & kDown) ? FALSE : TRUE, TRUE);
}

void CBasicButton::setDownBit(bool down)
{
    m_nState = down ? (m_nState | kDown) : (m_nState & ~kDown);
}

bool CBasicButton::isInside(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    return client.PtInRect(point) != FALSE;
}

void CBasicButton::beginPress()
{
    m_nSavedState = m_nState;
    m_bInside = TRUE;
    ExchangeState();
}

void CBasicButton::completeClick()
{
    bool savedDown = (m_nSavedState & kDown) != 0;
    setDownBit(m_nMode == kPushMode ? savedDown : !savedDown);
    ChangeState();
    redrawNow();
    if (holdsCapture())
        ::ReleaseCapture();
    CWnd* parent = GetParent();
    if (parent)
        parent->SendMessage(WM_COMMAND, static_cast<WPARAM>(GetDlgCtrlID()), reinterpret_cast<LPARAM>(m_hWnd));
}

void CBasicButton::restoreSavedDown()
{
    setDownBit((m_nSavedState & kDown) != 0);
    redrawNow();
}

void CBasicButton::OnSetFocus(CWnd*)
{
    Default();
    m_nState |= kFocus;
}

void CBasicButton::OnKillFocus(CWnd*)
{
    Default();
    m_nState &= ~kFocus;
    if (holdsCapture() && !m_bKeyPressed) {
        restoreSavedDown();
        ::ReleaseCapture();
        return;
    }
    if (m_bKeyPressed) {
        restoreSavedDown();
        m_bKeyPressed = FALSE;
    }
}

void CBasicButton::OnLButtonDown(UINT, CPoint)
{
    if (m_bKeyPressed)
        return;
    SetCapture();
    if (m_bAcceptFocus)
        SetFocus();
    beginPress();
}

void CBasicButton::OnMouseMove(UINT, CPoint point)
{
    if (holdsCapture()) {
        bool inside = isInside(point);
        if (inside && !m_bInside) {
            SetState((m_nSavedState & kDown) ? FALSE : TRUE, TRUE);
            m_bInside = TRUE;
        } else if (!inside && m_bInside) {
            restoreSavedDown();
            m_bInside = FALSE;
        }
    }
    Default();
}

void CBasicButton::OnLButtonUp(UINT, CPoint point)
{
    if (isInside(point) && holdsCapture() && !m_bKeyPressed) {
        completeClick();
        return;
    }
    ::ReleaseCapture();
}

void CBasicButton::OnKeyDown(UINT key, UINT, UINT)
{
    if (!isPressKey(key) || m_bKeyPressed || holdsCapture())
        return;
    m_bKeyPressed = TRUE;
    beginPress();
}

void CBasicButton::OnKeyUp(UINT key, UINT, UINT)
{
    if (!isPressKey(key) || !m_bKeyPressed || holdsCapture())
        return;
    m_bKeyPressed = FALSE;
    completeClick();
}

LRESULT CBasicButton::OnGetDlgCode(WPARAM key, LPARAM)
{
    if (key == VK_RETURN)
        return DLGC_WANTALLKEYS;
    return Default();
}
