/*
 * Turns mouse, timer and keyboard messages into the button's events and keeps its pushed look in
 * step with them. OnMessage hands presses to press(), releases to release() and timer ticks to
 * repeat(). They share m_click, which tracks a left press in progress, and m_pushed, which says
 * whether the face is drawn down. The property setters store a value and notify the host, and
 * disabling the button also ends a press under way.
 */
#include "controls/OuterControls/CSSCommand.h"

#include "platform/activex/ControlErrors.h"
#include "platform/activex/ControlInput.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"
#include "platform/win/VirtualKeys.h"

HRESULT CSSCommand::changed(LPCTSTR name)
{
    PropertyChanged(name);
    InvalidateControl();
    return S_OK;
}

HRESULT CSSCommand::get_Font(IFontDisp** pVal) { return objectOut(m_font, pVal); }

HRESULT CSSCommand::putref_Font(IFontDisp* newVal)
{
    // A null font is refused and the one already held stays.
    if (!newVal)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_font = newVal;
    return changed("Font");
}

HRESULT CSSCommand::get_Enabled(VARIANT_BOOL* pVal) { return flagOut(m_enabled, pVal); }

HRESULT CSSCommand::put_Enabled(VARIANT_BOOL newVal)
{
    SetEnabledState(m_enabled, newVal);
    // Disabling in the middle of a press abandons it: the repeat timer stops, and the button-up
    // that follows finds no press to end, so it raises MouseUp without Click.
    if (!m_enabled && m_click.Release(m_window)) {
        m_pushed = false;
        m_window.KillTimer(kRepeatTimer);
    }
    return changed("Enabled");
}

HRESULT CSSCommand::get_AutoRepeat(VARIANT_BOOL* pVal) { return flagOut(m_autoRepeat, pVal); }

HRESULT CSSCommand::put_AutoRepeat(VARIANT_BOOL newVal)
{
    m_autoRepeat = newVal != VARIANT_FALSE;
    if (!m_autoRepeat && m_window.m_hWnd)
        m_window.KillTimer(kRepeatTimer);
    PropertyChanged("AutoRepeat");
    return S_OK;
}

void CSSCommand::DoPropExchange(CPropExchange* px)
{
    // PX_String works on a CString, so the caption goes through a local and is copied back only on
    // loading.
    CString caption{std::u16string_view(m_caption)};
    PX_String(px, "Caption", caption, "");
    if (px->IsLoading())
        m_caption = caption.toUtf16();
    PX_Font(px, "Font", m_font, AmbientFontObject().get());
    BOOL enabled = m_enabled, autoRepeat = m_autoRepeat;
    PX_Bool(px, "Enabled", enabled, TRUE);
    PX_Bool(px, "AutoRepeat", autoRepeat, FALSE);
    PX_Picture(px, "Picture", m_picture);
    if (px->IsLoading()) {
        m_enabled = enabled != FALSE;
        m_autoRepeat = autoRepeat != FALSE;
    }
}

void CSSCommand::OnDraw(CDC* dc, const CRect& bounds)
{
    DrawButtonFace3D(dc->GetSafeHdc(), bounds, m_pushed, m_enabled, m_caption, m_font.get(), m_picture.get());
}

bool CSSCommand::inside(LPARAM lParam) const
{
    return ClickTracker::Inside(m_window, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), ClickTracker::Edges::Excluded);
}

void CSSCommand::press(UINT message, WPARAM wParam, LPARAM lParam)
{
    MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
    // MouseDown goes out before the test below, so a right press, or one that arrives while
    // disabled, still raises it but does nothing more.
    Fire_MouseDown(args.button, args.shift, static_cast<float>(args.x), static_cast<float>(args.y));
    if (message != WM_LBUTTONDOWN || !m_enabled)
        return;
    m_click.Press(m_window);
    m_pushed = true;
    m_window.SetFocus();
    InvalidateControl();
    // Click comes last: a handler that clears Enabled or AutoRepeat finds the timer already set
    // and can stop it.
    if (m_autoRepeat) {
        m_window.SetTimer(kRepeatTimer, kFirstDelay, nullptr);
        Fire_Click();
    }
}

void CSSCommand::release(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The message is tested first, so letting go of the right button leaves a left press in
    // progress alone.
    const bool wasDown = message == WM_LBUTTONUP && m_click.Release(m_window);
    if (wasDown) {
        m_pushed = false;
        m_window.KillTimer(kRepeatTimer);
        InvalidateControl();
    }
    MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
    Fire_MouseUp(args.button, args.shift, static_cast<float>(args.x), static_cast<float>(args.y));
    if (wasDown && !m_autoRepeat && inside(lParam))
        Fire_Click();
}

// Repeats only while the button is held over the control; the rate follows the first delay.
void CSSCommand::repeat()
{
    // Ticks go on while the pointer is outside but raise nothing. Held over the button, Click
    // comes at about 0, 400, 500 and 600 ms, as setting the same timer id again replaces the first
    // delay.
    if (!m_click.Pressed() || !m_autoRepeat || !m_pushed)
        return;
    m_window.SetTimer(kRepeatTimer, kRepeatRate, nullptr);
    Fire_Click();
}

bool CSSCommand::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        press(message, wParam, lParam);
        return true;
    // The second press of a double click is a press of its own: each tap clicks.
    case WM_LBUTTONDBLCLK:
        press(WM_LBUTTONDOWN, wParam, lParam);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        release(message, wParam, lParam);
        return true;
    case WM_MOUSEMOVE:
        // Redraws only when the pointer crosses the edge during a press, not at every move.
        if (m_click.Pressed() && m_pushed != inside(lParam)) {
            m_pushed = !m_pushed;
            InvalidateControl();
        }
        return true;
    case WM_TIMER:
        if (wParam != kRepeatTimer)
            return false;
        repeat();
        return true;
    case WM_KEYUP:
        if (wParam == VK_SPACE && m_enabled)
            Fire_Click();
        return wParam == VK_SPACE;
    default:
        return false;
    }
}
