#include "ruro/Ruro/CKeyPad.h"

#include "ruro/Ruro/KeyboardCaption.h"
#include "ruro/Ruro/KeyboardPlacement.h"
#include "ruro/Ruro/UtilChildWindows.h"

#include "platform/framework/CRect.h"
#include "platform/win/InputApi.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Not among the window layer's message numbers.
constexpr UINT kDisplayChange = 0x007E;

} // namespace

BEGIN_MESSAGE_MAP(CKeyPad, CResizeableDialog)
    ON_COMMAND_RANGE(6300, 6309, Button09)
    ON_COMMAND(6048, ButtonPoint)
    ON_COMMAND(6004, Button2Point)
    ON_COMMAND(6005, ButtonDiv)
    ON_COMMAND(6057, ButtonSign)
    ON_COMMAND(6054, ButtonBS)
    ON_COMMAND(6001, OnLarrow)
    ON_COMMAND(6006, OnRarrow)
    ON_COMMAND(6052, ButtonEnter)
    ON_COMMAND(1, OnKeyPadEnter)
    ON_COMMAND(6066, ButtonEsc)
    ON_WM_SYSCOMMAND()
    ON_MESSAGE(kDisplayChange, OnDisplayChange)
END_MESSAGE_MAP()

CKeyPad::CKeyPad(CWnd* target) : CResizeableDialog(kTemplateId), m_pTarget(target) { }

CKeyPad::~CKeyPad() = default;

void CKeyPad::disable(int id)
{
    if (CWnd* key = GetDlgItem(id))
        key->EnableWindow(FALSE);
}

BOOL CKeyPad::OnInitDialog()
{
    CResizeableDialog::OnInitDialog();
    placeOnScreen();
    m_entry.SubclassWindow(::GetDlgItem(GetSafeHwnd(), kEntryId));
    m_entry.m_bInKeypad = TRUE;
    m_entry.SetWindowText(m_text);
    auto* target = dynamic_cast<CNumericEdit*>(m_pTarget);
    if (target) {
        m_entry.m_bInSoftKeyboard = TRUE;
        m_text = target->GetWindowText();
        m_entry.CopyValidation(target);
        m_entry.SetWindowText(m_text);
        m_entry.LimitText(static_cast<int>(target->GetLimitText()));
        SetWindowText(keyboardCaption(target->GetFirstTitle(), target->GetTitle()));
        switch (m_entry.GetFormat()) {
        case CNumericEdit::Integer:
            disable(6048);
            if (m_entry.IsOnlyAbsoluteValue())
                disable(6057);
            break;
        case CNumericEdit::Decimal:
            if (m_entry.IsOnlyAbsoluteValue())
                disable(6057);
            if (m_entry.GetPeriodFormat() == CNumericEdit::kPeriodComma)
                if (CWnd* point = GetDlgItem(6048))
                    point->SetWindowText(",");
            break;
        case CNumericEdit::Date:
            for (int id : {6048, 6057, 6005, 6054})
                disable(id);
            break;
        case CNumericEdit::Time:
        case CNumericEdit::Timer:
            for (int id : {6048, 6057, 6004, 6054})
                disable(id);
            break;
        default:
            break;
        }
    }
    m_keys.subclass(*this);
    SetMaximumFont();
    ResetFocus();
    return FALSE;
}

// At its template's size beside its field, so that the field stays in view.
void CKeyPad::placeOnScreen()
{
    HWND target = m_pTarget ? m_pTarget->GetSafeHwnd() : nullptr;
    if (!target)
        return;
    CRect pad;
    GetWindowRect(&pad);
    const SIZE size {pad.Width(), pad.Height()};
    RECT field {};
    ::GetWindowRect(target, &field);
    const RECT place = KeypadPlacement(ProgramScreen(target, size), field, size);
    MoveWindow(place.left, place.top, size.cx, size.cy);
}

LOGFONTW CKeyPad::fontFor(int screenWidth)
{
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>(std::trunc(screenWidth / 48.0 + 0.5));
    font.lfWidth = -static_cast<LONG>(std::trunc(screenWidth / 64.0 + 0.5));
    font.lfWeight = screenWidth <= 640 ? 400 : screenWidth <= 800 ? 500 : 900;
    return font;
}

void CKeyPad::SetMaximumFont()
{
    HDC screen = ::GetDC(nullptr);
    int width = ::GetDeviceCaps(screen, HORZRES);
    ::ReleaseDC(nullptr, screen);
    auto wanted = fontFor(width);
    const std::u16string_view face = u"MS Sans Serif";
    std::copy(face.begin(), face.end(), wanted.lfFaceName);
    // Sized for the screen, the font can be too large for keys sized for a smaller window:
    // it shrinks until every key's text fits, as the keyboard's does.
    if (auto fitted = KeyButtons::fittedFont(*this, wanted))
        wanted = *fitted;
    auto font = std::make_unique<CFont>();
    font->CreateFont(wanted.lfHeight, wanted.lfWidth, 0, 0, wanted.lfWeight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
    util_SetFontToAllChild(this, font.get());
    m_font = std::move(font);
}

LRESULT CKeyPad::OnDisplayChange(WPARAM, LPARAM)
{
    SetMaximumFont();
    return 0;
}

// Posted, so that the character passes the entry field's pre-translation as a typed one does.
void CKeyPad::AddChar(char character)
{
    ::PostMessageW(m_entry.GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(character), 0);
}

void CKeyPad::ButtonSign() { AddChar(m_entry.GetWindowText().str().find('-') == std::string::npos ? '-' : '+'); }

void CKeyPad::OnLarrow()
{
    ::keybd_event(VK_LEFT, 0, 0, 0);
    ::keybd_event(VK_LEFT, 0, KEYEVENTF_KEYUP, 0);
}

void CKeyPad::OnRarrow()
{
    m_entry.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
    m_entry.SendMessage(WM_KEYUP, VK_RIGHT, 0);
    ResetFocus();
}

LRESULT CKeyPad::OnEnterPressed(WPARAM, LPARAM)
{
    enterAction();
    return 1;
}

void CKeyPad::enterAction()
{
    if (!m_pTarget)
        return;
    CString value = m_entry.GetWindowText();
    if (!m_entry.IsValidValue(value, TRUE))
        return;
    m_pTarget->SetWindowText(value);
    EndDialog(IDOK);
}

// The keypad is neither moved nor resized by the user.
void CKeyPad::OnSysCommand(UINT command, LPARAM)
{
    switch (command & 0xFFF0) {
    case SC_SIZE:
    case SC_MOVE:
    case SC_MINIMIZE:
    case SC_MAXIMIZE:
    case SC_RESTORE:
    case SC_TASKLIST:
        return;
    default:
        Default();
    }
}
