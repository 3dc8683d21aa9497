/*
 * Paints a bar from three bitmaps chosen by m_color, prints the caption over them and holds the
 * window at a fixed height. A property change is announced and followed by a refresh, and OnDraw
 * works from the stored colour and caption each time. OnMessage corrects the height after a resize
 * and turns left button messages into Click and DblClick.
 */
#include "controls/Rera3DCtrl/CHorzHeader.h"

#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/controls/ImageApi.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/resources/ResourceApi.h"

using namespace rera3d;

namespace {

constexpr OLE_COLOR kHeaderText = 0x80000012;
constexpr int kHeaderHeight = 20;
constexpr int kEndWidth = 2;

HMODULE headerModule()
{
    // The address of this static lies inside the binary that holds this code, so the lookup finds
    // that module and not the host program, whose resources lack the header's bitmaps.
    static const int anchor = 0;
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&anchor), &module);
    return module;
}

// Paints a bitmap resource into (x, 0, width, its height); nothing when there is no such bitmap.
void paintBitmap(HDC dc, LONG id, int x, int width)
{
    // MAKEINTRESOURCEW takes 16 bits, so a larger number would be cut down and could name another
    // bitmap. Colour 64 gives 65000 and passes; colour 65 gives 66000 and paints nothing.
    if (id < 0 || id > 0xFFFF)
        return;
    HBITMAP bitmap = LoadBitmapW(headerModule(), MAKEINTRESOURCEW(static_cast<WORD>(id)));
    if (!bitmap)
        return;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, bitmap);
    StretchBlt(dc, x, 0, width < 0 ? info.bmWidth : width, info.bmHeight, source, 0, 0, info.bmWidth, info.bmHeight,
        SRCCOPY);
    // The bitmap must be out of the DC before it is deleted, since GDI does not delete a bitmap
    // that is still selected.
    SelectObject(source, old);
    DeleteDC(source);
    DeleteObject(bitmap);
}

} // namespace

CHorzHeader::CHorzHeader() { m_surface.m_scaleMode = ScaleMode::Pixels; }

std::optional<LONG> CHorzHeader::BitmapBase(LONG colour)
{
    LONG next = 0;
    LONG base = 0;
    // Checks both steps, as signed overflow would be undefined. Colour 2147482 is the highest with
    // a result, 2147483000, which leaves room for the + 1 and + 2 in OnDraw.
    if (__builtin_add_overflow(colour, 1, &next) || __builtin_mul_overflow(next, 1000, &base))
        return std::nullopt;
    return base;
}

// The header shows a changed property at once.
HRESULT CHorzHeader::StockPropertyChanged(StockProperty property)
{
    PropertyChanged(StockPropertyName(property));
    return Refresh();
}

HRESULT CHorzHeader::get_Color(RERA_FRAME_COLOR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = static_cast<RERA_FRAME_COLOR>(m_color);
    return S_OK;
}

// Any value is stored; one whose bitmap number overflows fails the redraw that follows.
HRESULT CHorzHeader::put_Color(RERA_FRAME_COLOR newVal)
{
    m_color = newVal;
    PropertyChanged("Color");
    Refresh();
    return BitmapBase(m_color) ? S_OK : CTL_E_OVERFLOW;
}

// A new header writes in black, whatever the stored default says.
HRESULT CHorzHeader::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_surface.m_foreColor = 0;
    m_caption = AmbientDisplayName();
    return hr;
}

void CHorzHeader::DoPropExchange(CPropExchange* px)
{
    const CString name(AmbientDisplayName());
    // When loading, the ambient name is both the starting value and the default; when saving, the
    // current caption is written. m_caption itself changes only after a load.
    CString caption = px->IsLoading() ? name : CString(m_caption);
    PX_ForeColor(px, m_surface, kHeaderText);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_String(px, "Caption", caption, name);
    PX_Long(px, "Color", m_color, 0);
    if (!px->IsLoading())
        return;
    m_caption = caption.toUtf16();
}

void CHorzHeader::keepHeight()
{
    CRect bounds;
    m_window.GetClientRect(&bounds);
    // SetWindowPos sends WM_SIZE, which leads back here through OnMessage. Resizing only on a
    // different height ends that loop.
    if (bounds.Height() != kHeaderHeight)
        m_window.SetWindowPos(nullptr, 0, 0, bounds.Width(), kHeaderHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CHorzHeader::OnCreateControlWindow() { keepHeight(); }

void CHorzHeader::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    CControlSurface::Drawing drawing(m_surface, hdc, SIZE{bounds.Width(), bounds.Height()});
    const auto base = BitmapBase(m_color);
    if (!base)
        return;
    const int width = bounds.Width();
    // A width of -1 paints an end at its bitmap's own width, while the body is stretched between
    // them: a bar 100 wide has its body at 2, 96 wide, and its right end at 98.
    paintBitmap(hdc, *base, 0, -1);
    paintBitmap(hdc, *base + 1, kEndWidth, width - 2 * kEndWidth);
    paintBitmap(hdc, *base + 2, width - kEndWidth, -1);
    if (m_caption.empty())
        return;
    m_surface.m_currentX = 4;
    // Centres the text and lifts it by one pixel: a height of 20 and text 14 high give 10 - 7 - 1
    // = 2.
    m_surface.m_currentY = static_cast<double>(bounds.Height() / 2 - RoundHalfEven(m_surface.TextHeight(m_caption)) / 2 - 1);
    m_surface.Print(m_caption);
}

bool CHorzHeader::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        keepHeight();
        InvalidateControl();
        return false;
    case WM_LBUTTONDOWN:
        m_click.Press(m_window);
        return true;
    case WM_LBUTTONUP:
        // Release stands first so that it runs on every button up, including one outside the
        // window, which gives no Click.
        if (m_click.Release(m_window) &&
            ClickTracker::Inside(m_window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), ClickTracker::Edges::Excluded))
            Fire_Click();
        return true;
    case WM_LBUTTONDBLCLK:
        Fire_DblClick();
        return true;
    default:
        return false;
    }
}
