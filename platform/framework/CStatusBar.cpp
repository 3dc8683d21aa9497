#include "platform/framework/CStatusBar.h"

#include "platform/framework/CCmdUI.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CPaintDC.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Pixels: the bar's outer margin, the gap between panes, the text's inset in its pane and the
// room a pane keeps beyond its text (its borders).
constexpr int kMargin = 2;
constexpr int kGap = 2;
constexpr int kInset = 3;
constexpr int kPaneExtra = 2 * kInset + 2;

// A pane's update handler sets its text and enabled state through this.
class CStatusCmdUI : public CCmdUI {
public:
    explicit CStatusCmdUI(CStatusBar& bar) : m_bar(bar) { }

    void Enable(BOOL on) override
    {
        m_bEnableChanged = true;
        UINT style = m_bar.GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_DISABLED;
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), on ? style : style | SBPS_DISABLED);
    }
    void SetCheck(int check) override
    {
        UINT style = m_bar.GetPaneStyle(static_cast<int>(m_nIndex)) & ~SBPS_POPOUT;
        m_bar.SetPaneStyle(static_cast<int>(m_nIndex), check ? style | SBPS_POPOUT : style);
    }
    void SetText(LPCTSTR text) override { m_bar.SetPaneText(static_cast<int>(m_nIndex), text); }

private:
    CStatusBar& m_bar;
};

} // namespace

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    m_dwStyle = style & CBRS_ALL;
    DWORD windowStyle = (style & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS;
    return CWnd::CreateEx(0, AfxRegisterWndClass(0, nullptr,
                                 reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1))),
        nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    m_panes.clear();
    for (int i = 0; ids && i < count; ++i) {
        Pane pane;
        pane.id = ids[i];
        if (pane.id != ID_SEPARATOR)
            pane.text.LoadString(pane.id);
        pane.width = textWidth(pane.text);
        m_panes.push_back(pane);
    }
    if (!m_panes.empty() && m_panes.front().id == ID_SEPARATOR)
        m_panes.front().style = SBPS_NOBORDERS | SBPS_STRETCH;
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (int i = 0; i < GetCount(); ++i) {
        if (m_panes[static_cast<std::size_t>(i)].id == id)
            return i;
    }
    return -1;
}

UINT CStatusBar::GetItemID(int index) const
{
    return validIndex(index) ? m_panes[static_cast<std::size_t>(index)].id : 0;
}

void CStatusBar::GetItemRect(int index, LPRECT rect) const
{
    *rect = validIndex(index) ? paneRects()[static_cast<std::size_t>(index)] : CRect();
}

BOOL CStatusBar::SetPaneText(int index, LPCTSTR text, BOOL update)
{
    if (!validIndex(index))
        return FALSE;
    auto& pane = m_panes[static_cast<std::size_t>(index)];
    if (pane.text == text)
        return TRUE;
    pane.text = text;
    if (update && m_hWnd) {
        CRect rect;
        GetItemRect(index, &rect);
        InvalidateRect(&rect);
    }
    return TRUE;
}

CString CStatusBar::GetPaneText(int index) const
{
    return validIndex(index) ? m_panes[static_cast<std::size_t>(index)].text : CString();
}

void CStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    if (!validIndex(index))
        return;
    auto& pane = m_panes[static_cast<std::size_t>(index)];
    pane.id = id;
    pane.style = style;
    pane.width = width;
    if (m_hWnd)
        Invalidate();
}

void CStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    Pane pane = validIndex(index) ? m_panes[static_cast<std::size_t>(index)] : Pane();
    id = pane.id;
    style = pane.style;
    width = pane.width;
}

void CStatusBar::SetPaneStyle(int index, UINT style)
{
    if (!validIndex(index) || m_panes[static_cast<std::size_t>(index)].style == style)
        return;
    m_panes[static_cast<std::size_t>(index)].style = style;
    if (m_hWnd)
        Invalidate();
}

UINT CStatusBar::GetPaneStyle(int index) const
{
    return validIndex(index) ? m_panes[static_cast<std::size_t>(index)].style : 0;
}

CSize CStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    CClientDC dc(this);
    HGDIOBJ old = dc.SelectObject(font());
    TEXTMETRICW metrics;
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    return {32767, metrics.tmHeight + 2 * (kMargin + kInset)};
}

void CStatusBar::OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler)
{
    CStatusCmdUI state(*this);
    state.m_nIndexMax = static_cast<UINT>(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        state.m_nID = m_panes[static_cast<std::size_t>(i)].id;
        if (state.m_nID == ID_SEPARATOR)
            continue;
        state.m_nIndex = static_cast<UINT>(i);
        state.DoUpdate(target, disableIfNoHandler);
    }
}

void CStatusBar::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    HGDIOBJ old = dc.SelectObject(font());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    auto rects = paneRects();
    for (std::size_t i = 0; i < m_panes.size(); ++i) {
        const Pane& pane = m_panes[i];
        CRect rect = rects[i];
        if (!(pane.style & SBPS_NOBORDERS)) {
            bool out = (pane.style & SBPS_POPOUT) != 0;
            dc.Draw3dRect(&rect, ::GetSysColor(out ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW),
                ::GetSysColor(out ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
        }
        if (pane.style & SBPS_DISABLED)
            continue;
        rect.DeflateRect(kInset, 1);
        dc.DrawText(pane.text, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    dc.SelectObject(old);
}

void CStatusBar::OnSize(UINT, int, int) { Invalidate(); }

std::vector<CRect> CStatusBar::paneRects() const
{
    CRect client;
    GetClientRect(&client);
    client.DeflateRect(kMargin, kMargin);
    int fixed = 0;
    int stretching = 0;
    for (const Pane& pane : m_panes) {
        if (pane.style & SBPS_STRETCH)
            ++stretching;
        else
            fixed += pane.width + kPaneExtra;
    }
    int gaps = m_panes.empty() ? 0 : kGap * static_cast<int>(m_panes.size() - 1);
    int spare = std::max(0, client.Width() - fixed - gaps);
    std::vector<CRect> rects;
    int x = client.left;
    for (const Pane& pane : m_panes) {
        int width = (pane.style & SBPS_STRETCH) ? spare / stretching : pane.width + kPaneExtra;
        rects.emplace_back(x, client.top, x + width, client.bottom);
        x += width + kGap;
    }
    return rects;
}

HFONT CStatusBar::font() const { return static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)); }

int CStatusBar::textWidth(const CString& text) const
{
    HDC hdc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(hdc, font());
    SIZE size;
    ::GetTextExtentPoint32A(hdc, text.GetString(), text.GetLength(), &size);
    ::SelectObject(hdc, old);
    ::ReleaseDC(m_hWnd, hdc);
    return size.cx;
}
