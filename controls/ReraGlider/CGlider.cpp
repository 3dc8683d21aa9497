/*
 * Keeps a value within Min and Max and shows it as the height of a thumb window over a drawn
 * groove. Property changes go one way: they store the value, announce it and call layout, which
 * derives the thumb's picture, the control's width and the thumb's position. Dragging goes the
 * other way, from the thumb's position to the value, and leaves layout to the release. Sizes are
 * in twips, while mouse positions and window rectangles arrive in pixels and are converted first.
 */
#include "controls/ReraGlider/CGlider.h"

#include "controls/ReraGlider/GliderGeometry.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScopedFlag.h"
#include "platform/controls/ImageApi.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/resources/ResourceApi.h"

#include <algorithm>
#include <limits>

namespace {

constexpr OLE_COLOR kDefaultBackColor = 0x8000000F;
constexpr OLE_COLOR kDefaultForeColor = 0x80000012;
constexpr OLE_COLOR kButtonShadow = 0x80000010;
constexpr OLE_COLOR k3dDarkShadow = 0x80000015;
constexpr OLE_COLOR k3dHighlight = 0x80000014;
constexpr WORD kThumbEnabled = 1000;
constexpr WORD kThumbDisabled = 1001;
constexpr double kThumbWidth = 645;
constexpr double kThumbHeight = 750;
constexpr UINT kThumbId = 1;
constexpr LONG kLongMax = std::numeric_limits<LONG>::max();
constexpr LONG kLongMin = std::numeric_limits<LONG>::min();

ComPtr<IPictureDisp> thumbPicture(WORD id)
{
    // Looks the module up by the address of a constant compiled into it, so the bitmaps come from
    // this server's own resources and not from those of the host program. A failure gives a null
    // picture.
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
            reinterpret_cast<LPCWSTR>(static_cast<const void*>(&kDefaultBackColor)), &module))
        return nullptr;
    HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(id));
    if (!bitmap)
        return nullptr;
    auto picture = PictureFromBitmap(bitmap);
    DeleteObject(bitmap);
    return picture;
}


} // namespace

ServerModule& CGlider::serverModule()
{
    static ServerModule module;
    return module;
}

CGlider::CGlider()
    : m_thumb(*this), m_thumbEnabled(thumbPicture(kThumbEnabled)), m_thumbDisabled(thumbPicture(kThumbDisabled))
{
    m_surface.m_backColor = kDefaultBackColor;
    m_surface.m_foreColor = kDefaultForeColor;
}

// The thumb follows the back colour and the enabled state; the fore colour and the font change
// nothing drawn.
HRESULT CGlider::StockPropertyChanged(StockProperty property)
{
    HRESULT hr = S_OK;
    if (property == StockProperty::BackColor)
        m_thumb.SetBackColor(m_surface.m_backColor);
    else if (property == StockProperty::Enabled)
        hr = layout();
    PropertyChanged(StockPropertyName(property));
    if (property == StockProperty::BackColor)
        InvalidateControl();
    return hr;
}

// The thumb is a picture box, which never takes the focus.
HRESULT CGlider::get_ActiveControl(IDispatch** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return S_OK;
}

HRESULT CGlider::get_Value(LONG* pVal) { return valueOut(m_value, pVal); }

HRESULT CGlider::put_Value(LONG newVal)
{
    // With Min 0 and Max 100, 250 becomes 100 and -3 becomes 0. The nested min and max also give a
    // defined result, m_max, if the limits are reversed, where std::clamp would be undefined.
    m_value = std::min(std::max(newVal, m_min), m_max);
    PropertyChanged("Value");
    return layout();
}

HRESULT CGlider::get_Max(LONG* pVal) { return valueOut(m_max, pVal); }

HRESULT CGlider::put_Max(LONG newVal)
{
    // A Max below Min is moved to Min + 1, so -10 with Min 0 gives 1. If Min is already the
    // largest LONG that sum would overflow, so the call fails before changing anything. Equal
    // limits are accepted.
    if (newVal < m_min && m_min == kLongMax)
        return CTL_E_OVERFLOW;
    m_max = newVal < m_min ? m_min + 1 : newVal;
    PropertyChanged("Max");
    return layout();
}

HRESULT CGlider::get_Min(LONG* pVal) { return valueOut(m_min, pVal); }

HRESULT CGlider::put_Min(LONG newVal)
{
    // The mirror of put_Max: 200 with Max 100 gives 99, and Max - 1 must not pass the smallest
    // LONG.
    if (m_max < newVal && m_max == kLongMin)
        return CTL_E_OVERFLOW;
    m_min = m_max < newVal ? m_max - 1 : newVal;
    PropertyChanged("Min");
    return layout();
}

