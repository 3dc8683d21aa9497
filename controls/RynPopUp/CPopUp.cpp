/*
 * Opens a pop-up window at the field, moves a control of the form into it and moves that control
 * back on closing. A tap arrives in OnMessage and leads to ShowPopUp; lost activation, focus
 * entering the field and the field's destruction all lead to ClosePopUp. m_popUp and m_hosted
 * carry the state between the two and are both null while nothing is open. While it is open, the
 * pop-up's messages run through popUpProcedure, so its former procedure is put back before this
 * code destroys the window. Sizes are kept in twips and turned into pixels only on opening.
 */
#include "controls/RynPopUp/CPopUp.h"

#include "controls/common/StockPropExchange.h"
#include "platform/activex/CControlHost.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/ControlApi.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/vbrt/Rounding.h"
#include "platform/win/WinApi.h"

#include <algorithm>

namespace {

// At 96 dots per inch this is 1440 / 96 = 15.
long twipsPerPixel(Axis axis) { return vb::RoundHalfEven(TwipsPerPixel(axis)); }

} // namespace

ServerModule& CPopUp::serverModule()
{
    static ServerModule module;
    return module;
}

// m_slot supplies a plain window procedure that forwards to this object. The object must therefore
// outlive every window that uses the procedure, which is why the destructor detaches an open
// pop-up.
CPopUp::CPopUp()
    : m_slot([this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
          return popUpProcedure(hwnd, message, wParam, lParam);
      })
{
    m_surface.m_backColor = 0x80000005;
    m_surface.m_foreColor = 0x80000008;
    // OnDraw sets its text position in pixels, so the surface has to use the same unit.
    m_surface.m_scaleMode = ScaleMode::Pixels;
}

CPopUp::~CPopUp()
{
    // The former procedure goes back first, so the messages sent during destruction do not reach
    // an object that is being torn down.
    if (m_popUp && ::IsWindow(m_popUp)) {
        ::SetWindowLongPtrW(m_popUp, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_popUpPrevious));
        ::DestroyWindow(m_popUp);
    }
}

HWND CPopUp::form() const { return m_window.m_hWnd ? ::GetParent(m_window.m_hWnd) : nullptr; }

// The window of the form's hosted control whose name is CtrlName.
HWND CPopUp::hostedWindow() const
{
    // Only direct children of the form are searched. A control still sitting in an open pop-up is
    // not one of them, so ShowPopUp has to close before it looks the name up again.
    const HWND container = form();
    if (!container || m_ctrlName.empty())
        return nullptr;
    const std::u16string wanted = m_ctrlName;
    for (HWND child = ::GetWindow(container, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == m_window.m_hWnd)
            continue;
        // Children without a control site are passed over. The names must match exactly, including
        // case.
        if (auto* site = CControlHost::GetSite(child); site && site->GetExtenderName().toUtf16() == wanted)
            return child;
    }
    return nullptr;
}

