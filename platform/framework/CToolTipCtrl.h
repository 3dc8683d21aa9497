#pragma once
// The tool-tip control's wrapper. A tool is a window (its whole area) or a rectangle of a window
// with an id; the owner relays its mouse messages with RelayEvent (from PreTranslateMessage), or
// adds the tool with TTF_SUBCLASS through the TOOLINFO form.

#include "platform/controls/ControlsApi.h"
#include "platform/framework/CWnd.h"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)

public:
    // A pop-up owned by the parent's top-level window.
    BOOL Create(CWnd* parent, DWORD style = 0);
    // Without a rectangle and id, the tool is the window itself; otherwise the rectangle (client
    // coordinates of the window) under the id.
    BOOL AddTool(CWnd* window, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    BOOL AddTool(const TOOLINFOW* info) { return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(info))); }
    void DelTool(CWnd* window, UINT_PTR id = 0);
    void UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id = 0);
    void GetText(CString& text, CWnd* window, UINT_PTR id = 0) const;
    void SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect);
    void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
    void Activate(BOOL active) { SendMessage(TTM_ACTIVATE, static_cast<WPARAM>(active)); }
    // The initial delay, from which the others follow.
    void SetDelayTime(UINT delay) { SendMessage(TTM_SETDELAYTIME, TTDT_AUTOMATIC, static_cast<LPARAM>(delay)); }
    void SetDelayTime(DWORD which, int delay) { SendMessage(TTM_SETDELAYTIME, which, static_cast<LPARAM>(delay)); }
    int GetDelayTime(DWORD which) const { return static_cast<int>(SendMessage(TTM_GETDELAYTIME, which)); }
    int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
    int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
    void Pop() { SendMessage(TTM_POP); }

private:
    static TOOLINFOW toolOf(CWnd* window, UINT_PTR id);
};
