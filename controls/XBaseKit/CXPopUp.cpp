#include "controls/XBaseKit/CXPopUp.h"

#include "controls/XBaseKit/CallbackValues.h"
#include "controls/XBaseKit/DropDownPlacement.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlApi.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/DialogApi.h"
#include "platform/dispatch/DispatchImpl.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/vbrt/Rounding.h"
#include "platform/win/HookApi.h"
#include "platform/win/WinApi.h"

#include <algorithm>

using xbasekit::HandleOf;
using xbasekit::WindowOf;

namespace {

constexpr OLE_COLOR kDefaultBackColor = 0x80000005;
constexpr OLE_COLOR kDefaultForeColor = 0x80000008;
constexpr OLE_COLOR kHighlight = 0x8000000D;
constexpr OLE_COLOR kHighlightText = 0x8000000E;
constexpr double kSmallestPopUp = 24;     // pixels
constexpr DWORD kContainerExStyle = WS_EX_CONTROLPARENT | WS_EX_TOPMOST | WS_EX_NOPARENTNOTIFY;
constexpr LONG_PTR kTopLevelStylesRemoved = 0x00CE0000;
constexpr LONG_PTR kTopLevelStylesAdded = 0x80010000; // pop-up; the child bit is not wanted here
constexpr LONG kWmActivate = WM_ACTIVATE;
constexpr LONG kBefore = 1;

ScaleMode platformMode(EScaleMode mode)
{
    return mode >= scUser && mode <= scHimetric ? static_cast<ScaleMode>(mode) : ScaleMode::Twips;
}

// Unlocks the window updates it took, however the opening ends.
class UpdateLock {
public:
    explicit UpdateLock(HWND window) : m_locked(window && ::LockWindowUpdate(window)) {}
    ~UpdateLock()
    {
        if (m_locked)
            ::LockWindowUpdate(nullptr);
    }
    UpdateLock(const UpdateLock&) = delete;
    UpdateLock& operator=(const UpdateLock&) = delete;

private:
    bool m_locked;
};

} // namespace

// The field's callbacks for its subclasser and its hook, apart from the control so that they hold
// no reference to it: the control clears the link when it goes.
class PopUpCallbacks : public ObjectRoot, public DispatchImpl<iSubclass>, public XBaseKitObject {
public:
    using Interfaces = InterfaceList<iSubclass, Entry<IDispatch, iSubclass>>;

    class Hook : public ObjectRoot, public DispatchImpl<iHook>, public XBaseKitObject {
    public:
        using Interfaces = InterfaceList<iHook, Entry<IDispatch, iHook>>;
        HRESULT After(LONG*, LONG, LONG, LONG) override { return S_OK; }
        HRESULT Before(VARIANT_BOOL* bHandled, LONG*, LONG* nCode, LONG* wParam, LONG*) override
        {
            if (m_field && m_field->escapeKey(*nCode, static_cast<WPARAM>(*wParam))) {
                *wParam = 0;
                *bHandled = VARIANT_TRUE;
            }
            return S_OK;
        }
        CXPopUp* m_field = nullptr;
    };

    HRESULT After(LONG*, LONG, LONG, LONG, LONG) override { return S_OK; }
    HRESULT Before(VARIANT_BOOL*, LONG*, LONG*, LONG* uMsg, LONG* wParam, LONG*) override
    {
        if (m_field)
            m_field->popUpActivation(static_cast<UINT>(*uMsg), static_cast<WPARAM>(*wParam));
        return S_OK;
    }

    void detach()
    {
        m_field = nullptr;
        m_hook->m_field = nullptr;
    }

    CXPopUp* m_field = nullptr;
    ComPtr<ComObject<Hook>> m_hook = ComObject<Hook>::make();
};

