/*
 * Shows the list's entries as a row of push buttons that scrolls between two arrow buttons.
 * OnCreateControlWindow builds the arrows, the viewport, the strip inside it and a first entry
 * button; RefreshButtons then matches the buttons to the entries, so it must be called after the
 * list changes. m_stripLeft and m_stripWidth hold the scroll state: moveStrip sets the first,
 * RefreshButtons the second, and updateScrollButtons derives from both which arrows are enabled.
 * Size changes go through arrangeControls, which does nothing until the viewport and an entry
 * button exist.
 */
#include "controls/ReraButtonList/CButtonList.h"

#include "controls/Rera3DCtrl/Rera3DCtrlDispids.h"
#include "controls/common/ChildControls.h"
#include "controls/ReraButtonList/colButtons.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/ControlInput.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

namespace rerabuttonlist {

using namespace rera3d;

namespace {

// Design values in twips: the arrow buttons' width, button 0's margin, width and top, and the
// strip's first size.
constexpr double kScrollWidth = 675;
constexpr double kMargin = 45;
constexpr double kButtonWidth = 1980;
// 45 + 1980 = 2025 twips, or 135 pixels at 96 dpi (15 twips a pixel). The strip's width, the
// buttons' places and the scroll step are all built on it, so they stay in line.
constexpr double kPitch = kMargin + kButtonWidth;
constexpr double kDesignHeight = 1380;
constexpr double kButtonHeight = 1260;
constexpr UINT kScrollLeftId = 1;
constexpr UINT kScrollRightId = 2;
constexpr UINT kViewportId = 3;
constexpr UINT kStripId = 4;
constexpr UINT kFirstButtonId = 100;

int px(double twips) { return TwipsToPixels(twips, Axis::Horizontal); }
int py(double twips) { return TwipsToPixels(twips, Axis::Vertical); }

// The size is a currency value in ten-thousandths of a point: 82500 gives 8.25 points.
ComPtr<IFontDisp> makeFont(const char16_t* face, LONGLONG size, SHORT charset = 0)
{
    FONTDESC description;
    description.lpstrName = face;
    description.cySize.int64 = size;
    description.sCharset = charset;
    ComPtr<IFontDisp> font;
    OleCreateFontIndirect(&description, IID_IFontDisp, font.putVoid());
    return font;
}

// The library's help file, shared by every list of the process.
std::u16string& libraryHelpFile()
{
    static std::u16string file;
    return file;
}

double clientHeightTwips(HWND window)
{
    RECT client{};
    ::GetClientRect(window, &client);
    return PixelsToTwips(client.bottom, Axis::Vertical);
}

} // namespace

CButtonList::CButtonList()
{
    // If the collection cannot be made, m_list stays null, and RefreshButtons and get_NbButtons
    // count no entries.
    if (auto list = ComObject<colButtons>::make())
        m_list = static_cast<_colButtons*>(list.get());
}

HRESULT CButtonList::RefreshButtons()
{
    // There is no entry button before the control window has been created, and so no strip to
    // fill.
    if (m_buttons.empty())
        return E_UNEXPECTED;
    LONG count = 0;
    if (m_list)
        m_list->get_Count(&count);
    const auto n = static_cast<size_t>(std::max<LONG>(count, 0));
    for (auto& part : m_buttons)
        ::ShowWindow(windowOf(part.site), SW_HIDE);
    // The last button is never removed, even for an empty list: it stays hidden, and
    // addEntryButton copies size and top from it later. Going from five entries to two destroys
    // buttons 4, 3 and 2. The window is destroyed before pop_back, which drops the site needed to
    // find it.
    while (m_buttons.size() > std::max<size_t>(n, 1)) {
        ::DestroyWindow(windowOf(m_buttons.back().site));
        m_buttons.pop_back();
    }
    m_stripWidth = kPitch * static_cast<double>(std::max<size_t>(n, 1));
    for (size_t i = 0; i < n; ++i) {
        if (i >= m_buttons.size() && !addEntryButton())
            return E_FAIL;
        ComPtr<_CButton> entry;
        // The collection counts from 1 and the buttons from 0. With n above 0, m_list cannot be
        // null here.
        if (HRESULT hr = m_list->get_Item(*Variant(static_cast<LONG>(i + 1)).get(), entry.put()); FAILED(hr))
            return hr;
        Bstr caption;
        entry->get_Caption(caption.put());
        LONG helpId = 0;
        entry->get_WhatsThisHelpID(&helpId);
        ComPtr<IPictureDisp> picture;
        entry->get_Picture(picture.put());
        Part& part = m_buttons[i];
        part.button->put_Caption(caption.get());
        part.button->putref_Picture(picture.get());
        CWnd::FromHandle(windowOf(part.site))->SetWindowContextHelpId(static_cast<DWORD>(helpId));
        ::ShowWindow(windowOf(part.site), SW_SHOW);
    }
    // The arrows depend on the strip's place and width, so they are updated after the strip is
    // back at 0. The font comes last, to reach the buttons just added.
    sizeStrip(clientHeightTwips(m_viewport.m_hWnd));
    moveStrip(0);
    updateScrollButtons();
    applyFont();
    return S_OK;
}

// The buttons follow the list's enabled state and font.
HRESULT CButtonList::StockPropertyChanged(StockProperty property)
{
    PropertyChanged(StockPropertyName(property));
    // arrangeControls passes the enabled state on to the entry buttons.
    if (property == StockProperty::Enabled)
        arrangeControls();
    else if (property == StockProperty::Font)
        applyFont();
    else if (property == StockProperty::BackColor)
        applyBackColor();
    return S_OK;
}

HRESULT CButtonList::get_NbButtons(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = 0;
    // Without a collection the count stays at the 0 written above and the call succeeds.
    return m_list ? m_list->get_Count(pVal) : S_OK;
}

HRESULT CButtonList::get_HelpFile(BSTR* pVal) { return textOut(m_helpFile, pVal); }

HRESULT CButtonList::put_HelpFile(BSTR newVal)
{
    m_helpFile.assign(newVal ? newVal : u"", SysStringLen(newVal));
    // One text serves the whole process, so the list that last set or loaded its help file wins.
    libraryHelpFile() = m_helpFile;
    PropertyChanged("HelpFile");
    return S_OK;
}

HRESULT CButtonList::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    // A new list starts with the container's font; DoPropExchange uses the same font as the
    // default when loading.
    m_surface.m_font = AmbientFontObject();
    return hr;
}