HRESULT CPopUp::ShowPopUp()
{
    if (!m_window.m_hWnd)
        return S_OK;
    // A second pop-up would leave the first one open with no way to close it.
    ClosePopUp();
    // The event comes before the sizes and the control name are read, so a handler can still set
    // PopWidth, PopHeight or CtrlName for this opening.
    Fire_BeforePopUp();
    m_buttonEnabled = false;
    InvalidateControl();
    RECT field{};
    ::GetWindowRect(m_window.m_hWnd, &field);
    const long tppX = twipsPerPixel(Axis::Horizontal);
    const long tppY = twipsPerPixel(Axis::Vertical);
    const long screenTwips = ::GetSystemMetrics(SM_CYSCREEN) * tppY;
    int y = field.bottom;
    // Compared in twips. With 15 twips per pixel, a 768 pixel screen has 11520; a field ending at
    // 740 and a height of 900 need 11100 + 900 = 12000, so the pop-up goes above. If the field's
    // top is 716, y becomes 716 - 60 = 656. An exact fit also goes above, and y never falls below
    // 0.
    if (screenTwips <= m_popHeight + tppY * field.bottom)
        y = std::max<int>(0, vb::RoundHalfEven(field.top - static_cast<double>(m_popHeight) / tppY));
    const int width = vb::RoundHalfEven(static_cast<double>(m_popWidth) / tppX);
    const int height = vb::RoundHalfEven(static_cast<double>(m_popHeight) / tppY);
    const HWND owner = ::GetAncestor(m_window.m_hWnd, GA_ROOT);
    m_popUp = ::CreateWindowExW(WS_EX_TOOLWINDOW, u"Static", u"", WS_POPUP | WS_VISIBLE, field.left, y, width,
        height, owner, nullptr, nullptr, nullptr);
    // Without a window there will be no close to enable the arrow again, so it is done here.
    if (!m_popUp) {
        m_buttonEnabled = true;
        return E_FAIL;
    }
    ::SendMessageW(owner, WM_NCACTIVATE, 1, 0);
    // The former procedure is kept for two uses: popUpProcedure passes on to it what it does not
    // handle, and ClosePopUp restores it.
    m_popUpPrevious = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_popUp, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_slot.procedure())));
    // An empty name is a valid choice and gives an empty pop-up. A name that matches no control
    // returns an error, but the pop-up stays open until something closes it.
    if (m_ctrlName.empty())
        return S_OK;
    m_hosted = hostedWindow();
    if (!m_hosted)
        return CTL_E_INVALIDPROPERTYVALUE;
    ::SetParent(m_hosted, m_popUp);
    ::MoveWindow(m_hosted, 0, 0, width, height, TRUE);
    ::ShowWindow(m_hosted, SW_SHOW);
    return S_OK;
}

HRESULT CPopUp::ClosePopUp()
{
    if (!m_popUp)
        return S_OK;
    const HWND popUp = m_popUp;
    // Cleared before any window call, because hiding and destroying can send WM_ACTIVATE back into
    // popUpProcedure. With m_popUp null, that message no longer matches and a nested ClosePopUp
    // returns at once.
    m_popUp = nullptr;
    // The borrowed control must leave before the pop-up is destroyed, since destroying a window
    // destroys its children too.
    if (m_hosted && ::IsWindow(m_hosted)) {
        ::ShowWindow(m_hosted, SW_HIDE);
        ::SetParent(m_hosted, form());
    }
    m_hosted = nullptr;
    if (::IsWindow(popUp)) {
        ::SetWindowLongPtrW(popUp, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_popUpPrevious));
        ::DestroyWindow(popUp);
    }
    m_buttonEnabled = true;
    if (m_window.m_hWnd) {
        InvalidateControl();
        ::SendMessageW(::GetAncestor(m_window.m_hWnd, GA_ROOT), WM_NCACTIVATE, 1, 0);
    }
    // Raised last, so a handler finds the pop-up closed and may open it again.
    if (!m_closingForFocus)
        Fire_AfterPopUp();
    return S_OK;
}

LRESULT CPopUp::popUpProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC previous = m_popUpPrevious;
    // The comparison with m_popUp ignores a deactivation that the closing itself causes.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && hwnd == m_popUp) {
        ::SendMessageW(::GetAncestor(m_window.m_hWnd, GA_ROOT), WM_NCACTIVATE, 0, 0);
        ClosePopUp();
        return 0;
    }
    return previous ? ::CallWindowProcW(previous, hwnd, message, wParam, lParam)
                    : ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void CPopUp::closeForFocus()
{
    // The flag mutes AfterPopUp for this one close and is reset right after, so other closes still
    // raise it.
    m_closingForFocus = true;
    ClosePopUp();
    m_closingForFocus = false;
}

HRESULT CPopUp::UserControl_EnterFocus()
{
    closeForFocus();
    return S_OK;
}

HRESULT CPopUp::About()
{
    ::MessageBoxW(m_window.m_hWnd, u"Pop-up container of the DUVE application services.", u"About PopUp",
        MB_OK | MB_ICONINFORMATION);
    return S_OK;
}

