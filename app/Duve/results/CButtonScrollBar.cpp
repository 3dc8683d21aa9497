#include "app/Duve/results/CButtonScrollBar.h"

#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"
#include "platform/win/CursorApi.h"

BEGIN_MESSAGE_MAP(CScrollWnd, CWnd)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CButtonScrollBar, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {

bool IsItemCommand(WPARAM wParam)
{
    const UINT id = LOWORD(wParam);
    return id >= CButtonScrollBar::kFirstItemId && id <= CButtonScrollBar::kLastItemId;
}

} // namespace

BOOL CScrollWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!IsItemCommand(wParam))
        return CWnd::OnCommand(wParam, lParam);
    if (CWnd* strip = GetParent())
        strip->SendMessage(WM_COMMAND, wParam, reinterpret_cast<LPARAM>(m_hWnd));
    return TRUE;
}

BOOL CScrollWnd::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

CButtonScrollBar::CButtonScrollBar()
{
    m_arrowFont.CreatePointFont(160, "Marlett");
}

CButtonScrollBar::~CButtonScrollBar()
{
    for (auto& item : m_items)
        delete item.m_pButton;
}

BOOL CButtonScrollBar::Create(const RECT& rect, CWnd* parent, UINT id)
{
    LPCTSTR className = AfxRegisterWndClass(CS_BYTEALIGNCLIENT | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(0, className, "ButtonScrollBar", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(rect),
        parent, id);
}

int CButtonScrollBar::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    const int cx = create->cx;
    const int cy = create->cy;
    m_passFocus.Create("Down", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_NOTIFY, CRect(0, 0, 0, 0), this, kPassFocusId);
    m_up.Create("t", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, cx, m_nArrowHeight), this, kUpId);
    m_down.Create("u", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, cy - m_nArrowHeight, cx, cy), this, kDownId);
    m_up.SetFont(&m_arrowFont, FALSE);
    m_down.SetFont(&m_arrowFont, FALSE);
    LPCTSTR className = AfxRegisterWndClass(CS_BYTEALIGNCLIENT | CS_HREDRAW | CS_VREDRAW, ::LoadCursorW(nullptr, IDC_ARROW));
    m_scroll.CreateEx(WS_EX_CONTROLPARENT, className, "ScrollWnd", WS_CHILD | WS_VISIBLE,
        CRect(0, m_nArrowHeight, cx, cy - m_nArrowHeight), this, kScrollWindowId);
    // Tab order: focus-passing button, up arrow, item buttons, down arrow.
    ::SetWindowPos(m_scroll.GetSafeHwnd(), m_up.GetSafeHwnd(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

void CButtonScrollBar::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (!m_scroll.GetSafeHwnd())
        return;
    m_up.MoveWindow(0, 0, cx, m_nArrowHeight, TRUE);
    m_down.MoveWindow(0, cy - m_nArrowHeight, cx, m_nArrowHeight, TRUE);
    m_scroll.MoveWindow(0, m_nArrowHeight, cx, cy - 2 * m_nArrowHeight, TRUE);
    const int emptyBelow = cy - 2 * m_nArrowHeight - static_cast<int>(m_items.size()) * m_nItemHeight + m_nScrollPos;
    if (m_nScrollPos > 0 && emptyBelow > m_nItemHeight)
        ScrollUp();
    else
        UpdateArrows();
}

void CButtonScrollBar::OnSetFocus(CWnd*)
{
    Default();
    m_up.SetFocus();
}

BOOL CButtonScrollBar::AddButton(LPCTSTR text, CWnd* wnd)
{
    const int n = static_cast<int>(m_items.size());
    CRect client;
    m_scroll.GetClientRect(&client);
    auto* button = new CButton;
    button->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHLIKE | BS_MULTILINE | BS_CHECKBOX,
        CRect(0, n * m_nItemHeight, client.Width(), (n + 1) * m_nItemHeight), &m_scroll, kFirstItemId + n);
    if (CWnd* parent = GetParent())
        button->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(parent->GetFontHandle()), FALSE);
    m_items.push_back({button, wnd});
    UpdateArrows();
    return TRUE;
}

BOOL CButtonScrollBar::RemoveButton(int n)
{
    if (n < 0 || n >= static_cast<int>(m_items.size()))
        return TRUE;
    m_items[n].m_pButton->DestroyWindow();
    delete m_items[n].m_pButton;
    m_items.erase(m_items.begin() + n);
    for (size_t i = 0; i < m_items.size(); ++i)
        m_items[i].m_pButton->SetDlgCtrlID(static_cast<int>(kFirstItemId + i));
    UpdateArrows();
    return TRUE;
}

BOOL CButtonScrollBar::RemoveAll()
{
    while (!m_items.empty())
        RemoveButton(0);
    UpdateArrows();
    return TRUE;
}

bool CButtonScrollBar::CanScrollDown() const
{
    CRect client;
    m_scroll.GetClientRect(&client);
    return m_nScrollPos / m_nItemHeight < static_cast<int>(m_items.size()) - client.Height() / m_nItemHeight;
}

void CButtonScrollBar::ScrollUp()
{
    if (m_nScrollPos <= 0)
        return;
    m_scroll.ScrollWindow(0, m_nItemHeight);
    m_nScrollPos -= m_nItemHeight;
    UpdateArrows();
}

void CButtonScrollBar::ScrollDown()
{
    if (!CanScrollDown())
        return;
    m_scroll.ScrollWindow(0, -m_nItemHeight);
    m_nScrollPos += m_nItemHeight;
    UpdateArrows();
}

void CButtonScrollBar::UpdateArrows()
{
    if (!m_up.GetSafeHwnd())
        return;
    m_up.EnableWindow(m_nScrollPos != 0);
    m_down.EnableWindow(CanScrollDown());
}

BOOL CButtonScrollBar::OnMouseWheel(UINT, short delta, CPoint)
{
    if (delta < 0)
        ScrollDown();
    else
        ScrollUp();
    return TRUE;
}

BOOL CButtonScrollBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == kUpId && HIWORD(wParam) == BN_CLICKED) {
        ScrollUp();
        return TRUE;
    }
    if (id == kDownId && HIWORD(wParam) == BN_CLICKED) {
        ScrollDown();
        return TRUE;
    }
    if (id == kPassFocusId && HIWORD(wParam) == BN_SETFOCUS) {
        if (CWnd* parent = GetParent()) {
            if (HWND next = ::GetNextDlgTabItem(parent->GetSafeHwnd(), m_hWnd, FALSE))
                ::SetFocus(next);
        }
        return TRUE;
    }
    if (IsItemCommand(wParam)) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), reinterpret_cast<LPARAM>(m_hWnd));
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

BOOL CButtonScrollBar::PreTranslateMessage(MSG* msg)
{
    if (::IsDialogMessageW(m_hWnd, msg))
        return TRUE;
    return CWnd::PreTranslateMessage(msg);
}
