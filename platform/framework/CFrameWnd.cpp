#include "platform/framework/CFrameWnd.h"

#include "platform/framework/CControlBar.h"
#include "platform/framework/CCreateContext.h"
#include "platform/framework/CDocument.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/CView.h"
#include "platform/framework/CWinApp.h"
#include "platform/controls/ControlsApi.h"
#include "platform/resources/ResourceApi.h"

#include <memory>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

CView* firstView(const CWnd* parent)
{
    for (HWND child = ::GetTopWindow(parent->m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CWnd* wnd = CWnd::FromHandlePermanent(child);
        if (auto* view = dynamicDowncast<CView>(wnd))
            return view;
        if (CView* inner = firstView(CWnd::FromHandle(child)))
            return inner;
    }
    return nullptr;
}

} // namespace

BOOL CFrameWnd::Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCTSTR,
    DWORD exStyle, CCreateContext* context)
{
    m_strTitle = title ? title : "";
    CRect area(rect);
    int width = area.left == CW_USEDEFAULT ? CW_USEDEFAULT : area.Width();
    int height = area.left == CW_USEDEFAULT ? CW_USEDEFAULT : area.Height();
    return CreateEx(exStyle, className, m_strTitle, style, area.left, area.top, width, height,
        parent ? parent->m_hWnd : nullptr, nullptr, context);
}

BOOL CFrameWnd::LoadFrame(UINT idResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDHelp = idResource;
    if (!m_hAccelTable)
        LoadAccelTable(idResource);
    CString strings;
    strings.LoadString(idResource);
    int end = strings.Find('\n');
    CString title = end < 0 ? strings : strings.Left(end);
    return Create(nullptr, title, style, rectDefault, parent, nullptr, 0, context);
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (!context || !context->m_pNewViewClass)
        return TRUE;
    return CreateView(context) != nullptr;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    std::unique_ptr<CObject> object(context->m_pNewViewClass->CreateObject());
    auto* view = dynamicDowncast<CWnd>(object.get());
    if (!view)
        return nullptr;
    object.release();
    // A view that fails to be created has deleted itself.
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;
    return view;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (!m_hWnd)
        return;
    CRect client;
    GetClientRect(&client);
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        auto* bar = dynamicDowncast<CControlBar>(FromHandlePermanent(child));
        if (!bar || !bar->IsWindowVisible())
            continue;
        CSize size = bar->CalcFixedLayout(TRUE, bar->IsHorizontal());
        DWORD side = bar->m_dwStyle & CBRS_ALIGN_ANY;
        if (side & CBRS_ALIGN_TOP) {
            bar->MoveWindow(client.left, client.top, client.Width(), size.cy);
            client.top += size.cy;
        } else if (side & CBRS_ALIGN_BOTTOM) {
            bar->MoveWindow(client.left, client.bottom - size.cy, client.Width(), size.cy);
            client.bottom -= size.cy;
        } else if (side & CBRS_ALIGN_LEFT) {
            bar->MoveWindow(client.left, client.top, size.cx, client.Height());
            client.left += size.cx;
        } else if (side & CBRS_ALIGN_RIGHT) {
            bar->MoveWindow(client.right - size.cx, client.top, size.cx, client.Height());
            client.right -= size.cx;
        }
    }
    if (HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST))
        ::MoveWindow(pane, client.left, client.top, std::max(0, client.Width()), std::max(0, client.Height()), TRUE);
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* previous = m_pViewActive;
    if (view == previous)
        return;
    m_pViewActive = view;
    if (!notify)
        return;
    if (previous)
        previous->OnActivateView(FALSE, view, previous);
    if (view) {
        view->OnActivateView(TRUE, view, previous);
        view->SetFocus();
    }
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL makeVisible)
{
    if (!m_pViewActive) {
        if (CView* view = firstView(this))
            SetActiveView(view, FALSE);
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    RecalcLayout();
    OnUpdateFrameTitle(TRUE);
    if (makeVisible)
        ActivateFrame();
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
    UpdateWindow();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    // A frame without FWS_ADDTOTITLE keeps the title it sets itself.
    if (!(GetStyle() & FWS_ADDTOTITLE))
        return;
    CString title = m_strTitle;
    CDocument* document = GetActiveDocument();
    if (addToTitle && document && !document->GetTitle().IsEmpty())
        title = document->GetTitle() + " - " + m_strTitle;
    if (GetWindowText() != title)
        SetWindowText(title);
}

void CFrameWnd::SetMessageText(LPCTSTR text)
{
    if (auto* bar = dynamicDowncast<CStatusBar>(GetMessageBar()))
        bar->SetPaneText(0, text);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTW& cs)
{
    if (!cs.lpszClass)
        cs.lpszClass = kAfxFrameOrViewClassW;
    cs.style |= static_cast<LONG>(WS_CLIPCHILDREN);
    return TRUE;
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, handlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, handlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, handlerInfo);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    if (!OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)))
        return -1;
    return 0;
}

