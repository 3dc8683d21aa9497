/*
 * Turns a dialog template into a live window with its controls. create() drives the sequence: it
 * makes the font, takes the base units from it, and only then converts template coordinates, since
 * toPixels() reads m_units. The frame window comes next, its DialogWindow state takes over the
 * font and placement, and createItem() adds the controls in template order. The window stays
 * hidden until WM_INITDIALOG has returned. The control factory is shared by all builders and
 * serves items that no registered class can make.
 */
#include "platform/controls/DialogBuilder.h"

#include "platform/controls/DialogWindow.h"
#include "platform/gdi/GdiApi.h"

#include <atomic>

namespace {

std::atomic<DialogControlFactory> g_factory{nullptr};

// Rounds halves away from zero, for positive denominators: 7 * 6 / 4 becomes (42 + 2) / 4 = 11,
// and -7 gives -11. The product is formed in 64 bits, so it cannot overflow an int.
int mulDiv(int value, int numerator, int denominator)
{
    return static_cast<int>((static_cast<long long>(value) * numerator + (value >= 0 ? denominator / 2 : -denominator / 2)) /
                            denominator);
}

// Tests the shape alone: 36 characters between braces. The characters inside are not checked.
bool isClassId(const std::u16string& name)
{
    return name.size() == 38 && name.front() == u'{' && name.back() == u'}';
}

} // namespace

DialogControlFactory DialogBuilder::setControlFactory(DialogControlFactory factory)
{
    return g_factory.exchange(factory);
}

// An ordinal takes precedence over the name. An unlisted ordinal yields an empty string, for which
// create() uses the standard dialog class.
std::u16string DialogBuilder::className(const NameOrOrdinal& name)
{
    if (name.ordinal == 0)
        return name.name;
    switch (name.ordinal) {
    case 0x80:
        return u"Button";
    case 0x81:
        return u"Edit";
    case 0x82:
        return u"Static";
    case 0x83:
        return u"ListBox";
    case 0x84:
        return u"ScrollBar";
    case 0x85:
        return u"ComboBox";
    default:
        return {};
    }
}

// The template's point size at the screen's 96 dots per inch; no font: the default dialog font.
HFONT DialogBuilder::makeFont() const
{
    if (!(m_template.style & DS_SETFONT) || !m_template.hasFont)
        return nullptr;
    auto dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    LOGFONTW font{};
    // A negative height asks for the character height without internal leading. 8 points at 96 dpi
    // give (768 + 36) / 72 = 11, so -11.
    font.lfHeight = -mulDiv(m_template.pointSize, dpi > 0 ? dpi : 96, 72);
    font.lfWeight = m_template.weight ? m_template.weight : FW_NORMAL;
    font.lfItalic = m_template.italic ? 1 : 0;
    font.lfCharSet = m_template.charset;
    // One place is left for the terminating zero, which the zeroed structure already holds.
    auto face = m_template.faceName.substr(0, LF_FACESIZE - 1);
    std::copy(face.begin(), face.end(), font.lfFaceName);
    return CreateFontIndirectW(&font);
}

// With base units of 6 by 13, a 50 by 14 item becomes 75 by 23 pixels. Sizes are rounded apart
// from positions, so items of equal template size stay equal in pixels wherever they stand.
RECT DialogBuilder::toPixels(short x, short y, short cx, short cy) const
{
    int left = mulDiv(x, m_units.cx, 4);
    int top = mulDiv(y, m_units.cy, 8);
    return {left, top, left + mulDiv(cx, m_units.cx, 4), top + mulDiv(cy, m_units.cy, 8)};
}

// A pop-up's position counts from its owner's client area; DS_CENTER centres it on the owner or the screen.
POINT DialogBuilder::dialogOrigin(const RECT& size) const
{
    bool child = m_template.style & WS_CHILD;
    if (child)
        return {size.left, size.top};
    int width = size.right - size.left;
    int height = size.bottom - size.top;
    if (m_template.style & (DS_CENTER | DS_CENTERMOUSE))
        return DialogWindow::centredOn(m_parent, {width, height});
    POINT origin{size.left, size.top};
    // DS_ABSALIGN means the template already gives screen coordinates.
    if (m_parent && !(m_template.style & DS_ABSALIGN))
        ClientToScreen(GetAncestor(m_parent, GA_ROOT), &origin);
    return origin;
}

