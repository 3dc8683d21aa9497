#pragma once
// A bar along one side of a frame (status bar, tool bar, dialog bar): the frame's layout asks it
// for its size, and at idle time it updates its panes through the frame's command routing.

#include "platform/framework/CWnd.h"

// Bar styles, with MFC's values.
inline constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
inline constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
inline constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
inline constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
inline constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM;
inline constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP;
inline constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT;
inline constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT;
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)

public:
    // The bar's size along its side: its height for a top or bottom bar.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    virtual void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) = 0;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style) { m_dwStyle = style; }
    bool IsHorizontal() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

    DWORD m_dwStyle = 0;
    CSize m_sizeDefault;

protected:
    CControlBar() = default;
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM);
    DECLARE_MESSAGE_MAP()
};
