#pragma once
// A frame: the top-level window around the views of a document, with its control bars.
// Commands go to the active view (and its document), then the frame, then the application.
// Frames are made from a run-time class and delete themselves when their window goes.

#include "platform/framework/CWnd.h"

class CDocument;
class CView;

// Frame styles, with MFC's values (kept in the class-specific low word of the window style).
inline constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
inline constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
inline constexpr DWORD FWS_SNAPTOBARS = 0x00002000;

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    static const CRect rectDefault;

    BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
        CWnd* parent = nullptr, LPCTSTR menuName = nullptr, DWORD exStyle = 0, CCreateContext* context = nullptr);
    // The title is the first part of the string resource idResource.
    virtual BOOL LoadFrame(UINT idResource, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
        CCreateContext* context = nullptr);
    // Makes the view of the context, if any, as the pane AFX_IDW_PANE_FIRST.
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    // Bars along their sides in z-order, then the pane AFX_IDW_PANE_FIRST over what is left.
    virtual void RecalcLayout(BOOL notify = TRUE);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // Sends WM_INITIALUPDATE to the views, lays out and shows the frame.
    void InitialUpdateFrame(CDocument* document, BOOL makeVisible);
    virtual void ActivateFrame(int cmdShow = -1);
    // "document - application" with FWS_ADDTOTITLE.
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    // The first pane of the status bar (AFX_IDW_STATUS_BAR).
    void SetMessageText(LPCTSTR text);
    CWnd* GetMessageBar() const { return GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE); }

    // Context help: the pointer becomes a question mark and the next click asks the window under
    // it for its help context (WM_HELPHITTEST, then its parents), which WinHelp shows. A window's
    // own handler may show its help itself and leave help mode; Esc or a right click leaves it too.
    void OnContextHelp();
    void ExitHelpMode();
    BOOL IsInHelpMode() const;

    // Keys of the frame's windows are translated into commands with the default accelerator table
    // before they are dispatched. LoadFrame loads the table of its resource id when there is one;
    // a table loaded here is the frame's and goes with it.
    BOOL LoadAccelTable(LPCTSTR resourceName);
    BOOL LoadAccelTable(UINT resourceId);
    virtual HACCEL GetDefaultAccelerator() { return m_hAccelTable; }

    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override { delete this; }
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo) override;

    ~CFrameWnd() override;

    CString m_strTitle;
    UINT m_nIDHelp = 0;
    HACCEL m_hAccelTable = nullptr;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnSetFocus(CWnd* oldWnd);
    LRESULT OnIdleUpdateCmdUI(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void helpHitTest(POINT screenPoint);
    BOOL loadAccelTable(LPCWSTR name);

    CView* m_pViewActive = nullptr;
    HACCEL m_hLoadedAccelTable = nullptr;
};
