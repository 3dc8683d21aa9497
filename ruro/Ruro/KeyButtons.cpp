/*
 * Turns the buttons directly below a dialog into owner-drawn keys and owns them in a list, through
 * which later calls find a key by its control id. Until subclass has run, setDown and setLabels do
 * nothing and key gives null, as they do for an unknown id. The font step is separate: it measures
 * the captions of the same kind of children and returns a smaller font, but sets it on no window.
 */
#include "ruro/Ruro/KeyButtons.h"

#include "platform/gdi/GdiApi.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kToggleMode = 0;

bool isButtonClass(HWND window)
{
    char16_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return std::u16string_view(name) == u"Button";
}

// The size that does not go below 8 in magnitude, its sign kept.
LONG heldAtEight(double size)
{
    if (size > -8 && size < 8)
        return size < 0 ? -8 : 8;
    return static_cast<LONG>(size);
}

CSize textExtent(HWND window, const LOGFONTW& logFont)
{
    HFONT font = ::CreateFontIndirectW(&logFont);
    HDC dc = ::GetDC(window);
    // The previous object is kept so that it can be selected back: a font must not be deleted
    // while a device context still holds it.
    HGDIOBJ previous = ::SelectObject(dc, font);
    const auto text = CWnd::FromHandle(window)->GetWindowText().toUtf16();
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, previous);
    ::ReleaseDC(window, dc);
    ::DeleteObject(font);
    return CSize(size.cx, size.cy);
}

} // namespace

// A zero height takes the width and a zero width the height; both shrink in the proportion they
// have, the larger one by whole steps, each button's text fitting before the next is tried.
std::optional<LOGFONTW> KeyButtons::fittedFont(CWnd& dialog, LOGFONTW font)
{
    if (font.lfHeight == 0)
        font.lfHeight = font.lfWidth;
    if (font.lfWidth == 0)
        font.lfWidth = font.lfHeight;
    // With both sizes zero there is nothing to scale, and the ratios below would divide by zero.
    if (font.lfHeight == 0)
        return std::nullopt;
    double heightStep = 1.0;
    double widthStep = 1.0;
    // For 24 by 12 the steps are 2 and 1, so one round gives 22 by 11.
    if (font.lfHeight > font.lfWidth)
        heightStep = static_cast<double>(font.lfHeight) / font.lfWidth;
    else
        widthStep = static_cast<double>(font.lfWidth) / font.lfHeight;
    // Sizes may be negative; subtracting a negative step moves them towards zero.
    if (font.lfHeight < 0) {
        heightStep = -heightStep;
        widthStep = -widthStep;
    }
    bool changed = false;
    for (HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!isButtonClass(child))
            continue;
        RECT client{};
        ::GetClientRect(child, &client);
        const LONG width = client.right - client.left + 1;
        const LONG height = client.bottom - client.top + 1;
        // The summed steps are taken from this button's starting size, so rounding does not build
        // up from round to round. The next button starts from the font already shrunk here.
        const LOGFONTW start = font;
        double heightShrink = 0;
        double widthShrink = 0;
        for (CSize extent = textExtent(child, font); extent.cx > width || extent.cy > height;
             extent = textExtent(child, font)) {
            // At the smallest size the text stays as it is rather than the search running on.
            if (std::abs(font.lfHeight) == 8 && std::abs(font.lfWidth) == 8)
                break;
            heightShrink += heightStep;
            widthShrink += widthStep;
            font.lfHeight = heldAtEight(start.lfHeight - std::trunc(heightShrink + 0.5));
            font.lfWidth = heldAtEight(start.lfWidth - std::trunc(widthShrink + 0.5));
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    return font;
}

void KeyButtons::subclass(CWnd& dialog)
{
    for (HWND child = ::GetWindow(dialog.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!isButtonClass(child))
            continue;
        // Read before ModifyStyle replaces the type bits, after which a check box could no longer
        // be told from a push button.
        const DWORD type = static_cast<DWORD>(::GetWindowLongW(child, GWL_STYLE)) & BS_TYPEMASK;
        auto key = std::make_unique<CButtonGraph>();
        if (!key->SubclassWindow(child))
            continue;
        key->ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
        key->SetAcceptFocus(FALSE);
        if (type == BS_AUTOCHECKBOX || type == BS_CHECKBOX)
            key->SetMode(kToggleMode);
        // The window stays tied to the object's address, which does not change when the vector
        // grows, because the vector holds pointers.
        m_keys.push_back(std::move(key));
    }
}

void KeyButtons::setDown(int id, BOOL down)
{
    if (CButtonGraph* shown = key(id))
        shown->SetState(down, TRUE);
}

void KeyButtons::setLabels(int id, const CString& upper, const CString& lower)
{
    CButtonGraph* shown = key(id);
    if (!shown)
        return;
    constexpr UINT kCentredOnLine = 0x202;
    shown->DelString();
    shown->AddString(upper, kCentredOnLine, 0, 0);
    shown->AddString(lower, kCentredOnLine, 0, 1);
}

CButtonGraph* KeyButtons::key(int id) const
{
    for (const auto& key : m_keys) {
        // The id is asked of the window at each lookup; with duplicate ids the button subclassed
        // first wins.
        if (key->GetDlgCtrlID() == id)
            return key.get();
    }
    return nullptr;
}
