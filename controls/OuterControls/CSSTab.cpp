/*
 * Lays out, draws and hit-tests a strip of tabs whose count is simply the size of m_captions.
 * TabRect() is the one source of tab geometry, used both by OnDraw() and by TabAt(), so what is
 * drawn and what is clicked agree. Clicks and property puts change the current tab through
 * select(), which raises Click; loading sets it directly. The code relies on at least one tab, at
 * least one tab per row and m_current within the captions.
 */
#include "controls/OuterControls/CSSTab.h"

#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kTabPadding = 8;
constexpr SHORT kDefaultTabs = 3;

std::string tabName(size_t index) { return "Tab " + std::to_string(index); }

} // namespace

CSSTab::CSSTab()
{
    for (SHORT i = 0; i < kDefaultTabs; ++i)
        m_captions.push_back(CString(tabName(i).c_str()).toUtf16());
}

HRESULT CSSTab::get_TabsPerRow(SHORT* pVal) { return valueOut(m_tabsPerRow, pVal); }

HRESULT CSSTab::put_TabsPerRow(SHORT newVal)
{
    // TabRect() and OnDraw() divide by this value, so zero must never be stored.
    if (newVal < 1)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_tabsPerRow = newVal;
    PropertyChanged("TabsPerRow");
    InvalidateControl();
    return S_OK;
}

HRESULT CSSTab::get_Tabs(SHORT* pVal) { return valueOut(static_cast<SHORT>(m_captions.size()), pVal); }

// New tabs are captioned "Tab n"; the current tab stays within the tabs left.
HRESULT CSSTab::put_Tabs(SHORT newVal)
{
    if (newVal < 1)
        return CTL_E_INVALIDPROPERTYVALUE;
    // The index is the size before the push: growing from 3 to 5 adds "Tab 3" and "Tab 4".
    while (static_cast<SHORT>(m_captions.size()) < newVal)
        m_captions.push_back(CString(tabName(m_captions.size()).c_str()).toUtf16());
    m_captions.resize(static_cast<size_t>(newVal));
    // The captions are already cut, so a Click handler sees the new count. Going from 5 tabs to 3
    // with tab 4 current selects tab 2 and raises Click(4), naming a tab that is gone.
    if (m_current >= newVal)
        select(newVal - 1);
    PropertyChanged("Tabs");
    InvalidateControl();
    return S_OK;
}

HRESULT CSSTab::get_Tab(SHORT* pVal) { return valueOut(m_current, pVal); }

HRESULT CSSTab::put_Tab(SHORT newVal)
{
    if (newVal < 0 || newVal >= static_cast<SHORT>(m_captions.size()))
        return CTL_E_INVALIDPROPERTYVALUE;
    select(newVal);
    return S_OK;
}

HRESULT CSSTab::get_TabHeight(float* pVal)
{
    // The height is measured from the font in pixels and converted, since the property is in
    // twips.
    return valueOut(static_cast<float>(PixelsToTwips(rowHeight(), Axis::Vertical)), pVal);
}

HRESULT CSSTab::get_TabCaption(SHORT Index, BSTR* pVal)
{
    if (Index < 0 || Index >= static_cast<SHORT>(m_captions.size()))
        return CTL_E_INVALIDPROPERTYVALUE;
    return textOut(m_captions[static_cast<size_t>(Index)], pVal);
}

HRESULT CSSTab::put_TabCaption(SHORT Index, BSTR newVal)
{
    if (Index < 0 || Index >= static_cast<SHORT>(m_captions.size()))
        return CTL_E_INVALIDPROPERTYVALUE;
    // The length comes from the BSTR, so embedded nulls are kept; a null BSTR has length 0 and
    // clears the caption.
    m_captions[static_cast<size_t>(Index)].assign(newVal ? newVal : u"", SysStringLen(newVal));
    PropertyChanged("TabCaption");
    InvalidateControl();
    return S_OK;
}

HRESULT CSSTab::get_Font(IFontDisp** pVal) { return objectOut(m_font, pVal); }

HRESULT CSSTab::putref_Font(IFontDisp* newVal)
{
    if (!newVal)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_font = newVal;
    PropertyChanged("Font");
    InvalidateControl();
    return S_OK;
}