void CButtonList::DoPropExchange(CPropExchange* px)
{
    // The exchange works on a copy: it carries the current text out when saving and is stored back
    // only when loading.
    CString helpFile(m_helpFile);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_String(px, "HelpFile", helpFile, "");
    PX_Long(px, "HelpID", m_helpId, 0);
    if (!px->IsLoading())
        return;
    m_helpFile = helpFile.toUtf16();
    libraryHelpFile() = m_helpFile;
    // Loading writes the fields directly and bypasses the property setters, so their effects are
    // applied here. Both calls cope with windows that do not exist yet.
    applyHelpId();
    arrangeControls();
}

// Hosts one push button and routes its Click to onClick. The part keeps the site, the button, the
// sink and the connection together, so dropping the part releases them all. The handlers passed in
// hold the list's this pointer, which is why WM_DESTROY disconnects them.
bool CButtonList::makeButton(Part& part, HWND parent, const RECT& pixels, UINT id, std::function<void()> onClick)
{
    auto site = CreateChildControl(CLSID_PushButton, parent, pixels, id, false);
    if (!site)
        return false;
    part.site = site.get();
    part.button = comQuery<_PushButton>(site->GetControlUnknown());
    auto sink = DispatchSink<__PushButton>::create();
    sink->on(rera3d::dispid::__PushButton::Click, [onClick = std::move(onClick)](const EventArgs&) { onClick(); });
    part.sink = static_cast<__PushButton*>(sink.get());
    part.connection = EventConnection(part.button.get(), IID___PushButton, part.sink.get());
    return part.button != nullptr;
}

// A new entry button takes the width, height and top of the one before it and the next place
// along the row.
bool CButtonList::addEntryButton()
{
    const size_t index = m_buttons.size();
    RECT place{px(kMargin), py(kMargin), px(kMargin + kButtonWidth), py(kMargin + kButtonHeight)};
    if (index > 0) {
        RECT previous{};
        HWND before = windowOf(m_buttons[index - 1].site);
        ::GetWindowRect(before, &previous);
        ::MapWindowPoints(nullptr, m_strip.m_hWnd, reinterpret_cast<POINT*>(&previous), 2);
        // The left edge is computed from the index and not from the previous button's right edge,
        // so pixel rounding does not add up along the row. Index 2 gives 45 + 2 * 2025 = 4095
        // twips, 273 pixels at 96 dpi.
        const int left = px(kMargin + kPitch * static_cast<double>(index));
        place = RECT{left, previous.top, left + (previous.right - previous.left), previous.bottom};
    }
    m_buttons.emplace_back();
    // The handler keeps the index and not a reference to the part, since the vector may move its
    // parts as it grows. ButtonClick therefore reports positions from 0.
    return makeButton(m_buttons.back(), m_strip.m_hWnd, place, kFirstButtonId + static_cast<UINT>(index),
        [this, index] { Fire_ButtonClick(static_cast<LONG>(index)); });
}

