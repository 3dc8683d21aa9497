/*
 * Keeps a tool bar's buttons in one vector and works out their rectangles from the left whenever
 * they are measured, hit or painted, so no layout is stored. Messages that name a command find
 * their button through indexOf(), while those that take an index check it against the vector. A
 * press is held as an index in m_pressed, followed under mouse capture and settled on release,
 * where check() updates the button before WM_COMMAND goes to the parent. Because the press is an
 * index, inserting or deleting a button cancels it.
 */
#include "platform/controls/Toolbar.h"

#include "platform/controls/ClassicLook.h"
#include "platform/controls/ControlsApi.h"

#include <algorithm>

namespace {

constexpr int kSeparatorWidth = 8;
constexpr int kImagePadding = 7;
constexpr int kTextPadding = 12;

// A separator is kept in the same vector as the buttons, so it takes up an index and a width.
bool isSeparator(const TBBUTTON& data) { return data.fsStyle & BTNS_SEP; }

} // namespace

LRESULT Toolbar::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TB_BUTTONSTRUCTSIZE:
        return 0;
    case TB_BUTTONCOUNT:
        return static_cast<LRESULT>(m_buttons.size());
    case TB_INSERTBUTTONW:
        // An index past the end is cut to the size, so -1 as an unsigned value appends.
        return insert(std::min(static_cast<std::size_t>(wParam), m_buttons.size()),
                      reinterpret_cast<const TBBUTTON*>(lParam));
    case TB_ADDBUTTONSW: {
        // wParam is the number of entries in the array. A count of 0 with a valid pointer adds
        // nothing and still returns TRUE.
        const auto* added = reinterpret_cast<const TBBUTTON*>(lParam);
        for (WPARAM i = 0; added && i < wParam; ++i) {
            if (!insert(m_buttons.size(), added + i))
                return FALSE;
        }
        return added ? TRUE : FALSE;
    }
    case TB_DELETEBUTTON:
        if (wParam >= m_buttons.size())
            return FALSE;
        m_buttons.erase(m_buttons.begin() + static_cast<std::ptrdiff_t>(wParam));
        // Deleting button 1 during a press on button 2 would otherwise leave the press on the
        // button that moved into place 2.
        m_pressed = -1;
        invalidate();
        return TRUE;
    case TB_GETBUTTON:
        if (wParam >= m_buttons.size() || !lParam)
            return FALSE;
        *reinterpret_cast<TBBUTTON*>(lParam) = m_buttons[wParam].data;
        return TRUE;
    case TB_COMMANDTOINDEX:
        return indexOf(wParam);
    case TB_GETRECT: {
        const int index = indexOf(wParam);
        if (index < 0 || !lParam)
            return FALSE;
        *reinterpret_cast<RECT*>(lParam) = buttonRect(static_cast<std::size_t>(index));
        return TRUE;
    }
    case TB_SETSTATE:
        return setState(wParam, static_cast<BYTE>(LOWORD(static_cast<ULONG_PTR>(lParam))));
    case TB_GETSTATE: {
        const int index = indexOf(wParam);
        // -1 marks an unknown command, since 0 is a valid state: a button with no flags set.
        return index < 0 ? -1 : m_buttons[static_cast<std::size_t>(index)].data.fsState;
    }
    case TB_ENABLEBUTTON:
        return changeState(wParam, TBSTATE_ENABLED, LOWORD(static_cast<ULONG_PTR>(lParam)) != 0);
    case TB_CHECKBUTTON:
        return changeState(wParam, TBSTATE_CHECKED, LOWORD(static_cast<ULONG_PTR>(lParam)) != 0);
    case TB_ISBUTTONCHECKED: {
        const int index = indexOf(wParam);
        return index >= 0 && (m_buttons[static_cast<std::size_t>(index)].data.fsState & TBSTATE_CHECKED);
    }
    case TB_SETIMAGELIST: {
        // Only the handle is swapped. The old list goes back to the caller, and this class
        // destroys neither.
        auto* old = m_images;
        m_images = reinterpret_cast<HIMAGELIST>(lParam);
        invalidate();
        return reinterpret_cast<LRESULT>(old);
    }
    case TB_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(m_images);
    case WM_LBUTTONDOWN:
    // In a window class that asks for double-clicks, the second of two quick presses arrives as
    // this message; without the case that press would be lost.
    case WM_LBUTTONDBLCLK:
        onButtonDown(lParam);
        return 0;
    case WM_MOUSEMOVE:
        if (m_pressed >= 0) {
            const bool inside = hitTest(lParam) == m_pressed;
            // Repaints only when the pointer crosses the button's edge, not on every move. The
            // press itself lasts, so coming back pushes the button in again.
            if (inside != m_pressInside) {
                m_pressInside = inside;
                invalidate();
            }
        }
        return 0;
    case WM_LBUTTONUP:
        onButtonUp(lParam);
        return 0;
    // Losing the capture to another window ends the press without sending a command.
    case WM_CAPTURECHANGED:
        if (m_pressed >= 0) {
            m_pressed = -1;
            invalidate();
        }
        return 0;
    default:
        return handleDefault(message, wParam, lParam);
    }
}