void CSSTab::DoPropExchange(CPropExchange* px)
{
    SHORT tabs = static_cast<SHORT>(m_captions.size());
    PX_Short(px, "Tabs", tabs, kDefaultTabs);
    PX_Short(px, "TabsPerRow", m_tabsPerRow, 3);
    PX_Short(px, "Tab", m_current, 0);
    // The count must be settled before the captions are read, as the loop below runs over them.
    // Stored values are forced into range here because loading bypasses the checks in the setters:
    // Tabs of 0 becomes 1, and a Tab of 7 among 3 tabs becomes 2.
    if (px->IsLoading()) {
        m_captions.resize(static_cast<size_t>(std::max<SHORT>(tabs, 1)));
        m_tabsPerRow = std::max<SHORT>(m_tabsPerRow, 1);
        m_current = std::clamp<SHORT>(m_current, 0, static_cast<SHORT>(m_captions.size() - 1));
    }
    for (size_t i = 0; i < m_captions.size(); ++i) {
        // Each caption is stored under its own key, such as "TabCaption(0)"; one that is absent on
        // loading falls back to its "Tab n" name.
        CString key(("TabCaption(" + std::to_string(i) + ")").c_str());
        CString caption{std::u16string_view(m_captions[i])};
        std::string fallback = tabName(i);
        PX_String(px, key, caption, fallback.c_str());
        if (px->IsLoading())
            m_captions[i] = caption.toUtf16();
    }
    PX_Font(px, "Font", m_font, AmbientFontObject().get());
}

// Measures on a screen DC, so it also works before the control has a window. The old font is
// selected back before the created one is deleted, because GDI objects must not be deleted while
// selected; the stock font is not ours to delete.
int CSSTab::rowHeight()
{
    HDC dc = ::GetDC(nullptr);
    HFONT font = m_font ? CreateFontFromDisp(m_font.get()) : nullptr;
    HGDIOBJ old = ::SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    if (font)
        ::DeleteObject(font);
    ::ReleaseDC(nullptr, dc);
    return metrics.tmHeight + kTabPadding;
}

RECT CSSTab::TabRect(int index)
{
    CRect client;
    if (m_window.m_hWnd)
        m_window.GetClientRect(&client);
    int perRow = m_tabsPerRow;
    // With 3 tabs per row in a control 300 pixels wide, tab 4 falls in row 1, column 1, and spans
    // x from 100 to 200. Integer division leaves any remainder unused at the right.
    int row = index / perRow;
    int column = index % perRow;
    int width = client.Width() / perRow;
    int height = rowHeight();
    return RECT{column * width, row * height, (column + 1) * width, (row + 1) * height};
}

int CSSTab::TabAt(POINT point)
{
    for (int index = 0; index < static_cast<int>(m_captions.size()); ++index) {
        RECT rect = TabRect(index);
        if (::PtInRect(&rect, point))
            return index;
    }
    return -1;
}

void CSSTab::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    // Rounds up so that a partly filled row counts: 7 tabs at 3 per row give (7 + 2) / 3 = 3 rows,
    // and 6 tabs give 2.
    int rows = (static_cast<int>(m_captions.size()) + m_tabsPerRow - 1) / m_tabsPerRow;
    RECT body{bounds.left, rows * rowHeight(), bounds.right, bounds.bottom};
    ::FillRect(hdc, &bounds, ::GetSysColorBrush(COLOR_BTNFACE));
    ::DrawEdge(hdc, &body, EDGE_RAISED, BF_RECT);
    HFONT font = m_font ? CreateFontFromDisp(m_font.get()) : nullptr;
    HGDIOBJ old = ::SelectObject(hdc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
    for (int index = 0; index < static_cast<int>(m_captions.size()); ++index) {
        RECT tab = TabRect(index);
        bool current = index == m_current;
        // The other tabs are a pixel shorter at top and bottom and have a closed lower edge; the
        // current one keeps its full height and stays open below.
        if (!current)
            ::InflateRect(&tab, 0, -1);
        ::DrawEdge(hdc, &tab, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | (current ? 0 : BF_BOTTOM));
        const std::u16string& text = m_captions[static_cast<size_t>(index)];
        ::DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::SelectObject(hdc, old);
    if (font)
        ::DeleteObject(font);
}

void CSSTab::select(int index)
{
    SHORT previous = m_current;
    if (index == previous)
        return;
    // Stored before the event, so a handler reading Tab gets the new index while the argument
    // carries the old one.
    m_current = static_cast<SHORT>(index);
    InvalidateControl();
    Fire_Click(previous);
}

bool CSSTab::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (message != WM_LBUTTONDOWN)
        return false;
    result = 0;
    int index = TabAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    // A click on the body or on an empty place in a row gives -1 and changes nothing, though the
    // message still counts as handled.
    if (index >= 0)
        select(index);
    return true;
}