HRESULT CPopUp::get_PopWidth(LONG* pVal) { return valueOut(m_popWidth, pVal); }

HRESULT CPopUp::put_PopWidth(LONG newVal)
{
    // A refused value leaves the old width in place. An accepted one does not resize an open
    // pop-up, because ShowPopUp reads it only on opening.
    if (newVal < kSmallestSide)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_popWidth = newVal;
    PropertyChanged("PopWidth");
    return S_OK;
}

HRESULT CPopUp::get_PopHeight(LONG* pVal) { return valueOut(m_popHeight, pVal); }

HRESULT CPopUp::put_PopHeight(LONG newVal)
{
    if (newVal < kSmallestSide)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_popHeight = newVal;
    PropertyChanged("PopHeight");
    return S_OK;
}

void CPopUp::DoPropExchange(CPropExchange* px)
{
    // The same calls load and save. The strings pass through these temporaries, which are copied
    // back to the members only when loading.
    CString text(m_text);
    CString name(m_ctrlName);
    PX_Long(px, "PopWidth", m_popWidth, kSmallestSide);
    PX_Long(px, "PopHeight", m_popHeight, kSmallestSide);
    PX_String(px, "Text", text, "");
    PX_Enabled(px, m_surface);
    PX_Long(px, "ItemData", m_itemData, 0);
    PX_String(px, "CtrlName", name, "");
    PX_Font(px, m_surface, AmbientFontObject().get());
    if (!px->IsLoading())
        return;
    m_text = text.toUtf16();
    m_ctrlName = name.toUtf16();
    // A stored size below the smallest pop-up is raised to it.
    m_popWidth = std::max(m_popWidth, kSmallestSide);
    m_popHeight = std::max(m_popHeight, kSmallestSide);
    // The loaded Enabled value is so far only in m_surface, and the window has to follow it.
    ApplyEnabledToWindow();
}

void CPopUp::OnDraw(CDC* dc, const CRect& bounds)
{
    const HDC hdc = dc->GetSafeHdc();
    const SIZE size{bounds.Width(), bounds.Height()};
    CControlSurface::Drawing drawing(m_surface, hdc, size);
    m_surface.Cls();
    const int button = ::GetSystemMetrics(SM_CXVSCROLL);
    const auto textHeight = static_cast<int>(m_surface.TextHeight(m_text));
    m_surface.m_currentX = 2;
    // Centres the text: a field 24 high with text 16 high starts at 12 - 8 = 4.
    m_surface.m_currentY = size.cy / 2 - textHeight / 2;
    m_surface.Print(m_text);
    // In a field narrower than the button, the arrow starts at 0 instead of left of the field.
    RECT arrow{std::max(0, static_cast<int>(size.cx) - button), 0, size.cx, size.cy};
    UINT state = DFCS_SCROLLCOMBOBOX;
    // Inactive takes precedence over pushed, so the arrow stays grey while the pop-up is open.
    if (!m_surface.m_enabled || !m_buttonEnabled)
        state |= DFCS_INACTIVE;
    else if (m_click.Pressed())
        state |= DFCS_PUSHED;
    ::DrawFrameControl(hdc, &arrow, DFC_SCROLL, state);
}

// The press takes the capture, so that a release off the field still raises the arrow; only a
// release on the field opens the pop-up.
bool CPopUp::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        m_click.Press(m_window);
        InvalidateControl();
        result = 0;
        return true;
    case WM_LBUTTONUP:
        // A release without a press before it ends here and opens nothing.
        if (m_click.Release(m_window)) {
            InvalidateControl();
            if (ClickTracker::Inside(m_window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), ClickTracker::Edges::Excluded))
                ShowPopUp();
        }
        result = 0;
        return true;
    // Returning false leaves the message to the normal handling after the pop-up has closed.
    case WM_SETFOCUS:
        closeForFocus();
        return false;
    // The field's window still exists at this point, so form() can still find the parent that gets
    // the borrowed control back.
    case WM_DESTROY:
        ClosePopUp();
        return false;
    default:
        return false;
    }
}
