#include "ruro/Ruro/CBigList.h"

#include "ruro/Ruro/CustomControlClass.h"

#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"

BEGIN_MESSAGE_MAP(CBigList, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEWHEEL()
    ON_WM_LBUTTONDOWN()
    ON_COMMAND_RANGE(CBigList::kUpButtonId, CBigList::kDownButtonId, OnButtonScroll)
    ON_MESSAGE(CTriangleButton::kReleased, OnButtonLUP)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kInnerListStyle = 0x10010101;
constexpr double kItemHeightFactor = 1.3;

} // namespace

CBigList::CBigList(int bListOnly, int nCaptionHeight, int nButtonHeight, COLORREF crCaption, COLORREF crCaptionText)
    : m_nCaptionHeight(nCaptionHeight), m_crCaption(crCaption), m_crCaptionText(crCaptionText), m_bListOnly(bListOnly),
      m_nButtonHeight(nButtonHeight), m_crBack(::GetSysColor(COLOR_BTNFACE))
{
}

BOOL CBigList::RegisterWndClass(HINSTANCE instance)
{
    return registerCustomControlClass(u"BIGLIST", instance, customControlProc<CBigList>);
}

BOOL CBigList::UnregisterWndClass(HINSTANCE instance) { return unregisterCustomControlClass(u"BIGLIST", instance); }

BOOL CBigList::Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwStyle)
{
    m_bCreated = TRUE;
    return CWnd::Create(nullptr, "BigList", dwStyle | WS_CHILD | WS_VISIBLE, rect, pParent, nID);
}

void CBigList::PostNcDestroy()
{
    if (!m_bCreated)
        delete this;
}

CBigList::Layout CBigList::layoutFor(const CRect& client) const
{
    const int buttonHeight = m_nButtonHeight ? m_nButtonHeight : client.Width() / 6;
    Layout layout;
    layout.list = client;
    if (!m_bListOnly) {
        layout.list.top = client.top + m_nCaptionHeight + 1;
        layout.list.right = client.right - buttonHeight - 1;
    }
    layout.list.DeflateRect(2, 2);
    layout.up = CRect(layout.list.right + 1, layout.list.top, client.right, layout.list.top + buttonHeight);
    layout.down = CRect(layout.list.right + 1, client.bottom - buttonHeight, client.right, client.bottom);
    return layout;
}

int CBigList::tallItemHeight(CFont* font)
{
    CClientDC dc(this);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    if (old)
        dc.SelectObject(old);
    return static_cast<int>(metrics.tmHeight * kItemHeightFactor);
}

int CBigList::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    m_nID = GetDlgCtrlID();
    CRect client;
    GetClientRect(&client);
    Layout layout = layoutFor(client);
    m_dwListStyle = GetStyle() | kInnerListStyle;
    if (!m_list.Create(m_dwListStyle, layout.list, this, static_cast<UINT>(m_nID)))
        return -1;
    m_btnUp.Create(CTriangleButton::Up, layout.up, this, kUpButtonId, 1);
    m_btnDown.Create(CTriangleButton::Down, layout.down, this, kDownButtonId, 1);
    for (CTriangleButton* button : {&m_btnUp, &m_btnDown}) {
        button->FocusDrawState(FALSE);
        button->EnableRepeat(500, 100, 0);
    }
    m_list.SetItemHeight(0, static_cast<UINT>(tallItemHeight(nullptr)));
    return 0;
}

