/*
 * Runs a file-name field as a control whose window is filled by a single edit box. The box's
 * window procedure asks the field about each typed character before the edit control sees it, and
 * reports focus loss and mouse messages after the edit control has handled them. The text lives in
 * m_text until the box has a window; from then on the window holds the current text. Setters
 * therefore store a value first and pass it on only when there is a window, and both loading and
 * window creation push the stored values again.
 */
#include "controls/XPathField/CXFileName.h"

#include "controls/XPathField/FileNameRules.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/ControlInput.h"
#include "platform/activex/OleColor.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/PropertyOut.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/WinApi.h"

#include <vector>

namespace xpathfield {

namespace {

constexpr UINT kBoxId = 1;
constexpr OLE_COLOR kButtonFace = 0x8000000F;

} // namespace

// A refused character returns before the base class runs, so it never enters the text and no
// change is reported for it.
LRESULT FileNameBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CHAR && !m_field.acceptCharacter(static_cast<char16_t>(wParam)))
        return 0;
    const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
    // The edit control has finished with the message by now, so the field may replace or select
    // the text. The mouse range runs from moves to the middle button's double click and leaves out
    // the right button's.
    if (message == WM_KILLFOCUS)
        m_field.onBoxLostFocus();
    else if ((message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) && message != WM_RBUTTONDBLCLK)
        m_field.onBoxMouse(message, wParam, lParam);
    return result;
}

ServerModule& CXFileName::serverModule()
{
    static ServerModule module;
    return module;
}

// These two colours are also the defaults in DoPropExchange, and the background equals the initial
// m_enabledBackColor; change them together.
CXFileName::CXFileName() : m_box(*this)
{
    m_surface.m_backColor = 0x80000005;
    m_surface.m_foreColor = 0x80000008;
}

CXFileName::~CXFileName()
{
    if (m_boxFont)
        DeleteObject(m_boxFont);
    if (m_brush)
        DeleteObject(m_brush);
}

HRESULT CXFileName::get_MaxLength(LONG* pVal) { return valueOut(m_maxLength, pVal); }

// Zero leaves the edit control at its own largest length instead of blocking input. The limit
// holds for typing, not for text set by the program.
HRESULT CXFileName::put_MaxLength(LONG newVal)
{
    m_maxLength = newVal;
    if (m_box.m_hWnd)
        m_box.LimitText(m_maxLength);
    PropertyChanged("MaxLength");
    return S_OK;
}

// A disabled box shows the button face; enabled again, the background last set.
HRESULT CXFileName::StockPropertyChanged(StockProperty property)
{
    switch (property) {
    case StockProperty::BackColor:
        // Only a colour set through the property is remembered. The button face shown while
        // disabled goes straight to applyBackground, so it cannot overwrite it: set 0x00FFEEDD,
        // disable, and BackColor reads 0x8000000F; enable, and it is 0x00FFEEDD again.
        m_enabledBackColor = m_surface.m_backColor;
        applyBackground(m_enabledBackColor);
        break;
    case StockProperty::ForeColor:
        if (m_box.m_hWnd)
            m_box.Invalidate();
        break;
    case StockProperty::Enabled:
        if (m_box.m_hWnd)
            m_box.EnableWindow(m_surface.m_enabled);
        applyBackground(m_surface.m_enabled ? m_enabledBackColor : kButtonFace);
        break;
    case StockProperty::Font:
        applyFont();
        break;
    }
    PropertyChanged(StockPropertyName(property));
    return S_OK;
}

HRESULT CXFileName::ValidateFileName(VARIANT_BOOL* pVal) { return flagOut(IsValidFileName(text(), m_allowFullPath), pVal); }

HRESULT CXFileName::get_Locked(VARIANT_BOOL* pVal) { return flagOut(m_locked, pVal); }

HRESULT CXFileName::put_Locked(VARIANT_BOOL newVal)
{
    m_locked = newVal != VARIANT_FALSE;
    if (m_box.m_hWnd)
        m_box.SetReadOnly(m_locked);
    PropertyChanged("Locked");
    return S_OK;
}