HWND DialogBuilder::create(DLGPROC proc, LPARAM param, bool showHidden)
{
    auto font = makeFont();
    m_units = DialogWindow::baseUnitsOf(font);
    auto classText = className(m_template.windowClass);
    LPCWSTR dialogClass = classText.empty() ? WC_DIALOGW : classText.c_str();
    // The window is made hidden, so that the items and WM_INITDIALOG are done before anything
    // shows; the template's own WS_VISIBLE is consulted again at the end.
    auto style = m_template.style & ~WS_VISIBLE;
    auto exStyle = m_template.exStyle | ((m_template.style & DS_CONTROL) ? WS_EX_CONTROLPARENT : 0) |
                   ((m_template.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
    // The template places the window and sizes its client area, which the frame goes around.
    auto size = toPixels(m_template.x, m_template.y, m_template.cx, m_template.cy);
    auto framed = size;
    AdjustWindowRectEx(&framed, style, FALSE, exStyle);
    // Adding the frame pushes the left and top edges outwards. A rectangle of -3, -22, 303, 203
    // around a client area at 0, 0 is moved back to 0, 0, 306, 225, which keeps the template's
    // position for the outer corner.
    OffsetRect(&framed, size.left - framed.left, size.top - framed.top);
    size = framed;
    auto origin = dialogOrigin(size);
    auto owner = (style & WS_CHILD) ? m_parent : (m_parent ? GetAncestor(m_parent, GA_ROOT) : nullptr);
    // The procedure is parked for the first message to pick up. The earlier value goes back
    // afterwards, because one dialog may be created while another is still being made.
    auto previousProc = DialogWindow::exchangeCreationProc(proc);
    auto dialog = CreateWindowExW(exStyle, dialogClass, m_template.title.c_str(), style, origin.x, origin.y,
                                  size.right - size.left, size.bottom - size.top, owner, nullptr, m_instance, nullptr);
    DialogWindow::exchangeCreationProc(previousProc);
    if (!dialog) {
        // No window state has adopted the font yet, so it must be deleted here.
        if (font)
            DeleteObject(font);
        return nullptr;
    }
    auto* state = DialogWindow::of(dialog);
    state->rememberPlacement(m_template.style & (DS_CENTER | DS_CENTERMOUSE));
    // From here the state owns the font; the failure path below must not delete it, since the
    // state's destructor does.
    if (font)
        state->adoptFont(font);
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
    if (font)
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const auto& item : m_template.items) {
        if (createItem(dialog, item, font) || (m_template.style & DS_NOFAILCREATE))
            continue;
        // Saved first, because destroying the window can overwrite the last error.
        auto error = GetLastError();
        DestroyWindow(dialog);
        SetLastError(error ? error : ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    // Needs the items to exist, and comes before WM_INITDIALOG so that the procedure can already
    // query or change the default button.
    state->rememberDefaultButton();
    auto first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    auto wantsFocus = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The procedure may have destroyed the dialog, and then state no longer points to a live
    // object.
    if (!IsWindow(dialog))
        return nullptr;
    if (wantsFocus) {
        // Looked up again, since WM_INITDIALOG may have disabled, hidden or added controls.
        first = GetNextDlgTabItem(dialog, nullptr, FALSE);
        if (first)
            state->focusControl(first);
    }
    if ((m_template.style & WS_VISIBLE) || showHidden) {
        ShowWindow(dialog, SW_SHOWNORMAL);
        UpdateWindow(dialog);
    }
    return dialog;
}

bool DialogBuilder::createItem(HWND dialog, const DialogItemTemplate& item, HFONT font) const
{
    auto rect = toPixels(item.x, item.y, item.cx, item.cy);
    auto name = className(item.windowClass);
    // An ordinal text reaches the control as Windows passes it: 0xFFFF, then the ordinal.
    auto text = item.text.ordinal ? std::u16string{char16_t(0xFFFF), char16_t(item.text.ordinal)} : item.text.name;
    auto* creationData = item.creationData.empty() ? nullptr : const_cast<BYTE*>(item.creationData.data());
    HWND control = nullptr;
    WNDCLASSEXW known;
    // A class id skips the class lookup and goes straight to the factory, as does a name that is
    // not registered.
    if (!isClassId(name) && GetClassInfoExW(m_instance, name.c_str(), &known)) {
        control = CreateWindowExW(item.exStyle | WS_EX_NOPARENTNOTIFY, name.c_str(), text.c_str(), item.style | WS_CHILD,
                                  rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
                                  reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(item.id)), m_instance, creationData);
    } else if (auto factory = g_factory.load()) {
        control = factory(dialog, item, rect, m_instance);
    } else {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    }
    if (!control)
        return false;
    if (font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return true;
}