CXPopUp::CXPopUp()
    : m_subclass(ComObject<CSubclass>::make()), m_hook(ComObject<CHook>::make()),
      m_callbacks(ComObject<PopUpCallbacks>::make())
{
    m_callbacks->m_field = this;
    m_callbacks->m_hook->m_field = this;
    m_surface.m_backColor = kDefaultBackColor;
    m_surface.m_foreColor = kDefaultForeColor;
    m_surface.m_scaleMode = ScaleMode::Twips;
    m_popUpWidth = static_cast<float>(fromPixelsX(kSmallestPopUp));
    m_popUpHeight = static_cast<float>(fromPixelsY(kSmallestPopUp));
    m_textIndent = static_cast<float>(fromPixelsX(1));
}

CXPopUp::~CXPopUp()
{
    closeWithoutEvent();
    m_callbacks->detach();
}

double CXPopUp::fromPixelsX(double pixels) const
{
    return ScaleX(pixels, ScaleMode::Pixels, m_surface.m_scaleMode);
}
double CXPopUp::fromPixelsY(double pixels) const
{
    return ScaleY(pixels, ScaleMode::Pixels, m_surface.m_scaleMode);
}
double CXPopUp::toPixelsX(double units) const { return ScaleX(units, m_surface.m_scaleMode, ScaleMode::Pixels); }
double CXPopUp::toPixelsY(double units) const { return ScaleY(units, m_surface.m_scaleMode, ScaleMode::Pixels); }

HRESULT CXPopUp::About()
{
    ::MessageBoxW(m_window.m_hWnd, u"Drop-down field of the DUVE application services.\r(c) DUVE", u"About XPopUp",
        MB_OK | MB_ICONINFORMATION);
    return S_OK;
}