void CButtonList::OnCreateControlWindow()
{
    // These are starting places only; the WM_SIZE sent at the end lays the parts out for the real
    // size. The windows are created parents first: viewport, strip, entry button.
    const RECT left{0, 0, px(kScrollWidth), py(kDesignHeight)};
    const RECT right{px(5175), 0, px(5175 + kScrollWidth), py(kDesignHeight)};
    if (!makeButton(m_scrollLeft, m_window.m_hWnd, left, kScrollLeftId, [this] {
            // moveStrip does not limit its argument. Scrolling stops because updateScrollButtons
            // disables an arrow once there is nothing more to show on its side.
            moveStrip(m_stripLeft + kPitch);
            updateScrollButtons();
        }))
        return;
    if (!makeButton(m_scrollRight, m_window.m_hWnd, right, kScrollRightId, [this] {
            moveStrip(m_stripLeft - kPitch);
            updateScrollButtons();
        }))
        return;
    if (!m_viewport.Create(m_window.m_hWnd, kViewportId, kScrollWidth, 0, 4515, kDesignHeight))
        return;
    if (!m_strip.Create(m_viewport.m_hWnd, kStripId, 0, 0, 2325, 1350))
        return;
    applyBackColor();
    // In Marlett, a symbol font, the characters 3 and 4 are the left and right arrows. The charset
    // 2 selects symbol fonts.
    auto marlett = makeFont(u"Marlett", 180000, 2);
    m_scrollLeft.button->putref_Font(marlett.get());
    m_scrollLeft.button->put_Caption(Bstr(u"3").get());
    m_scrollRight.button->putref_Font(marlett.get());
    m_scrollRight.button->put_Caption(Bstr(u"4").get());
    ::ShowWindow(windowOf(m_scrollLeft.site), SW_SHOW);
    ::ShowWindow(windowOf(m_scrollRight.site), SW_SHOW);
    if (!addEntryButton())
        return;
    // This font lasts only if the list has none of its own, as applyFont replaces it during the
    // layout below.
    m_buttons[0].button->putref_Font(makeFont(u"MS Sans Serif", 82500).get());
    applyHelpId();
    CRect client;
    m_window.GetClientRect(&client);
    // Using the message instead of calling arrangeControls also enforces the minimum size.
    m_window.SendMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

void CButtonList::arrangeControls()
{
    // Size messages and property loads can come before the child windows exist.
    if (!m_viewport.m_hWnd || m_buttons.empty())
        return;
    CRect client;
    m_window.GetClientRect(&client);
    const double innerWidth = PixelsToTwips(client.Width(), Axis::Horizontal);
    const double innerHeight = PixelsToTwips(client.Height(), Axis::Vertical);
    const int height = py(innerHeight);
    ::MoveWindow(windowOf(m_scrollLeft.site), 0, 0, px(kScrollWidth), height, TRUE);
    ::MoveWindow(windowOf(m_scrollRight.site), px(innerWidth - kScrollWidth), 0, px(kScrollWidth), height, TRUE);
    // The viewport reaches one pixel under the right arrow button.
    const double viewportWidth = innerWidth - 2 * kScrollWidth + TwipsPerPixelX();
    ::MoveWindow(m_viewport.m_hWnd, px(kScrollWidth), 0, px(viewportWidth), height, TRUE);
    // The viewport already has its new size here, which updateScrollButtons reads to decide on the
    // right arrow. The scroll position is kept across a resize.
    sizeStrip(innerHeight);
    updateScrollButtons();
    applyFont();
    // Only the entry buttons take the list's enabled state; the arrows follow the scroll position.
    const VARIANT_BOOL enabled = m_surface.m_enabled ? VARIANT_TRUE : VARIANT_FALSE;
    for (auto& part : m_buttons)
        part.button->put_Enabled(enabled);
}

// Each entry button keeps a band of its top (45 twips) above and below it.
void CButtonList::sizeStrip(double heightTwips)
{
    ::MoveWindow(m_strip.m_hWnd, px(m_stripLeft), 0, px(m_stripWidth), py(heightTwips), TRUE);
    // Only the height changes: a strip 1380 twips high gives buttons of 1380 - 90 = 1290. Left,
    // top and width are read back from the window and kept.
    for (auto& part : m_buttons) {
        HWND button = windowOf(part.site);
        RECT rect{};
        ::GetWindowRect(button, &rect);
        ::MapWindowPoints(nullptr, m_strip.m_hWnd, reinterpret_cast<POINT*>(&rect), 2);
        ::MoveWindow(button, rect.left, rect.top, rect.right - rect.left, py(heightTwips - 2 * kMargin), TRUE);
    }
}

void CButtonList::moveStrip(double leftTwips)
{
    m_stripLeft = leftTwips;
    ::MoveWindow(m_strip.m_hWnd, px(m_stripLeft), 0, px(m_stripWidth),
        py(clientHeightTwips(m_viewport.m_hWnd)), TRUE);
}

void CButtonList::updateScrollButtons()
{
    // The viewport is created after both arrow buttons, so its window implies that the right arrow
    // exists too.
    if (!m_scrollLeft.button || !m_viewport.m_hWnd)
        return;
    RECT viewport{};
    ::GetClientRect(m_viewport.m_hWnd, &viewport);
    const double viewportWidth = PixelsToTwips(viewport.right, Axis::Horizontal);
    // The left arrow works while part of the strip is hidden on the left, the right one while its
    // end lies beyond the viewport. Three entries make 6075 twips; in a viewport of 4515 the right
    // arrow is enabled, and after one step the end is at 4050 and it is disabled.
    m_scrollLeft.button->put_Enabled(m_stripLeft < 0 ? VARIANT_TRUE : VARIANT_FALSE);
    m_scrollRight.button->put_Enabled(m_stripLeft + m_stripWidth > viewportWidth ? VARIANT_TRUE : VARIANT_FALSE);
    m_scrollLeft.button->Refresh();
    m_scrollRight.button->Refresh();
}

void CButtonList::applyFont()
{
    if (!m_surface.m_font)
        return;
    // The arrow buttons are left out: in another font their captions would read as the digits 3
    // and 4.
    for (auto& part : m_buttons)
        part.button->putref_Font(m_surface.m_font.get());
}

void CButtonList::applyBackColor()
{
    for (CPictureBox* box : {&m_viewport, &m_strip}) {
        // The colour is set even before the window exists, but only an existing window can be
        // repainted.
        box->SetBackColor(m_surface.m_backColor);
        if (box->m_hWnd)
            box->Invalidate();
    }
}

void CButtonList::applyHelpId()
{
    // Entry buttons are not in this list, because RefreshButtons gives each the help id of its own
    // entry.
    for (HWND window : {ScrollLeftWindow(), ScrollRightWindow(), m_viewport.m_hWnd, m_strip.m_hWnd}) {
        if (window)
            CWnd::FromHandle(window)->SetWindowContextHelpId(static_cast<DWORD>(m_helpId));
    }
}

void CButtonList::OnDraw(CDC* dc, const CRect& bounds)
{
    FillSolidRect(dc->GetSafeHdc(), &bounds, TranslateColor(m_surface.m_backColor));
}

void CButtonList::fireMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    const MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
    // Events report positions in twips, so 30 pixels become 450 at 96 dpi.
    const auto x = static_cast<float>(PixelsToTwips(args.x, Axis::Horizontal));
    const auto y = static_cast<float>(PixelsToTwips(args.y, Axis::Vertical));
    FireStockMouseEvent(*this, message, args, x, y);
}

bool CButtonList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE: {
        // Never narrower than three arrow buttons nor lower than 20 pixels.
        CRect client;
        m_window.GetClientRect(&client);
        const int minimumWidth = px(3 * kScrollWidth);
        // A client area of 100 by 10 is widened to 135 by 20 at 96 dpi. SetWindowPos brings a new
        // WM_SIZE, which does the layout, so this one stops here. The least height also keeps the
        // button height in sizeStrip above zero.
        if (client.Width() < minimumWidth || client.Height() < 20) {
            m_window.SetWindowPos(nullptr, 0, 0, std::max(client.Width(), minimumWidth), std::max(client.Height(), 20),
                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return true;
        }
        arrangeControls();
        return false;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        fireMouse(message, wParam, lParam);
        return false;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
        FireStockKeyEvent(*this, message, wParam);
        return false;
    case WM_DESTROY:
        // The click handlers use this list, so they are cut off before it can go away.
        m_scrollLeft.connection.Disconnect();
        m_scrollRight.connection.Disconnect();
        for (auto& part : m_buttons)
            part.connection.Disconnect();
        return false;
    default:
        return false;
    }
}

} // namespace rerabuttonlist
