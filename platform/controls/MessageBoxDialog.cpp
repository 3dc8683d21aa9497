/*
 * Builds a message box as an in-memory dialog template, runs it modally and returns the id of the
 * button that ended it. The type flags are decoded afresh wherever they are needed, so the layout,
 * the initial focus and the accepted answers all rest on one button list. An optional process-wide
 * hook can answer in place of the user: the dialog posts itself a message once it is initialised,
 * and the hook's answer is turned into a click on a real button. Clicks by the user and by the
 * hook therefore end the box along the same command path.
 */
#include "platform/controls/MessageBoxDialog.h"

#include "platform/com/Bstr.h"
#include "platform/controls/DialogWindow.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/ModalLoops.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Read separately at each use, so it can change while a box is open; askHook loads it once into a
// local and copes with null.
std::atomic<MessageBoxHook> g_hook{nullptr};

// Private to this dialog: 0x8000 + 0x3FF0 = 0xBFF0, still inside the WM_APP range that ends at
// 0xBFFF.
constexpr UINT kAskHook = WM_APP + 0x3FF0;
constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;
constexpr WORD kFontPoints = 8;
constexpr int kIconSize = 32;
// Layout in dialog units.
constexpr short kMargin = 7;
constexpr short kButtonWidth = 50;
constexpr short kButtonHeight = 14;
constexpr short kButtonGap = 4;

DialogItemTemplate makeItem(WORD classOrdinal, std::u16string text, int id, DWORD style, short x, short y, short cx,
                            short cy)
{
    DialogItemTemplate item;
    item.style = WS_CHILD | WS_VISIBLE | style;
    item.x = x;
    item.y = y;
    item.cx = cx;
    item.cy = cy;
    item.id = static_cast<DWORD>(id);
    item.windowClass.ordinal = classOrdinal;
    item.text.name = std::move(text);
    return item;
}