void CGlider::DoPropExchange(CPropExchange* px)
{
    ComPtr<IPictureDisp> picture = m_picture;
    PX_BackColor(px, m_surface, kDefaultBackColor);
    PX_ForeColor(px, m_surface, kDefaultForeColor);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Long(px, "Value", m_value, 0);
    PX_Picture(px, "Picture", picture);
    PX_Long(px, "Max", m_max, 100);
    PX_Long(px, "Min", m_min, 0);
    // The same exchange serves saving and loading; only loading has new values to apply to the
    // thumb and the window.
    if (!px->IsLoading())
        return;
    m_thumb.SetBackColor(m_surface.m_backColor);
    // A stored value outside Min..Max would put the thumb beyond the ends of its travel.
    m_value = std::min(std::max(m_value, m_min), m_max);
    m_picture = picture;
    ApplyEnabledToWindow();
    layout();
}

void CGlider::OnCreateControlWindow()
{
    m_thumb.SetBackColor(m_surface.m_backColor);
    m_thumb.Create(m_window.m_hWnd, kThumbId, 0, 0, kThumbWidth, kThumbHeight);
    layout();
}

double CGlider::surfaceHeightTwips() const
{
    CRect bounds;
    if (m_window.m_hWnd)
        m_window.GetClientRect(&bounds);
    return PixelsToTwips(bounds.Height(), Axis::Vertical);
}

HRESULT CGlider::layout()
{
    // Properties can be set before the thumb window exists; OnCreateControlWindow then does the
    // layout. The flag stops recursion, because the SetWindowPos below sends WM_SIZE, which calls
    // layout again through OnMessage.
    if (!m_thumb.m_hWnd || m_layingOut)
        return S_OK;
    ScopedFlag busy(m_layingOut);
    m_thumb.SetPicture(m_surface.m_enabled ? m_thumbEnabled : m_thumbDisabled);
    CRect bounds;
    m_window.GetClientRect(&bounds);
    // The control is always as wide as its thumb: 645 twips make 43 pixels at 15 twips a pixel.
    // The height stays as the container set it.
    const int thumbWidth = TwipsToPixels(m_thumb.WidthTwips(), Axis::Horizontal);
    if (bounds.Width() != thumbWidth)
        m_window.SetWindowPos(nullptr, 0, 0, thumbWidth, bounds.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateControl();
    auto top = GliderGeometry::thumbTop(surfaceHeightTwips(), m_thumb.HeightTwips(), m_value, m_min, m_max);
    // On overflow the thumb stays where it was, though its picture and the control's width are
    // already up to date.
    if (!top)
        return CTL_E_OVERFLOW;
    m_thumb.MoveTwips(0, *top);
    m_thumb.Invalidate();
    return S_OK;
}

// In pixels; the fore colour the groove is drawn in is put back, so that ForeColor keeps what the
// user set.
void CGlider::drawGroove()
{
    const OLE_COLOR foreColor = m_surface.m_foreColor;
    m_surface.m_scaleMode = ScaleMode::Pixels;
    const int h = m_surface.PixelSize().cy;
    m_surface.Line(19, 0, 19, h, kButtonShadow);
    m_surface.Line(19, 0, 21, 0, kButtonShadow);
    m_surface.Line(20, 1, 20, h - 1, k3dDarkShadow);
    m_surface.Line(19, h - 1, 21, h - 1, k3dHighlight);
    m_surface.Line(21, 0, 21, h, k3dHighlight);
    m_surface.m_scaleMode = ScaleMode::Twips;
    m_surface.m_foreColor = foreColor;
}

void CGlider::OnDraw(CDC* dc, const CRect& bounds)
{
    CControlSurface::Drawing drawing(m_surface, dc->GetSafeHdc(), SIZE{bounds.Width(), bounds.Height()});
    // Later steps cover earlier ones: background, then picture, then groove. The thumb is a window
    // of its own and is not drawn here.
    m_surface.Cls();
    m_surface.PaintPicture(m_picture.get(), 0, 0);
    drawGroove();
}

bool CGlider::OnMessage(UINT message, WPARAM, LPARAM, LRESULT&)
{
    if (message == WM_SIZE)
        layout();
    return false;
}

void CGlider::OnPictureMouseDown(const MouseEventArgs& args)
{
    m_grabOffset = PixelsToTwips(args.y, Axis::Vertical);
}

void CGlider::OnPictureMouseMove(const MouseEventArgs& args)
{
    if (args.button == 0 || !m_surface.m_enabled)
        return;
    const double height = surfaceHeightTwips();
    const double thumbHeight = m_thumb.HeightTwips();
    // Mouse positions are relative to the thumb, which moves along, so the distance from the grab
    // point is the step still to make. Grabbed at 10 and now at 40, the thumb moves 30 pixels, or
    // 450 twips.
    const double top = GliderGeometry::draggedTop(m_thumb.TopTwips(), PixelsToTwips(args.y, Axis::Vertical) - m_grabOffset,
        height, thumbHeight);
    m_thumb.MoveTwips(0, top);
    InvalidateControl();
    m_value = GliderGeometry::valueAt(top, height, thumbHeight, m_min, m_max);
    PropertyChanged("Value");
    Fire_ValueIsChanging();
}

void CGlider::OnPictureMouseUp(const MouseEventArgs&)
{
    if (!m_surface.m_enabled)
        return;
    // During a drag the thumb follows the mouse freely; this places it exactly where the rounded
    // value belongs.
    layout();
    Fire_ValueChanged();
}