void CFrameWnd::OnSize(UINT type, int, int)
{
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    if (document && document->m_bAutoDelete) {
        document->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd* oldWnd)
{
    if (m_pViewActive)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(oldWnd);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    OnUpdateFrameTitle(TRUE);
    return 0;
}

BOOL CFrameWnd::IsInHelpMode() const
{
    CWinApp* app = AfxGetApp();
    return app && app->m_bHelpMode;
}

void CFrameWnd::OnContextHelp()
{
    CWinApp* app = AfxGetApp();
    if (!app || app->m_bHelpMode)
        return;
    app->m_bHelpMode = TRUE;
    SetCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_HELP));
}

void CFrameWnd::ExitHelpMode()
{
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_bHelpMode)
        return;
    app->m_bHelpMode = FALSE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
}

// The first non-zero context from the window under the point up to this frame; the frame's own
// (its help id, or its resource's) when none answers and help mode is still on.
void CFrameWnd::helpHitTest(POINT screenPoint)
{
    ::ReleaseCapture();
    HWND hwnd = ::WindowFromPoint(screenPoint);
    LRESULT context = 0;
    for (; hwnd && !context && IsInHelpMode(); hwnd = ::GetParent(hwnd)) {
        POINT client = screenPoint;
        ::ScreenToClient(hwnd, &client);
        context = ::SendMessageW(hwnd, WM_HELPHITTEST, 0, MAKELPARAM(client.x, client.y));
        if (hwnd == m_hWnd)
            break;
    }
    if (!IsInHelpMode())
        return;
    if (!context)
        context = GetWindowContextHelpId() ? GetWindowContextHelpId() : HID_BASE_RESOURCE + m_nIDHelp;
    ExitHelpMode();
    AfxGetApp()->WinHelp(static_cast<DWORD_PTR>(context), HELP_CONTEXT);
}

CFrameWnd::~CFrameWnd()
{
    if (m_hLoadedAccelTable)
        ::DestroyAcceleratorTable(m_hLoadedAccelTable);
}

BOOL CFrameWnd::LoadAccelTable(LPCTSTR resourceName)
{
    if (!resourceName)
        return FALSE;
    return loadAccelTable(CString(resourceName).toUtf16().c_str());
}

BOOL CFrameWnd::LoadAccelTable(UINT resourceId)
{
    return loadAccelTable(MAKEINTRESOURCEW(static_cast<WORD>(resourceId)));
}

BOOL CFrameWnd::loadAccelTable(LPCWSTR name)
{
    HACCEL table = ::LoadAcceleratorsW(AfxFindResourceHandle(name, RT_ACCELERATOR), name);
    if (!table)
        return FALSE;
    if (m_hLoadedAccelTable)
        ::DestroyAcceleratorTable(m_hLoadedAccelTable);
    m_hLoadedAccelTable = table;
    m_hAccelTable = table;
    return TRUE;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (!IsInHelpMode()) {
        if (CWnd::PreTranslateMessage(msg))
            return TRUE;
        bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
        HACCEL table = key ? GetDefaultAccelerator() : nullptr;
        return table && ::TranslateAcceleratorW(m_hWnd, table, msg);
    }
    switch (msg->message) {
    case WM_LBUTTONDOWN: {
        POINT point{GET_X_LPARAM(msg->lParam), GET_Y_LPARAM(msg->lParam)};
        ::ClientToScreen(msg->hwnd, &point);
        helpHitTest(point);
        return TRUE;
    }
    case WM_RBUTTONDOWN:
        ExitHelpMode();
        return TRUE;
    case WM_KEYDOWN:
        if (msg->wParam == VK_ESCAPE) {
            ExitHelpMode();
            return TRUE;
        }
        return FALSE;
    default:
        return CWnd::PreTranslateMessage(msg);
    }
}