HRESULT CXFileName::get_FileName(BSTR* pVal) { return textOut(text(), pVal); }

// A null BSTR has length 0 and empties the field. Text set here does not pass the filter for typed
// characters; ValidateFileName is the check for it.
HRESULT CXFileName::put_FileName(BSTR newVal)
{
    setText(std::u16string_view(newVal ? newVal : u"", SysStringLen(newVal)));
    PropertyChanged("FileName");
    return S_OK;
}

HRESULT CXFileName::AboutBox()
{
    ::MessageBoxW(m_window.m_hWnd, u"XPathField.XFileName\nA file-name field of the DUVE controls.", u"XPathField",
        MB_OK);
    return S_OK;
}

// Serves saving and loading alike. The locals bridge the types the PX functions take and those of
// the members, and the file name starts from text() because typing does not update m_text.
void CXFileName::DoPropExchange(CPropExchange* px)
{
    BOOL locked = m_locked;
    BOOL allowFullPath = m_allowFullPath;
    CString fileName(text());
    CString extension(m_defaultExtension);
    PX_BackColor(px, m_surface, 0x80000005);
    PX_ForeColor(px, m_surface, 0x80000008);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_Short(px, "BorderStyle", m_borderStyle, 1);
    PX_Short(px, "Alignment", m_alignment, 0);
    PX_Bool(px, "Locked", locked, FALSE);
    PX_String(px, "FileName", fileName, "");
    PX_Long(px, "MaxLength", m_maxLength, 0);
    PX_Bool(px, "AllowFullPath", allowFullPath, TRUE);
    PX_String(px, "DefaultExtension", extension, "QMX");
    // Saving ends here; the rest takes over what was loaded. The box may not have a window yet, in
    // which case OnCreateControlWindow applies the values later.
    if (!px->IsLoading())
        return;
    m_enabledBackColor = m_surface.m_backColor;
    m_locked = locked != FALSE;
    m_allowFullPath = allowFullPath != FALSE;
    m_defaultExtension = extension.toUtf16();
    setText(fileName.toUtf16());
    if (m_box.m_hWnd) {
        m_box.EnableWindow(m_surface.m_enabled);
        m_box.SetReadOnly(m_locked);
        m_box.LimitText(m_maxLength);
    }
    applyStyle();
    applyFont();
    selectAll();
}

void CXFileName::OnCreateControlWindow()
{
    CRect client;
    m_window.GetClientRect(&client);
    if (!m_box.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, client, &m_window, kBoxId))
        return;
    // The new box is empty and text() already reads from it, so the stored text has to be handed
    // over before selectAll measures it.
    setText(m_text);
    m_box.EnableWindow(m_surface.m_enabled);
    m_box.SetReadOnly(m_locked);
    m_box.LimitText(m_maxLength);
    applyStyle();
    applyFont();
    selectAll();
}

void CXFileName::OnDraw(CDC* dc, const CRect& bounds)
{
    FillSolidRect(dc->GetSafeHdc(), &bounds, TranslateColor(m_surface.m_backColor));
}

bool CXFileName::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    // Returning false after moving the box or passing on the focus lets the normal handling of the
    // message go on.
    case WM_SIZE:
        if (m_box.m_hWnd)
            ::MoveWindow(m_box.m_hWnd, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return false;
    case WM_SETFOCUS:
        if (m_box.m_hWnd)
            m_box.SetFocus();
        return false;
    case WM_COMMAND:
        if (LOWORD(wParam) != kBoxId || HIWORD(wParam) != EN_CHANGE)
            return false;
        Fire_Change();
        return true;
    // An edit control asks with the first message while it can be edited and with the second when
    // it is disabled or read-only, so both need the same colours. The brush has to outlive this
    // call, so it is kept until applyBackground drops it.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, TranslateColor(m_surface.m_foreColor));
        SetBkColor(dc, TranslateColor(m_surface.m_backColor));
        if (!m_brush)
            m_brush = CreateSolidBrush(TranslateColor(m_surface.m_backColor));
        result = reinterpret_cast<LRESULT>(m_brush);
        return true;
    }
    default:
        return false;
    }
}