bool Toolbar::insert(std::size_t at, const TBBUTTON* given)
{
    if (!given)
        return false;
    // The caller's struct is copied whole, then its iString is cleared below, so the stored data
    // keeps no pointer into the caller's memory. TB_GETBUTTON therefore returns 0 there; the text
    // lives in Button::text.
    Button button{*given, {}};
    // The text is copied: the caller's buffer need not outlive the call.
    if (given->iString && !IS_INTRESOURCE(reinterpret_cast<LPCWSTR>(given->iString)))
        button.text = reinterpret_cast<LPCWSTR>(given->iString);
    button.data.iString = 0;
    m_buttons.insert(m_buttons.begin() + static_cast<std::ptrdiff_t>(at), std::move(button));
    m_pressed = -1;
    invalidate();
    return true;
}

// Returns the first button with this command, or -1. Separators are passed over because their
// idCommand may equal that of a real button.
int Toolbar::indexOf(WPARAM command) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (!isSeparator(m_buttons[i].data) && m_buttons[i].data.idCommand == static_cast<int>(command))
            return static_cast<int>(i);
    }
    return -1;
}

LRESULT Toolbar::setState(WPARAM command, BYTE state)
{
    const int index = indexOf(command);
    if (index < 0)
        return FALSE;
    m_buttons[static_cast<std::size_t>(index)].data.fsState = state;
    invalidate();
    return TRUE;
}

LRESULT Toolbar::changeState(WPARAM command, BYTE flag, bool on)
{
    const int index = indexOf(command);
    if (index < 0)
        return FALSE;
    const BYTE state = m_buttons[static_cast<std::size_t>(index)].data.fsState;
    // Touches one flag and keeps the rest: with TBSTATE_ENABLED (4) set, switching TBSTATE_CHECKED
    // (1) on gives 5, and switching it off again gives 4.
    return setState(command, static_cast<BYTE>(on ? state | flag : state & ~flag));
}

// A button with a usable image is as wide as the image plus padding, whatever its text: 16 pixels
// give 23. Otherwise the text is measured, and 30 pixels give 42. paintButton() chooses between
// image and text by the same test, so the two must change together.
int Toolbar::buttonWidth(const Button& button) const
{
    if (button.data.fsState & TBSTATE_HIDDEN)
        return 0;
    if (isSeparator(button.data))
        return kSeparatorWidth;
    int imageWidth = 0;
    int imageHeight = 0;
    if (m_images && button.data.iBitmap >= 0 && ImageList_GetIconSize(m_images, &imageWidth, &imageHeight))
        return imageWidth + kImagePadding;
    HDC dc = GetDC(hwnd());
    HGDIOBJ old = SelectObject(dc, font());
    const int width = classic::textWidth(dc, button.text) + kTextPadding;
    // The DC must get its own font back before it is released.
    SelectObject(dc, old);
    ReleaseDC(hwnd(), dc);
    return width;
}

// Adds up the widths before the button, starting one pixel in. With three buttons of 23, the one
// at index 2 spans 47 to 70. The index must be valid, as it is not checked here.
RECT Toolbar::buttonRect(std::size_t index) const
{
    const RECT client = clientRect();
    int left = 1;
    for (std::size_t i = 0; i < index; ++i)
        left += buttonWidth(m_buttons[i]);
    return RECT{left, client.top + 1, left + buttonWidth(m_buttons[index]), client.bottom - 1};
}

int Toolbar::hitTest(LPARAM point) const
{
    // The words are read as signed because, under capture, the pointer can be left of or above the
    // window: 0xFFFF must mean -1, not 65535.
    const POINT at{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))};
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const RECT rect = buttonRect(i);
        // Right and bottom edges are excluded, so a pixel on the border of two buttons belongs to
        // the second, and a hidden button, being 0 wide, is never hit. Separators can be hit;
        // isUsable() turns them away.
        if (at.x >= rect.left && at.x < rect.right && at.y >= rect.top && at.y < rect.bottom)
            return static_cast<int>(i);
    }
    return -1;
}

bool Toolbar::isUsable(std::size_t index) const
{
    const auto& data = m_buttons[index].data;
    return !isSeparator(data) && (data.fsState & TBSTATE_ENABLED) && !(data.fsState & TBSTATE_HIDDEN);
}

void Toolbar::onButtonDown(LPARAM point)
{
    const int index = hitTest(point);
    if (index < 0 || !isUsable(static_cast<std::size_t>(index)) || !isEnabled())
        return;
    // With the capture, the release arrives here even when the pointer has left the tool bar.
    SetCapture(hwnd());
    m_pressed = index;
    m_pressInside = true;
    invalidate();
}

