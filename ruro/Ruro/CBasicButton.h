#pragma once
// The press and release logic of Ruro's owner-drawn buttons: push or toggle mode, a press with the
// mouse (captured, followed in and out of the button) or with Enter or Space, WM_COMMAND to the
// parent when a press completes, and a press cancelled when the focus goes.

#include "platform/framework/CButton.h"
#include "platform/framework/MessageMap.h"

class CBasicButton : public CButton {
    DECLARE_DYNCREATE(CBasicButton)

public:
    static constexpr UINT kDown = 4;
    static constexpr UINT kFocus = 8;
    static constexpr int kPushMode = 1;

    CBasicButton() = default;

    // Reports whether the window was made (the style gains WS_CHILD and BS_OWNERDRAW).
    BOOL Create(int nMode, LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id, UINT sizeOfButton);
    // The plain button form makes nothing: these buttons need their mode.
    BOOL Create(LPCTSTR, DWORD, const RECT&, CWnd*, UINT) { return FALSE; }

    UINT GetState() const { return m_nState; }
    void SetState(BOOL bDown, BOOL bRedraw);
    void ExchangeState();
    int GetMode() const { return m_nMode; }
    void SetMode(int mode) { m_nMode = mode; }
    UINT GetID() const { return m_nID; }
    void SetID(UINT id) { m_nID = id; }
    UINT GetSizeOfButton() const { return m_nSizeOfButton; }
    void LockDraw() { m_bDrawLocked = TRUE; }
    void UnlockDraw() { m_bDrawLocked = FALSE; }
    BOOL IsDrawLocked() const { return m_bDrawLocked; }
    void SetAcceptFocus(BOOL accept) { m_bAcceptFocus = accept; }
    // Called after every completed click.
    virtual void ChangeState() { }

    virtual void DrawItem(DRAWITEMSTRUCT*) { }

protected:
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }
    void OnMouseMove(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    LRESULT OnGetDlgCode(WPARAM key, LPARAM);

    void redrawNow() { RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE); }

    UINT m_nState = 0;
    int m_nMode = kPushMode;
    UINT m_nID = 0;
    UINT m_nSavedState = 0;
    UINT m_nSizeOfButton = 0;
    BOOL m_bDrawLocked = FALSE;
    BOOL m_bInside = -1;
    BOOL m_bAcceptFocus = TRUE;
    BOOL m_bKeyPressed = FALSE;
    // Create is making the window: its caption is not an attached window's text.
    bool m_bCreating = false;

    DECLARE_MESSAGE_MAP()

private:
    bool holdsCapture() const { return ::GetCapture() == m_hWnd; }
    bool isInside(CPoint point) const;
    void beginPress();
    void completeClick();
    void restoreSavedDown();
    void setDownBit(bool down);
};
