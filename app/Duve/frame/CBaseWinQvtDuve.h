#pragma once
// The frame as the instrument's main window: 800 x 600 (or "WIDTH:"), its font, its status bar,
// the side button bar with one operation per button, the keyboard commands that press the
// buttons, the system commands kept from moving it on a small screen, and the program's message
// box.

#include "app/Duve/core/ProgramMessageBox.h"
#include "app/Duve/frame/CBasicApplicationWnd.h"
#include "platform/framework/CFont.h"

class CCmdUI;
class CCustomStatusBarDuve;

class CBaseWinQvtDuve : public CBasicApplicationWnd, public CProgramFrame {
public:
    CBaseWinQvtDuve();

    virtual void OnSideButton1() { }
    virtual void OnSideButton2() { }
    virtual void OnSideButton3() { }
    virtual void OnSideButton4() { }
    virtual void OnSideButton5() { }
    virtual void OnSideButton6() { }
    virtual void OnSideButton7() { }
    virtual void OnSideButton8() { }
    virtual void OnSideButton9() { }
    virtual void OnSideButton10() { CloseApplication(); }
    virtual void OnSideButton11() { }

    CWnd* GetButton(int index) override;
    UINT GetStatusPaneId1() override { return 0; }
    UINT GetStatusPaneId2() override { return 0; }
    BOOL CreateStatusBar() override;
    BOOL CreateButtonBar() override;
    void InitButtonBar() override;

    int MessageBox(LPCTSTR text, LPCTSTR caption, UINT style, UINT extra = 0);
    // One line (format code: where the graphic button puts it) or the face's first text above the new one.
    void SetButtonText(int index, const CString& text, int state, bool twoLines = false, UINT format = 0x12);
    // Mode 1: a keyboard command shows a momentary press on the button.
    void SetButtonMode(int index, int mode);
    void EnableButton(int index, BOOL enable);
    void ShowButton(int index, BOOL show);
    // The status bar's texts: the status, and the lockout mode's name (Local or Remote).
    void SetStatusText(const CString& text);
    CString GetStatusText() const;
    void SetLockoutMode(long mode);
    // A Control+click on the status bar's icon.
    virtual void ShowAdvancedOptions() { }
    // Null before the bar's window exists.
    CCustomStatusBarDuve* GetDuveStatusBar() const;
    CFont* GetFrameFont() override { return &m_font; }

    // The size the frame takes: 800 x 600, or "WIDTH:" w x 0.75 w.
    static CSize FrameSize(int widthOption);

protected:
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnSideButton(UINT id);
    void OnUpdateSideButton(CCmdUI* ui);
    void OnKeyboardCommand(UINT id);
    LRESULT OnBattery(WPARAM plug, LPARAM percent);
    void OnMove(int, int) { }

    // A keyboard command's press: momentary on a push button, the other face on a toggle.
    void AnimateOrToggleButton(int index);
    void RunSideButton(int index);
    void runSideCommand(int index);

    CFont m_font;
    int m_nBatteryPercent = -1;
    bool m_bPlugShown = false;
    // A side button's command runs (it may wait on its question): the bar takes no other tap.
    bool m_bSideCommandRuns = false;

    DECLARE_MESSAGE_MAP()
};

class CBaseWinMultiDuve : public CBaseWinQvtDuve {
};