void Toolbar::onButtonUp(LPARAM point)
{
    if (m_pressed < 0)
        return;
    const auto index = static_cast<std::size_t>(m_pressed);
    const bool clicked = hitTest(point) == m_pressed;
    // Cleared before ReleaseCapture(), which sends WM_CAPTURECHANGED at once; that handler then
    // finds no press to cancel.
    m_pressed = -1;
    ReleaseCapture();
    invalidate();
    // Looked up again because the button may have been disabled or hidden while it was held down.
    if (!clicked || index >= m_buttons.size() || !isUsable(index))
        return;
    // Runs before the command is sent, so a parent that asks TB_ISBUTTONCHECKED in its handler
    // gets the new state. Nothing here touches m_buttons after the send, so the handler may delete
    // buttons.
    check(index);
    SendMessageW(parent(), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(m_buttons[index].data.idCommand), BN_CLICKED),
                 reinterpret_cast<LPARAM>(hwnd()));
}

// A check button toggles; a button of a check group is the one of its run that is down.
void Toolbar::check(std::size_t index)
{
    auto& data = m_buttons[index].data;
    if (!(data.fsStyle & BTNS_CHECK))
        return;
    if (!(data.fsStyle & BTNS_GROUP)) {
        data.fsState ^= TBSTATE_CHECKED;
        return;
    }
    const auto inGroup = [this](std::size_t i) {
        // BTNS_CHECKGROUP is two bits, so the whole mask is compared; testing for any bit would
        // let a plain check button into the run.
        return !isSeparator(m_buttons[i].data) && (m_buttons[i].data.fsStyle & BTNS_CHECKGROUP) == BTNS_CHECKGROUP;
    };
    // Walks back to the start of the run, then clears forward to its end. With a separator at 2
    // and group buttons at 3 to 5, a click on 4 clears 3, 4 and 5 and then sets 4. Clicking the
    // button that is already down leaves it down.
    std::size_t first = index;
    while (first > 0 && inGroup(first - 1))
        --first;
    for (std::size_t i = first; i < m_buttons.size() && inGroup(i); ++i)
        m_buttons[i].data.fsState &= static_cast<BYTE>(~TBSTATE_CHECKED);
    data.fsState |= TBSTATE_CHECKED;
}

void Toolbar::paint(HDC dc)
{
    classic::fill(dc, clientRect(), COLOR_BTNFACE);
    HGDIOBJ old = SelectObject(dc, font());
    SetBkMode(dc, TRANSPARENT);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const auto& button = m_buttons[i];
        if (isSeparator(button.data) || (button.data.fsState & TBSTATE_HIDDEN))
            continue;
        // A held button looks pushed only while the pointer is over it; a checked one stays so.
        const bool pushed = (button.data.fsState & (TBSTATE_CHECKED | TBSTATE_PRESSED)) ||
                            (m_pressed == static_cast<int>(i) && m_pressInside);
        paintButton(dc, button, buttonRect(i), pushed);
    }
    SelectObject(dc, old);
}

void Toolbar::paintButton(HDC dc, const Button& button, RECT rect, bool pushed)
{
    classic::buttonFrame(dc, rect, pushed, false);
    // A checked button is lit inside its sunken frame, as Windows shows a tool that stays down.
    if (button.data.fsState & TBSTATE_CHECKED)
        classic::fill(dc, RECT{rect.left + 2, rect.top + 2, rect.right - 2, rect.bottom - 2}, COLOR_3DHILIGHT);
    const bool enabled = (button.data.fsState & TBSTATE_ENABLED) && isEnabled();
    const int shift = pushed ? 1 : 0;
    int imageWidth = 0;
    int imageHeight = 0;
    if (!m_images || button.data.iBitmap < 0 || !ImageList_GetIconSize(m_images, &imageWidth, &imageHeight)) {
        RECT inside{rect.left + shift, rect.top + shift, rect.right + shift, rect.bottom + shift};
        classic::text(dc, button.text, inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
        return;
    }
    // Centres the image, one pixel further right and down when pushed: between 1 and 24, a
    // 16-pixel image starts at 4, or at 5 when pushed.
    const int x = (rect.left + rect.right - imageWidth) / 2 + shift;
    const int y = (rect.top + rect.bottom - imageHeight) / 2 + shift;
    ImageList_Draw(m_images, button.data.iBitmap, dc, x, y, ILD_TRANSPARENT);
    if (enabled)
        return;
    // Greyed as Windows greys a disabled tool: every other pixel of the image the face colour.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int row = 0; row < imageHeight; ++row) {
        // Even rows start at column 0 and odd rows at 1, which makes a checkerboard.
        for (int column = row % 2; column < imageWidth; column += 2)
            SetPixel(dc, x + column, y + row, face);
    }
}