HRESULT CXPopUp::OpenPopUp()
{
    const SIZE screen{::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
    if (m_popUp || !m_window.m_hWnd)
        return S_OK;
    LONG client = 0;
    Fire_OpenPopUp(&client);
    // The host may have destroyed the field, or opened it, inside the event.
    if (client == 0 || m_popUp || !m_window.m_hWnd)
        return S_OK;
    m_client = WindowOf(client);
    if (!::IsWindow(m_client)) {
        m_client = nullptr;
        return S_OK;
    }
    m_topLevel = ::GetAncestor(m_window.m_hWnd, GA_ROOT);
    m_clientParent = ::GetParent(m_client);
    RECT field{};
    ::GetWindowRect(m_window.m_hWnd, &field);
    const RECT place = PlaceDropDown(field, toPixelsX(m_popUpWidth), toPixelsY(m_popUpHeight), screen);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    UpdateLock lock(m_topLevel);
    if (m_clientParent) {
        const HWND container = ::CreateWindowExW(kContainerExStyle, WC_DIALOGW, u"", WS_POPUP, place.left, place.top,
            width, height, m_topLevel, nullptr, nullptr, nullptr);
        if (!container) {
            m_client = nullptr;
            m_clientParent = nullptr;
            m_topLevel = nullptr;
            return S_OK;
        }
        m_popUp = container;
        ::SetParent(m_client, container);
        ::SetWindowPos(m_client, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    } else {
        ::SetWindowLongPtrW(m_client, GWL_EXSTYLE, ::GetWindowLongPtrW(m_client, GWL_EXSTYLE) & ~LONG_PTR(WS_EX_APPWINDOW));
        ::SetWindowLongPtrW(m_client, GWL_STYLE,
            (::GetWindowLongPtrW(m_client, GWL_STYLE) & ~kTopLevelStylesRemoved) | kTopLevelStylesAdded);
        m_popUp = m_client;
        ::SetWindowPos(m_client, nullptr, place.left, place.top, width, height, SWP_NOZORDER | SWP_FRAMECHANGED);
    }
    LONG popUp = HandleOf(m_popUp);
    m_subclass->Subclass(&popUp, m_callbacks.get());
    LONG message = kWmActivate;
    LONG when = kBefore;
    m_subclass->AddMsg(&message, &when);
    InvalidateControl();
    Fire_AfterOpen();
    if (!m_popUp)
        return S_OK;
    ::ShowWindow(m_popUp, SW_SHOW);
    ::SendMessageW(m_topLevel, WM_NCACTIVATE, 1, 1);
    LONG hookType = WH_KEYBOARD;
    m_hook->Hook(&hookType, m_callbacks->m_hook.get());
    return S_OK;
}

HRESULT CXPopUp::ClosePopUp()
{
    if (!m_popUp || m_closing)
        return S_OK;
    m_closing = true;
    m_hook->UnHook();
    m_subclass->UnSubclass();
    const HWND client = m_client;
    const bool hadParent = m_clientParent != nullptr;
    if (::IsWindow(client)) {
        ::ShowWindow(client, SW_HIDE);
        ::SetParent(client, m_clientParent);
    }
    if (hadParent && ::IsWindow(m_popUp))
        ::DestroyWindow(m_popUp);
    m_popUp = nullptr;
    Fire_ClosePopUp(HandleOf(client));
    if (!hadParent && ::IsWindow(client)) {
        ::SendMessageW(client, WM_CLOSE, 0, 0);
        ::SendMessageW(client, WM_QUIT, 0, 0);
        if (::IsWindow(client))
            ::DestroyWindow(client);
    }
    m_client = nullptr;
    m_clientParent = nullptr;
    if (::IsWindow(m_topLevel))
        ::SetWindowPos(m_topLevel, nullptr, 0, 0, 0, 0,
            SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    m_topLevel = nullptr;
    m_closing = false;
    if (m_window.m_hWnd)
        InvalidateControl();
    return S_OK;
}

// The field goes while open: the host's window goes back to its parent, hidden; an unowned one
// is destroyed as a close would.
void CXPopUp::closeWithoutEvent()
{
    if (!m_popUp)
        return;
    m_hook->UnHook();
    m_subclass->UnSubclass();
    if (::IsWindow(m_client)) {
        ::ShowWindow(m_client, SW_HIDE);
        ::SetParent(m_client, m_clientParent);
    }
    if (m_clientParent && ::IsWindow(m_popUp))
        ::DestroyWindow(m_popUp);
    else if (!m_clientParent && ::IsWindow(m_client))
        ::DestroyWindow(m_client);
    m_popUp = nullptr;
    m_client = nullptr;
    m_clientParent = nullptr;
    m_topLevel = nullptr;
}

void CXPopUp::popUpActivation(UINT message, WPARAM wParam)
{
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        ClosePopUp();
}

bool CXPopUp::escapeKey(int code, WPARAM key)
{
    if (code != HC_ACTION || key != VK_ESCAPE || !m_popUp)
        return false;
    ClosePopUp();
    return true;
}

HRESULT CXPopUp::get_BorderStyle(EBorderStyles* pVal) { return valueOut(m_borderStyle, pVal); }

HRESULT CXPopUp::put_BorderStyle(EBorderStyles newVal)
{
    m_borderStyle = newVal == bsNone ? bsNone : bsFixedSingle;
    PropertyChanged("BorderStyle");
    InvalidateControl();
    return S_OK;
}

HRESULT CXPopUp::get_ScaleMode(EScaleMode* pVal)
{
    return valueOut(static_cast<EScaleMode>(m_surface.m_scaleMode), pVal);
}

// The stored lengths keep their size in pixels. Modes the surface cannot take are refused.
HRESULT CXPopUp::put_ScaleMode(EScaleMode newVal)
{
    if (newVal < scTwips || newVal > scHimetric || newVal == scCharacters)
        return CTL_E_INVALIDPROPERTYVALUE;
    const ScaleMode mode = platformMode(newVal);
    if (mode == m_surface.m_scaleMode)
        return S_OK;
    m_popUpHeight = static_cast<float>(ScaleY(m_popUpHeight, m_surface.m_scaleMode, mode));
    m_popUpWidth = static_cast<float>(ScaleX(m_popUpWidth, m_surface.m_scaleMode, mode));
    m_textIndent = static_cast<float>(ScaleX(m_textIndent, m_surface.m_scaleMode, mode));
    m_surface.m_scaleMode = mode;
    PropertyChanged("ScaleMode");
    return S_OK;
}

HRESULT CXPopUp::get_PopUpWidth(float* pVal) { return valueOut(m_popUpWidth, pVal); }

HRESULT CXPopUp::put_PopUpWidth(float newVal)
{
    if (m_autoWidth)
        return S_OK;
    if (newVal < fromPixelsX(kSmallestPopUp))
        return CTL_E_INVALIDPROPERTYVALUE;
    m_popUpWidth = newVal;
    PropertyChanged("PopUpWidth");
    return S_OK;
}

HRESULT CXPopUp::get_PopUpHeight(float* pVal) { return valueOut(m_popUpHeight, pVal); }

HRESULT CXPopUp::put_PopUpHeight(float newVal)
{
    if (newVal < static_cast<float>(fromPixelsY(kSmallestPopUp)))
        return CTL_E_INVALIDPROPERTYVALUE;
    m_popUpHeight = newVal;
    PropertyChanged("PopUpHeight");
    return S_OK;
}

HRESULT CXPopUp::get_Text(BSTR* pVal) { return xbasekit::TextOut(m_text, pVal); }

HRESULT CXPopUp::put_Text(BSTR newVal)
{
    m_text = xbasekit::TextOf(newVal);
    PropertyChanged("Text");
    InvalidateControl();
    if (m_textChangedEvent)
        Fire_TextChanged();
    return S_OK;
}

HRESULT CXPopUp::get_ItemData(VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    VariantInit(pVal);
    return VariantCopy(pVal, m_itemData.get());
}

HRESULT CXPopUp::put_ItemData(VARIANT newVal)
{
    HRESULT hr = VariantCopyInd(m_itemData.put(), &newVal);
    PropertyChanged("ItemData");
    return hr;
}

HRESULT CXPopUp::get_Icon(IPictureDisp** pVal) { return objectOut(m_icon, pVal); }

HRESULT CXPopUp::putref_Icon(IPictureDisp* newVal)
{
    if (!newVal && !m_icon)
        return S_OK;
    m_icon = newVal;
    PropertyChanged("Icon");
    layout();
    return S_OK;
}

HRESULT CXPopUp::get_ShowIcon(VARIANT_BOOL* pVal) { return flagOut(m_showIcon, pVal); }

HRESULT CXPopUp::put_ShowIcon(VARIANT_BOOL newVal)
{
    const bool show = newVal != VARIANT_FALSE;
    if (show == m_showIcon)
        return S_OK;
    m_showIcon = show;
    PropertyChanged("ShowIcon");
    layout();
    return S_OK;
}

void CXPopUp::DoPropExchange(CPropExchange* px)
{
    LONG scaleMode = static_cast<LONG>(m_surface.m_scaleMode);
    PX_Long(px, "ScaleMode", scaleMode, 1);
    if (px->IsLoading())
        m_surface.m_scaleMode = platformMode(static_cast<EScaleMode>(scaleMode));
    BOOL autoWidth = m_autoWidth;
    BOOL showIcon = m_showIcon;
    BOOL textChanged = m_textChangedEvent;
    CString text(m_text);
    const auto smallestX = static_cast<float>(fromPixelsX(kSmallestPopUp));
    const auto smallestY = static_cast<float>(fromPixelsY(kSmallestPopUp));
    PX_Bool(px, "PopUpAutoWidth", autoWidth, TRUE);
    PX_Float(px, "PopUpWidth", m_popUpWidth, smallestX);
    PX_Float(px, "PopUpHeight", m_popUpHeight, smallestY);
    PX_String(px, "Text", text, "");
    PX_Enabled(px, m_surface);
    PX_Picture(px, "Icon", m_icon);
    PX_Bool(px, "ShowIcon", showIcon, FALSE);
    PX_Float(px, "TextIndent", m_textIndent, static_cast<float>(fromPixelsX(1)));
    PX_Bool(px, "TextChangedEvent", textChanged, TRUE);
    PX_BackColor(px, m_surface, kDefaultBackColor);
    PX_ForeColor(px, m_surface, kDefaultForeColor);
    PX_Font(px, m_surface, AmbientFontObject().get());
    if (!px->IsLoading())
        return;
    m_autoWidth = autoWidth != FALSE;
    m_showIcon = showIcon != FALSE;
    m_textChangedEvent = textChanged != FALSE;
    m_text = text.toUtf16();
    // Lengths below the smallest pop-up would make a window nobody can see.
    m_popUpWidth = std::max(m_popUpWidth, smallestX);
    m_popUpHeight = std::max(m_popUpHeight, smallestY);
    ApplyEnabledToWindow();
    layout();
}

void CXPopUp::layout()
{
    if (!m_window.m_hWnd)
        return;
    RECT outer{};
    ::GetWindowRect(m_window.m_hWnd, &outer);
    const double outerWidth = fromPixelsX(outer.right - outer.left);
    if (m_autoWidth)
        m_popUpWidth = static_cast<float>(std::max(outerWidth, fromPixelsX(kSmallestPopUp)));
    InvalidateControl();
}

void CXPopUp::OnDraw(CDC* dc, const CRect& bounds)
{
    const HDC hdc = dc->GetSafeHdc();
    const SIZE size{bounds.Width(), bounds.Height()};
    CControlSurface::Drawing drawing(m_surface, hdc, size);
    const bool highlighted = !m_popUp && ::GetFocus() == m_window.m_hWnd;
    const OLE_COLOR back = m_surface.m_backColor;
    const OLE_COLOR fore = m_surface.m_foreColor;
    if (highlighted) {
        m_surface.m_backColor = kHighlight;
        m_surface.m_foreColor = kHighlightText;
    }
    m_surface.Cls();
    const int button = ::GetSystemMetrics(SM_CXVSCROLL);
    int textLeft = static_cast<int>(vb::RoundHalfEven(toPixelsX(m_textIndent)));
    if (m_showIcon && m_icon) {
        const SIZE icon = PictureSizeInPixels(m_icon.get());
        const int offset = std::max(0, (static_cast<int>(size.cy) - icon.cy) / 2);
        m_surface.PaintPicture(m_icon.get(), fromPixelsX(1), fromPixelsY(offset));
        textLeft += 1 + size.cy;
    }
    const auto textHeight = static_cast<int>(vb::RoundHalfEven(toPixelsY(m_surface.TextHeight(m_text))));
    m_surface.m_currentX = fromPixelsX(textLeft + 2);
    m_surface.m_currentY = fromPixelsY(size.cy / 2 - textHeight / 2);
    m_surface.Print(m_text);
    m_surface.m_backColor = back;
    m_surface.m_foreColor = fore;
    RECT arrow{std::max(0, static_cast<int>(size.cx) - button), 0, size.cx, size.cy};
    UINT state = DFCS_SCROLLCOMBOBOX;
    if (!m_surface.m_enabled)
        state |= DFCS_INACTIVE;
    else if (m_pressed)
        state |= DFCS_PUSHED;
    ::DrawFrameControl(hdc, &arrow, DFC_SCROLL, state);
    if (m_borderStyle == bsFixedSingle) {
        RECT frame{0, 0, size.cx, size.cy};
        ::FrameRect(hdc, &frame, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    }
}

bool CXPopUp::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        ::SetFocus(m_window.m_hWnd);
        m_pressed = true;
        m_window.Invalidate();
        m_window.UpdateWindow();
        OpenPopUp();
        result = 0;
        return true;
    case WM_LBUTTONUP:
        m_pressed = false;
        if (m_window.m_hWnd)
            m_window.Invalidate();
        result = 0;
        return true;
    case WM_KEYDOWN:
        if (wParam == VK_DOWN && !m_popUp) {
            OpenPopUp();
            result = 0;
            return true;
        }
        return false;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        m_window.Invalidate();
        return false;
    case WM_SIZE:
        layout();
        return false;
    case WM_DESTROY:
        ClosePopUp();
        return false;
    default:
        return false;
    }
}