void fillPolygon(HDC dc, const POINT* points, int count, COLORREF fill, COLORREF outline)
{
    // The old brush and pen go back into the DC before the new ones are deleted, because a GDI
    // object must not be deleted while it is selected.
    auto brush = CreateSolidBrush(fill);
    auto pen = CreatePen(PS_SOLID, 1, outline);
    auto oldBrush = SelectObject(dc, brush);
    auto oldPen = SelectObject(dc, pen);
    Polygon(dc, points, count);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void fillCircle(HDC dc, const RECT& box, COLORREF fill, COLORREF outline)
{
    auto brush = CreateSolidBrush(fill);
    auto pen = CreatePen(PS_SOLID, 1, outline);
    auto oldBrush = SelectObject(dc, brush);
    auto oldPen = SelectObject(dc, pen);
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void drawSymbol(HDC dc, const RECT& box, LPCWSTR symbol, COLORREF color)
{
    // A negative height asks for the character height rather than the cell height, so the glyph is
    // about 22 pixels tall inside the 32-pixel icon.
    auto font = CreateFontW(-22, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Times New Roman");
    auto old = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, color);
    RECT rect = box;
    DrawTextW(dc, symbol, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    SelectObject(dc, old);
    DeleteObject(font);
}

} // namespace

MessageBoxDialog::MessageBoxDialog(std::u16string text, std::u16string caption, UINT type)
    : m_text(std::move(text)), m_caption(std::move(caption)), m_type(type)
{
}

// Returns the previous hook in the same atomic step, so a caller can put it back later.
MessageBoxHook MessageBoxDialog::setHook(MessageBoxHook hook)
{
    return g_hook.exchange(hook);
}

// The order is the order on screen and the one the MB_DEFBUTTON flags count in. Help goes last so
// that it shifts no other index. The list is never empty, which the size() - 1 in layout and
// procedure relies on.
std::vector<MessageBoxDialog::ButtonChoice> MessageBoxDialog::buttons() const
{
    std::vector<ButtonChoice> result;
    switch (m_type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        result = {{IDOK, u"OK"}, {IDCANCEL, u"Cancel"}};
        break;
    case MB_ABORTRETRYIGNORE:
        result = {{IDABORT, u"&Abort"}, {IDRETRY, u"&Retry"}, {IDIGNORE, u"&Ignore"}};
        break;
    case MB_YESNOCANCEL:
        result = {{IDYES, u"&Yes"}, {IDNO, u"&No"}, {IDCANCEL, u"Cancel"}};
        break;
    case MB_YESNO:
        result = {{IDYES, u"&Yes"}, {IDNO, u"&No"}};
        break;
    case MB_RETRYCANCEL:
        result = {{IDRETRY, u"&Retry"}, {IDCANCEL, u"Cancel"}};
        break;
    case MB_CANCELTRYCONTINUE:
        result = {{IDCANCEL, u"Cancel"}, {IDTRYAGAIN, u"&Try Again"}, {IDCONTINUE, u"&Continue"}};
        break;
    default:
        result = {{IDOK, u"OK"}};
        break;
    }
    if (m_type & MB_HELP)
        result.push_back({IDHELP, u"Help"});
    return result;
}

bool MessageBoxDialog::hasButton(int id) const
{
    auto all = buttons();
    return std::any_of(all.begin(), all.end(), [id](const ButtonChoice& button) { return button.id == id; });
}

// The answer for Escape or the close box when it may differ from a plain Cancel click; 0 means the
// box has to stay open, as with Yes/No. A lone OK box answers IDOK.
int MessageBoxDialog::escapeAnswer() const
{
    if (hasButton(IDCANCEL))
        return IDCANCEL;
    return (m_type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

// The text is measured in the box's font and the box grows to hold it, the buttons centred below.
DialogTemplate MessageBoxDialog::layout() const
{
    DialogTemplate box;
    box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    box.title = m_caption;
    box.hasFont = true;
    box.pointSize = kFontPoints;
    box.weight = FW_NORMAL;
    box.faceName = u"MS Shell Dlg";

    // 8 points at 96 dpi are 8 * 96 / 72 = 10.7, hence 11 pixels. This font has to match the face
    // and size given to the template, or the measured text would not fit its control.
    auto font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"MS Shell Dlg");
    auto units = DialogWindow::baseUnitsOf(font);
    auto dc = GetDC(nullptr);
    auto old = SelectObject(dc, font);
    // The widest line sets the width, up to two thirds of the screen where long lines wrap.
    int widest = 0;
    std::u16string_view rest(m_text);
    while (!rest.empty()) {
        auto end = rest.find(u'\n');
        auto line = rest.substr(0, end);
        SIZE extent{};
        GetTextExtentPoint32W(dc, line.data(), static_cast<int>(line.size()), &extent);
        widest = std::max<int>(widest, extent.cx);
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    }
    // The height starts at 0 and DT_CALCRECT fills it in for this width without drawing. On a
    // 1920-pixel screen the text wraps at 1280 pixels.
    RECT measured{0, 0, std::min(widest + 1, GetSystemMetrics(SM_CXSCREEN) * 2 / 3), 0};
    DrawTextW(dc, m_text.c_str(), static_cast<int>(m_text.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);

    // Pixels to dialog units: a quarter of the base width across, an eighth of the base height
    // down, rounded up so that nothing is cut off. With a base width of 6, 32 pixels give (128 +
    // 5) / 6 = 22 units.
    auto toX = [&](int pixels) { return static_cast<short>((pixels * 4 + units.cx - 1) / units.cx); };
    auto toY = [&](int pixels) { return static_cast<short>((pixels * 8 + units.cy - 1) / units.cy); };
    bool hasIcon = (m_type & MB_ICONMASK) != 0;
    short iconWidth = hasIcon ? static_cast<short>(toX(kIconSize) + kMargin) : 0;
    short textWidth = static_cast<short>(toX(measured.right) + 2);
    // At least 8 units, the height of one text line, or the icon's height when there is one, so
    // the buttons never overlap the icon.
    short textHeight = std::max<short>(toY(measured.bottom), hasIcon ? toY(kIconSize) : 8);
    auto all = buttons();
    auto count = static_cast<short>(all.size());
    // Three buttons take 3 * 50 + 2 * 4 = 158 units, so such a box is at least 172 wide even with
    // a short text.
    short buttonsWidth = static_cast<short>(count * kButtonWidth + (count - 1) * kButtonGap);
    short width = std::max<short>(static_cast<short>(iconWidth + textWidth), buttonsWidth) + 2 * kMargin;
    short buttonsTop = static_cast<short>(kMargin + textHeight + kMargin);
    box.cx = width;
    box.cy = static_cast<short>(buttonsTop + kButtonHeight + kMargin);

    if (hasIcon)
        box.items.push_back(makeItem(0x82, {}, kIconId, SS_OWNERDRAW, kMargin, kMargin, toX(kIconSize), toY(kIconSize)));
    box.items.push_back(makeItem(0x82, m_text, kTextId, SS_LEFT | SS_NOPREFIX, static_cast<short>(kMargin + iconWidth),
                                 kMargin, textWidth, textHeight));
    // MB_DEFBUTTON2 is 0x100 and gives index 1. A flag beyond the last button is clamped to it:
    // MB_DEFBUTTON4 on a lone OK gives 0.
    auto defaultIndex = std::min<std::size_t>((m_type & MB_DEFMASK) >> 8, all.size() - 1);
    short x = static_cast<short>((width - buttonsWidth) / 2);
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Only the first button opens a group, so the arrow keys move among all the buttons.
        DWORD style = WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        box.items.push_back(makeItem(0x80, all[i].label, all[i].id, style, x, buttonsTop, kButtonWidth, kButtonHeight));
        x = static_cast<short>(x + kButtonWidth + kButtonGap);
    }
    return box;
}

int MessageBoxDialog::run(HWND owner)
{
    // A hook answers the box: its loop waits for nobody.
    const win::ExpectedModalLoops answered(g_hook.load() != nullptr);
    // The dialog keeps a bare pointer to this object, which holds because the call returns only
    // after the box has closed. A failure to create the dialog comes back negative and is reported
    // as 0.
    auto answer = DialogBoxFromTemplate(layout(), nullptr, owner, &MessageBoxDialog::procedure,
                                        reinterpret_cast<LPARAM>(this));
    return answer < 0 ? 0 : static_cast<int>(answer);
}

INT_PTR MessageBoxDialog::procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG has stored the pointer; messages can arrive before that, so the
    // other cases test it.
    auto* box = reinterpret_cast<const MessageBoxDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        box = reinterpret_cast<const MessageBoxDialog*>(lParam);
        auto all = box->buttons();
        // Must pick the same index as layout, or the focus and the default button would disagree.
        auto index = std::min<std::size_t>((box->m_type & MB_DEFMASK) >> 8, all.size() - 1);
        SetFocus(GetDlgItem(hwnd, all[index].id));
        // Posted rather than called, so the hook runs from the message loop after initialisation
        // is complete.
        if (g_hook.load())
            PostMessageW(hwnd, kAskHook, 0, 0);
        // FALSE tells the dialog manager to leave the focus where it was just set.
        return FALSE;
    }
    case kAskHook:
        if (box)
            box->askHook(hwnd);
        return TRUE;
    case WM_COMMAND:
        if (box)
            box->onCommand(hwnd, LOWORD(wParam));
        return TRUE;
    case WM_DRAWITEM:
        if (box && wParam == kIconId)
            box->drawIcon(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    default:
        return FALSE;
    }
}

void MessageBoxDialog::onCommand(HWND hwnd, int id) const
{
    // Escape and the close box send IDCANCEL even when no such button exists. An OK box then ends
    // with IDOK, while a Yes/No box ignores it.
    if (id == IDCANCEL && !hasButton(IDCANCEL)) {
        if (auto answer = escapeAnswer())
            EndDialog(hwnd, answer);
        return;
    }
    // Help never ends the box; the owner, if there is one, handles WM_HELP before this returns.
    if (id == IDHELP) {
        if (auto owner = GetWindow(hwnd, GW_OWNER))
            SendMessageW(owner, WM_HELP, 0, 0);
        return;
    }
    if (hasButton(id))
        EndDialog(hwnd, id);
}

void MessageBoxDialog::askHook(HWND hwnd) const
{
    auto hook = g_hook.load();
    if (!hook)
        return;
    auto answer = hook(hwnd, m_text, m_caption, m_type);
    // 0 and IDHELP press nothing, so the box stays open for another answer.
    if (answer == 0 || answer == IDHELP)
        return;
    const int pressed = buttonFor(answer);
    if (pressed == 0) {
        // Left open, the box would wait for nobody: the hook's mistake ends the run where it is made.
        std::fprintf(stderr, "message box \"%s\": no button answers %d\n", utf16ToUtf8(m_text).c_str(), answer);
        std::abort();
    }
    // The click comes back as WM_COMMAND, so onCommand ends the dialog just as for a user's click.
    SendMessageW(GetDlgItem(hwnd, pressed), BM_CLICK, 0, 0);
}

// Maps a hook's answer to a button that exists, or 0 if none fits. IDYES on an OK/Cancel box
// becomes IDOK; IDNO on a lone OK box finds no Cancel and falls through to IDOK; IDNO on
// Abort/Retry/Ignore gives 0, which makes askHook abort.
int MessageBoxDialog::buttonFor(int answer) const
{
    if (hasButton(answer))
        return answer;
    // OK and Yes accept, Cancel and No decline: a hook written for one kind of box suits the other.
    const int counterpart = answer == IDOK ? IDYES : answer == IDYES ? IDOK : answer == IDCANCEL ? IDNO
        : answer == IDNO ? IDCANCEL : 0;
    if (counterpart && hasButton(counterpart))
        return counterpart;
    // A lone OK is the only way out, whatever the hook said.
    return (m_type & MB_TYPEMASK) == MB_OK ? IDOK : 0;
}

void MessageBoxDialog::drawIcon(const DRAWITEMSTRUCT& item) const
{
    auto dc = item.hDC;
    RECT box = item.rcItem;
    // Rounding up to dialog units can make the control slightly larger than the icon, so the
    // drawing is held to exactly 32 by 32 pixels.
    box.right = box.left + kIconSize;
    box.bottom = box.top + kIconSize;
    switch (m_type & MB_ICONMASK) {
    case MB_ICONHAND:
        fillCircle(dc, box, RGB(255, 0, 0), RGB(128, 0, 0));
        drawSymbol(dc, box, u"X", RGB(255, 255, 255));
        return;
    case MB_ICONQUESTION:
        fillCircle(dc, box, RGB(255, 255, 255), RGB(0, 0, 128));
        drawSymbol(dc, box, u"?", RGB(0, 0, 255));
        return;
    case MB_ICONEXCLAMATION: {
        POINT triangle[] = {{box.left + kIconSize / 2, box.top + 1}, {box.right - 1, box.bottom - 2},
                            {box.left, box.bottom - 2}};
        fillPolygon(dc, triangle, 3, RGB(255, 255, 0), RGB(0, 0, 0));
        drawSymbol(dc, box, u"!", RGB(0, 0, 0));
        return;
    }
    // Any other non-zero icon value is drawn as information; a box without an icon has no such
    // control and never gets here.
    default:
        fillCircle(dc, box, RGB(255, 255, 255), RGB(0, 0, 128));
        drawSymbol(dc, box, u"i", RGB(0, 0, 255));
        return;
    }
}

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    MessageBoxDialog box(text ? text : u"", caption ? caption : u"Error", type);
    return box.run(owner);
}

// The narrow strings are read as UTF-8, not in the system's ANSI code page. Null is replaced
// before the conversion, with the same defaults as in MessageBoxW.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    auto wideText = utf8ToUtf16(text ? text : "");
    auto wideCaption = utf8ToUtf16(caption ? caption : "Error");
    return MessageBoxW(owner, wideText.c_str(), wideCaption.c_str(), type);
}

MessageBoxHook SetMessageBoxHook(MessageBoxHook hook)
{
    return MessageBoxDialog::setHook(hook);
}

MessageBoxHook GetMessageBoxHook()
{
    return g_hook.load();
}
