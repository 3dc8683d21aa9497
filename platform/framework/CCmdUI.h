#pragma once
// The state of one command's user interface (a control bar pane, a button), updated by the
// command's ON_UPDATE_COMMAND_UI handler during idle time.

#include "platform/framework/AfxTypes.h"

class CCmdTarget;
class CWnd;

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE) { SetCheck(on ? 1 : 0); }
    virtual void SetText(LPCTSTR text);
    void ContinueRouting() { m_bContinueRouting = true; }

    // Asks the target's handler; without one, the element is disabled when so asked.
    bool DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CWnd* m_pOther = nullptr;
    bool m_bEnableChanged = false;
    bool m_bContinueRouting = false;
};
