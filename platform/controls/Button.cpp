/*
 * Turns window messages into the state of a button and draws it in the classic look. Mouse and
 * Space presses set m_pushed, and a completed press ends in click(), which updates the check state
 * of the automatic kinds and then notifies the parent. State changes go through setCheck and
 * setPushed, which request a repaint only when something changed. The kind, taken from the style
 * bits, decides how messages are treated and which paint method runs.
 */
#include "platform/controls/Button.h"

#include "platform/controls/ClassicLook.h"

namespace {

constexpr int kBoxSize = 13;

// The coordinates are signed: while the mouse is captured, the pointer may be left of or above the
// client area.
bool isPointInside(HWND hwnd, LPARAM lParam)
{
    RECT client;
    GetClientRect(hwnd, &client);
    return PtInRect(&client, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

} // namespace

LRESULT Button::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return dialogCode();
    case WM_NCHITTEST:
        // A group box frames other controls: clicks pass through it to them.
        return kind() == BS_GROUPBOX ? HTTRANSPARENT : HTCLIENT;
    case BM_GETCHECK:
        // The kind can change through BM_SETSTYLE while m_check keeps its value, so a kind without
        // a check mark answers unchecked here.
        return isCheckable() ? m_check : BST_UNCHECKED;
    case BM_SETCHECK:
        setCheck(static_cast<UINT>(wParam));
        return 0;
    case BM_GETSTATE:
        return m_check | (m_pushed ? BST_PUSHED : 0) | (hasFocus() ? BST_FOCUS : 0);
    case BM_SETSTATE:
        setPushed(wParam != 0);
        return 0;
    case BM_SETSTYLE:
        // Only the type bits are replaced; flags such as BS_NOTIFY or BS_MULTILINE stay as they
        // were.
        setStyle((style() & ~BS_TYPEMASK) | (static_cast<DWORD>(wParam) & BS_TYPEMASK));
        if (lParam)
            invalidate();
        return 0;
    case BM_CLICK:
        click();
        return 0;
    case BM_GETIMAGE:
        return wParam == m_imageType ? reinterpret_cast<LRESULT>(m_image) : 0;
    case BM_SETIMAGE: {
        // The previous handle goes back to the sender whatever its type was. Button deletes
        // neither the old image nor the new one.
        auto old = m_image;
        m_image = reinterpret_cast<HANDLE>(lParam);
        m_imageType = static_cast<UINT>(wParam);
        invalidate();
        return reinterpret_cast<LRESULT>(old);
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // These kinds report the double click instead of starting a press, so the button-up that
        // follows finds m_tracking false and does nothing. For the others the second press counts
        // like a first one, so that fast clicking loses no clicks.
        if (message == WM_LBUTTONDBLCLK && (isRadio() || kind() == BS_OWNERDRAW || (style() & BS_NOTIFY))) {
            notifyCommand(BN_DOUBLECLICKED);
            return 0;
        }
        onButtonDown();
        return 0;
    case WM_LBUTTONUP:
        onButtonUp();
        return 0;
    case WM_MOUSEMOVE:
        onMouseMove(lParam);
        return 0;
    case WM_CAPTURECHANGED:
        // Also arrives from the ReleaseCapture in onButtonUp. When another window takes the
        // capture, this cancels the press without a click.
        m_tracking = false;
        setPushed(false);
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE)
            setPushed(true);
        return 0;
    case WM_KEYUP:
        // Space clicks on release, and only if the press is still in force: losing the focus in
        // between clears m_pushed.
        if (wParam == VK_SPACE && m_pushed) {
            setPushed(false);
            click();
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        onFocus(message == WM_SETFOCUS);
        return 0;
    case WM_SETTEXT: {
        // The default procedure has to store the new text before the repaint is requested.
        auto result = DefWindowProcW(hwnd(), message, wParam, lParam);
        invalidate();
        return result;
    }
    default:
        return handleDefault(message, wParam, lParam);
    }
}

bool Button::isPushButton() const
{
    auto type = kind();
    return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_USERBUTTON;
}

bool Button::isCheckable() const
{
    switch (kind()) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

bool Button::isRadio() const
{
    return kind() == BS_RADIOBUTTON || kind() == BS_AUTORADIOBUTTON;
}

// Read by the dialog manager to find the default button, and by uncheckGroupSiblings of a
// neighbouring button to recognise radio buttons.
LRESULT Button::dialogCode() const
{
    switch (kind()) {
    case BS_DEFPUSHBUTTON:
        return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_PUSHBUTTON:
    case BS_USERBUTTON:
    case BS_OWNERDRAW:
        return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
        return DLGC_STATIC;
    default:
        return DLGC_BUTTON;
    }
}

void Button::setCheck(UINT state)
{
    if (!isCheckable())
        return;
    auto type = kind();
    // A button with two states cannot show the third one and takes it as checked.
    if (state == BST_INDETERMINATE && type != BS_3STATE && type != BS_AUTO3STATE)
        state = BST_CHECKED;
    state &= 3;
    if (state == m_check)
        return;
    m_check = state;
    // A checked radio button is the one that Tab stops at in its group.
    if (type == BS_AUTORADIOBUTTON) {
        // Unchecking through BM_SETCHECK comes here too, so the siblings cleared by
        // uncheckGroupSiblings lose their tab stop as the new choice gains it.
        auto newStyle = m_check ? style() | WS_TABSTOP : style() & ~WS_TABSTOP;
        setStyle(newStyle);
    }
    invalidate();
}

void Button::setPushed(bool pushed)
{
    if (pushed == m_pushed)
        return;
    m_pushed = pushed;
    invalidate();
}

void Button::click()
{
    switch (kind()) {
    case BS_AUTOCHECKBOX:
        setCheck(m_check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
        break;
    case BS_AUTO3STATE:
        // Cycles unchecked, checked, indeterminate and back to unchecked: 0, 1, 2, 0.
        setCheck((m_check + 1) % 3);
        break;
    case BS_AUTORADIOBUTTON:
        // Clicking a radio button that is already checked changes nothing here, but the siblings
        // are still cleared and the parent still hears of the click.
        setCheck(BST_CHECKED);
        uncheckGroupSiblings();
        break;
    // Kinds that are not automatic keep their state; changing it is left to the parent.
    default:
        break;
    }
    // Last: the parent may destroy the button when it hears of the click.
    notifyCommand(BN_CLICKED);
}

// The group runs from the nearest WS_GROUP sibling at or before this button to the next one.
void Button::uncheckGroupSiblings()
{
    auto owner = parent();
    if (!owner)
        return;
    auto start = hwnd();
    // For siblings A (WS_GROUP), B, C, D (WS_GROUP) and a click on C, this walks back to A. The
    // loop below then clears A and B and stops at D. Without any WS_GROUP before the button, the
    // group begins at the first sibling.
    while (!(GetWindowLongPtrW(start, GWL_STYLE) & WS_GROUP)) {
        auto previous = GetWindow(start, GW_HWNDPREV);
        if (!previous)
            break;
        start = previous;
    }
    for (auto sibling = start; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
        if (sibling != start && (GetWindowLongPtrW(sibling, GWL_STYLE) & WS_GROUP))
            break;
        if (sibling == hwnd())
            continue;
        // Asking for the dialog code leaves check boxes and other controls in the same group
        // alone.
        if (SendMessageW(sibling, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)
            SendMessageW(sibling, BM_SETCHECK, BST_UNCHECKED, 0);
    }
}

void Button::onButtonDown()
{
    if (kind() == BS_GROUPBOX)
        return;
    SetFocus(hwnd());
    // With the capture, moves and the button-up still arrive when the pointer has left the button.
    SetCapture(hwnd());
    m_tracking = true;
    setPushed(true);
}

void Button::onButtonUp()
{
    if (!m_tracking)
        return;
    // Saved first because ReleaseCapture sends WM_CAPTURECHANGED, whose handler clears m_pushed.
    // The flag is false if the pointer was outside at release, and then there is no click.
    bool wasPushed = m_pushed;
    m_tracking = false;
    ReleaseCapture();
    setPushed(false);
    if (wasPushed)
        click();
}

void Button::onMouseMove(LPARAM lParam)
{
    // Dragging off the button raises it and dragging back lowers it again. Moves without a press
    // are ignored.
    if (m_tracking)
        setPushed(isPointInside(hwnd(), lParam));
}

void Button::onFocus(bool gained)
{
    // Cancels a press made with Space, whose key-up will go elsewhere. A mouse press is governed
    // by the capture instead.
    if (!gained && m_pushed && !m_tracking)
        setPushed(false);
    invalidate();
    if (style() & BS_NOTIFY)
        notifyCommand(gained ? BN_SETFOCUS : BN_KILLFOCUS);
}

void Button::paint(HDC dc)
{
    auto client = clientRect();
    switch (kind()) {
    case BS_GROUPBOX:
        paintGroupBox(dc, client);
        return;
    case BS_OWNERDRAW:
        paintOwnerDraw(dc, client);
        return;
    default:
        if (isPushButton() || (style() & BS_PUSHLIKE))
            paintPush(dc, client);
        else
            paintCheck(dc, client);
        return;
    }
}

void Button::paintPush(HDC dc, const RECT& client)
{
    // The returned brush is not needed, as buttonFrame fills the face itself.
    controlColor(dc, WM_CTLCOLORBTN);
    // A push-like check box or radio button stays down for as long as it is checked.
    bool pushed = m_pushed || ((style() & BS_PUSHLIKE) && m_check == BST_CHECKED);
    classic::buttonFrame(dc, client, pushed, kind() == BS_DEFPUSHBUTTON);
    RECT inner = client;
    InflateRect(&inner, -3, -3);
    if (pushed)
        OffsetRect(&inner, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    if (m_image) {
        auto size = classic::imageSize(m_image, m_imageType);
        classic::drawImage(dc, m_image, m_imageType, (inner.left + inner.right - size.cx) / 2,
                           (inner.top + inner.bottom - size.cy) / 2);
    } else {
        // DT_VCENTER works only on a single line, so multi-line labels start at the top.
        auto format = (style() & BS_MULTILINE) ? DT_CENTER | DT_WORDBREAK : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
        paintLabel(dc, inner, format);
    }
    if (hasFocus())
        classic::focusRect(dc, client, 4);
}

void Button::paintCheck(HDC dc, const RECT& client)
{
    auto brush = controlColor(dc, WM_CTLCOLORSTATIC);
    FillRect(dc, &client, brush);
    bool leftText = style() & BS_LEFTTEXT;
    // Centres the box: in a client area 20 high, it takes rows 3 to 15.
    int top = (client.top + client.bottom - kBoxSize) / 2;
    int boxLeft = leftText ? client.right - kBoxSize : client.left;
    RECT box{boxLeft, top, boxLeft + kBoxSize, top + kBoxSize};
    // A radio button already shows its dot while it is held down; a check box shows only its real
    // state.
    if (isRadio())
        classic::radioButton(dc, box, m_check == BST_CHECKED || m_pushed, isEnabled());
    else
        classic::checkBox(dc, box, m_check, isEnabled());
    RECT label = client;
    if (leftText)
        label.right = box.left - 4;
    else
        label.left = box.right + 4;
    auto format = (style() & BS_MULTILINE) ? DT_WORDBREAK : DT_VCENTER | DT_SINGLELINE;
    paintLabel(dc, label, format);
    if (!hasFocus())
        return;
    RECT focus = label;
    DrawTextW(dc, text().c_str(), -1, &focus, DT_CALCRECT | DT_SINGLELINE);
    // Places the rectangle around the centred line of text: for a client height of 20 and text 16
    // high, top is 1 and bottom 19.
    focus.top = (client.top + client.bottom - (focus.bottom - focus.top)) / 2 - 1;
    focus.bottom = client.bottom - (focus.top - client.top);
    InflateRect(&focus, 1, 0);
    DrawFocusRect(dc, &focus);
}

void Button::paintGroupBox(HDC dc, const RECT& client)
{
    auto brush = controlColor(dc, WM_CTLCOLORSTATIC);
    auto label = text();
    int half = lineHeight() / 2;
    RECT frame = client;
    // Lowers the frame by half a line so that its top edge runs through the middle of the caption.
    frame.top += half;
    // Only the frame: a group box is transparent over the controls it surrounds.
    RECT edge = frame;
    DrawEdge(dc, &edge, EDGE_ETCHED, BF_RECT);
    if (label.empty())
        return;
    // Painting this strip cuts a gap into the edge just drawn, so it has to come after DrawEdge. A
    // caption 40 wide clears 7 to 49 and its text starts at 8, one pixel of margin on each side.
    RECT caption{client.left + 7, client.top, client.left + 9 + classic::textWidth(dc, label), client.top + 2 * half};
    FillRect(dc, &caption, brush);
    caption.left += 1;
    paintLabel(dc, caption, DT_LEFT | DT_SINGLELINE | DT_TOP);
}

void Button::paintOwnerDraw(HDC dc, const RECT& client)
{
    DRAWITEMSTRUCT item;
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(id());
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (m_pushed ? ODS_SELECTED : 0) | (isEnabled() ? 0 : ODS_DISABLED) | (hasFocus() ? ODS_FOCUS : 0);
    item.hwndItem = hwnd();
    item.hDC = dc;
    item.rcItem = client;
    // SendMessageW returns only when the owner has finished drawing, so the structure can live on
    // the stack.
    if (auto owner = parent())
        SendMessageW(owner, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void Button::paintLabel(HDC dc, RECT rect, UINT format)
{
    classic::text(dc, text(), rect, format, isEnabled());
}