void CBigList::RecalcWindow()
{
    if (!m_list.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    Layout layout = layoutFor(client);
    constexpr UINT flags = SWP_NOACTIVATE | SWP_NOZORDER;
    m_list.SetWindowPos(nullptr, layout.list.left, layout.list.top, layout.list.Width(), layout.list.Height(), flags);
    m_btnUp.SetWindowPos(nullptr, layout.up.left, layout.up.top, layout.up.Width(), layout.up.Height(), flags);
    m_btnDown.SetWindowPos(nullptr, layout.down.left, layout.down.top, layout.down.Width(), layout.down.Height(),
        flags);
}

void CBigList::NoCaption()
{
    m_nCaptionHeight = 0;
    RecalcWindow();
}

void CBigList::ChangeButtonSize(int height)
{
    m_nButtonHeight = height;
    RecalcWindow();
}

void CBigList::EnableRepeatButton(UINT nFirstDelay, UINT nMinDelay, UINT nDelayStep)
{
    m_btnUp.EnableRepeat(nFirstDelay, nMinDelay, nDelayStep);
    m_btnDown.EnableRepeat(nFirstDelay, nMinDelay, nDelayStep);
}

void CBigList::SetFont(CFont* pFont, BOOL bRedraw)
{
    if (!pFont)
        return;
    m_list.SetFont(pFont, bRedraw);
    m_pFont = pFont;
    CClientDC dc(this);
    CFont* old = dc.SelectObject(pFont);
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    if (m_nCaptionHeight)
        m_nCaptionHeight = metrics.tmHeight;
    m_list.SetItemHeight(0, static_cast<UINT>(metrics.tmHeight * kItemHeightFactor));
    RecalcWindow();
}

int CBigList::Dir(UINT attributes, LPCTSTR spec)
{
    auto wide = CString(spec).toUtf16();
    int result = static_cast<int>(m_list.SendMessage(LB_DIR, attributes, reinterpret_cast<LPARAM>(wide.c_str())));
    m_list.SetCurSel(0);
    return result;
}

LRESULT CBigList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The inner list's notifications reach the parent as the big list's own.
    if (message == WM_COMMAND && LOWORD(wParam) == m_nID) {
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_COMMAND, wParam, lParam);
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CBigList::OnDestroy()
{
    CWnd::OnDestroy();
    for (CWnd* child : {static_cast<CWnd*>(&m_list), static_cast<CWnd*>(&m_btnUp), static_cast<CWnd*>(&m_btnDown)}) {
        if (child->GetSafeHwnd())
            child->DestroyWindow();
    }
}

void CBigList::OnPaint()
{
    CPaintDC dc(this);
    if (m_nCaptionHeight <= 0)
        return;
    CRect client;
    GetClientRect(&client);
    CRect band(client.left, client.top, client.right, client.top + m_nCaptionHeight);
    dc.FillSolidRect(&band, m_crCaption);
    CFont* old = m_pFont ? dc.SelectObject(m_pFont) : nullptr;
    dc.IntersectClipRect(&band);
    dc.SetTextAlign(TA_CENTER);
    dc.SetBkColor(m_crCaption);
    dc.SetTextColor(m_crCaptionText);
    dc.TextOut(band.left + band.Width() / 2, band.top, m_strCaption);
    if (old)
        dc.SelectObject(old);
}

void CBigList::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcWindow();
}

void CBigList::OnSetFocus(CWnd*)
{
    if (m_list.GetSafeHwnd())
        m_list.SetFocus();
}

BOOL CBigList::OnEraseBkgnd(CDC* dc)
{
    CRect clip;
    dc->GetClipBox(&clip);
    dc->FillSolidRect(&clip, m_crBack);
    return TRUE;
}

BOOL CBigList::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (m_bMouseWheel)
        OnButtonScroll(zDelta < 0 ? kDownButtonId : kUpButtonId);
    return m_bMouseWheel;
}

void CBigList::OnLButtonDown(UINT, CPoint)
{
    m_list.SetFocus();
}

void CBigList::OnButtonScroll(UINT id)
{
    int current = m_list.GetCurSel();
    if (current < 0) {
        m_list.SetCurSel(0);
        return;
    }
    if (id == kUpButtonId && current > 0)
        m_list.SetCurSel(current - 1);
    if (id == kDownButtonId && current < m_list.GetCount() - 1)
        m_list.SetCurSel(current + 1);
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, LBN_SELCHANGE), reinterpret_cast<LPARAM>(m_list.m_hWnd));
}

LRESULT CBigList::OnButtonLUP(WPARAM, LPARAM)
{
    m_list.SetFocus();
    return 0;
}