bool CXFileName::acceptCharacter(char16_t character)
{
    if (AcceptsCharacter(character, m_allowFullPath))
        return true;
    MessageBeep(0);
    return false;
}

// Failures of the steps leave the text as it was.
void CXFileName::onBoxLostFocus()
{
    // No result means the name stays; an empty result clears the box. With the extension QMX,
    // "report" becomes "report.QMX" and raises the event, while "report.qmx" does neither.
    const std::u16string current = text();
    if (auto completed = CompletedFileName(current, m_defaultExtension)) {
        setText(*completed);
        Fire_ChangeOnLostFocus();
    }
    if (!current.empty())
        selectAll();
}

// A left double click raises DblClick alone, without the stock mouse event. A left release raises
// the stock event first and Click after it.
void CXFileName::onBoxMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    const MouseEventArgs args = MouseArgsOf(message, wParam, lParam);
    if (message == WM_LBUTTONDBLCLK) {
        Fire_DblClick();
        return;
    }
    FireStockMouseEvent(*this, message, args, static_cast<float>(args.x), static_cast<float>(args.y));
    if (message == WM_LBUTTONUP)
        Fire_Click();
}

// The extra element is for the terminator. The string is built up to the first null, so a text
// shorter than the announced length comes out right.
std::u16string CXFileName::text() const
{
    if (!m_box.m_hWnd)
        return m_text;
    const int length = ::GetWindowTextLengthW(m_box.m_hWnd);
    std::vector<char16_t> buffer(static_cast<std::size_t>(length) + 1);
    ::GetWindowTextW(m_box.m_hWnd, buffer.data(), length + 1);
    return std::u16string(buffer.data());
}

// Setting the window text makes the single-line box send EN_CHANGE, so the host gets Change for
// values set by the program too.
void CXFileName::setText(std::u16string_view value)
{
    m_text = value;
    if (m_box.m_hWnd)
        ::SetWindowTextW(m_box.m_hWnd, m_text.c_str());
}

void CXFileName::selectAll()
{
    if (m_box.m_hWnd)
        m_box.SetSel(0, static_cast<int>(text().size()));
}

void CXFileName::applyStyle()
{
    if (!m_box.m_hWnd)
        return;
    // All three bits are cleared first, or going from alignment 1 to 2 would leave right and
    // centre set together. Other alignment values mean left.
    LONG style = ::GetWindowLongW(m_box.m_hWnd, GWL_STYLE) & ~static_cast<LONG>(WS_BORDER | ES_RIGHT | ES_CENTER);
    if (m_borderStyle == 1)
        style |= WS_BORDER;
    if (m_alignment == 1)
        style |= ES_RIGHT;
    else if (m_alignment == 2)
        style |= ES_CENTER;
    ::SetWindowLongW(m_box.m_hWnd, GWL_STYLE, style);
    m_box.Invalidate();
}

void CXFileName::applyFont()
{
    if (!m_box.m_hWnd)
        return;
    HFONT font = m_surface.m_font ? CreateFontFromDisp(m_surface.m_font.get()) : nullptr;
    // The box gets the new font before the old one is deleted, so it never holds a dead handle. A
    // null font selects the system's.
    m_box.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    if (m_boxFont)
        DeleteObject(m_boxFont);
    m_boxFont = font;
}

void CXFileName::applyBackground(OLE_COLOR colour)
{
    m_surface.m_backColor = colour;
    // The brush carries the old colour; the next colour request from the box makes a new one.
    if (m_brush) {
        DeleteObject(m_brush);
        m_brush = nullptr;
    }
    if (m_box.m_hWnd)
        m_box.Invalidate();
}

} // namespace xpathfield
