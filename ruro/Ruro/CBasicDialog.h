#pragma once
// The dialog base: the main window hears of every message pre-translated here (1581), and a
// registered set of child controls can be taken down and rebuilt as they were.

#include "platform/framework/CDialog.h"
#include "platform/framework/MessageMap.h"

#include <string>
#include <vector>

inline constexpr UINT RURO_WM_MESSAGE_ECHO = 1581;

struct CChildInfo {
    int nID = 0;
    int nPrevID = 0;
    int nCreateMode = 0;
    CWnd* pWnd = nullptr;
    // The whole class name ("msctls_progress32" included).
    std::string strClass;
    HFONT hFont = nullptr;
    RECT rect{};
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    CString strText;
};

class CBasicDialog : public CDialog {
public:
    static constexpr int kRecreateThroughObject = 1;

    CBasicDialog() = default;
    explicit CBasicDialog(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) { }
    explicit CBasicDialog(LPCTSTR templateName, CWnd* parent = nullptr) : CDialog(templateName, parent) { }

    virtual BOOL Create(UINT templateId, CWnd* parent);
    INT_PTR DoModal() override;
    void SetTranslateAcceleratorState(BOOL on) { m_bTranslateAccel = on; }
    BOOL PreTranslateMessage(MSG* msg) override;

    virtual BOOL RegisterChild(CWnd* window, int createMode);
    virtual BOOL UnRegisterChild(CWnd* window);
    virtual void UnRegisterAllChilds() { m_arrChilds.clear(); }
    virtual void DestroyChilds();
    virtual void RestoreChilds();

    const std::vector<CChildInfo>& registeredChilds() const { return m_arrChilds; }

    LRESULT OnHelpHitTest(WPARAM, LPARAM lParam);
    static BOOL EnumChildProc(HWND hwnd, LPARAM point);

    BOOL m_bTranslateAccel = TRUE;

protected:
    std::vector<CChildInfo> m_arrChilds;
    BOOL m_bChildsDestroyed = FALSE;

    DECLARE_MESSAGE_MAP()
};
