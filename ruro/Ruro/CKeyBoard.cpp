#include "ruro/Ruro/CKeyBoard.h"

#include "ruro/Ruro/CComboSoft.h"
#include "ruro/Ruro/KeyboardCaption.h"
#include "ruro/Ruro/KeyboardPlacement.h"
#include "ruro/Ruro/RuroMessages.h"
#include "ruro/Ruro/UtilChildWindows.h"

#include "platform/framework/CRect.h"
#include "platform/win/InputApi.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

BEGIN_MESSAGE_MAP(CKeyBoard, CResizeableDialog)
    ON_COMMAND_RANGE(6300, 6309, Button09)
    ON_COMMAND_RANGE(6074, 6099, ButtonAZ)
    ON_COMMAND_RANGE(6100, 6104, ButtonPunctuation)
    ON_COMMAND_RANGE(6106, 6107, ButtonPunctuation)
    ON_COMMAND_RANGE(6071, 6072, ButtonPunctuation)
    ON_COMMAND_RANGE(6058, 6058, ButtonPunctuation)
    ON_COMMAND(6060, ButtonTab)
    ON_COMMAND(6105, ButtonSpace)
    ON_COMMAND(6054, ButtonBS)
    ON_COMMAND(6055, ButtonIns)
    ON_COMMAND(6053, ButtonDel)
    ON_COMMAND(6111, OnLarrow2)
    ON_COMMAND(6109, OnRarrow2)
    ON_COMMAND(6112, OnUarrow)
    ON_COMMAND(6110, OnDarrow)
    ON_COMMAND(6019, ButtonShift)
    ON_COMMAND(6065, ButtonCapsLock)
    ON_COMMAND(6015, OnCtrl)
    ON_COMMAND(6014, OnAlt)
    ON_COMMAND(6052, ButtonEnter)
    ON_COMMAND(1, OnKeyboadEnter)
    ON_COMMAND(6067, ButtonOk)
    ON_COMMAND(6059, ButtonEsc)
    ON_COMMAND(6017, ButtonEsc)
    ON_MESSAGE(RURO_WM_EDIT_KEYDOWN, OnEditKeyDown)
    ON_MESSAGE(RURO_WM_EDIT_KEYUP, OnEditKeyUp)
    ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

namespace {

constexpr std::string_view kShiftedDigits = ")!@|$%^&*(";
constexpr std::string_view kAzerty = "QBCDEFGHIJKLMNOPARSTUVZXYW";

struct Punctuation {
    int id;
    char plain;
    char shifted;
};

constexpr Punctuation kPunctuation[] = {
    {6071, '-', '_'}, {6072, '=', '+'}, {6100, '[', '{'}, {6107, ']', '}'}, {6101, ';', ':'}, {6102, '\'', '"'},
    {6103, ',', '<'}, {6104, '.', '>'}, {6106, '/', '?'}, {6058, '\\', '#'},
};

bool isKeyButton(HWND window)
{
    char16_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    return std::u16string_view(name) == u"Button";
}

} // namespace

CKeyBoard::CKeyBoard(CWnd* target) : CResizeableDialog(kTemplateId), m_pTarget(target) { }

CKeyBoard::~CKeyBoard()
{
    // Keys held down on screen are let go with the keyboard.
    if (m_bShift)
        GenerateKeyboard(VK_SHIFT, KA_UP);
    if (m_bCtrl)
        GenerateKeyboard(VK_CONTROL, KA_UP);
    if (m_bAlt)
        GenerateKeyboard(VK_MENU, KA_UP);
}

void CKeyBoard::ActivateKey(UINT which, BOOL enable)
{
    if (which == 0)
        m_bCtrlEnabled = enable;
    else if (which == 1)
        m_bAltEnabled = enable;
}

char CKeyBoard::azertyLetter(int qwertyId) { return kAzerty[static_cast<std::size_t>(qwertyId - kFirstLetterId)]; }

BOOL CKeyBoard::OnInitDialog()
{
    CResizeableDialog::OnInitDialog();
    placeOnScreen();
    m_entry.SubclassWindow(::GetDlgItem(GetSafeHwnd(), kEntryId));
    if (m_pTarget) {
        if (m_pTarget->GetStyle() & ES_MULTILINE)
            makeEntryMultiLine();
        if (m_pTarget->GetStyle() & ES_NUMBER)
            m_entry.ModifyStyle(0, ES_NUMBER);
        m_entry.m_bInSoftKeyboard = TRUE;
        m_strText = m_pTarget->GetWindowText();
        m_entry.SetWindowText(m_strText);
        CString first;
        CString title;
        // A combo box carries its titles in its edit part: asked through the combo's own methods.
        if (auto* combo = dynamic_cast<CComboSoft*>(m_pTarget)) {
            m_entry.LimitText(static_cast<int>(combo->GetLimitText()));
            first = combo->GetFirstTitle();
            title = combo->GetTitle();
        } else {
            m_entry.LimitText(static_cast<int>(m_pTarget->SendMessage(EM_GETLIMITTEXT)));
            if (auto* edit = dynamic_cast<CEditSoft*>(m_pTarget)) {
                first = edit->GetFirstTitle();
                title = edit->GetTitle();
            }
        }
        SetWindowText(keyboardCaption(first, title));
    }
    if (m_nKeyboardType == 2)
        InitAbcd();
    else if (m_nKeyboardType == 3)
        InitAzerty();
    m_keys.subclass(*this);
    showShiftedSigns();
    if (CWnd* ctrl = GetDlgItem(6015))
        ctrl->EnableWindow(m_bCtrlEnabled);
    if (CWnd* alt = GetDlgItem(6014))
        alt->EnableWindow(m_bAltEnabled);
    if (::GetKeyState(VK_CAPITAL) & 1)
        m_bCapsLock = TRUE;
    if (::GetAsyncKeyState(VK_SHIFT) < 0)
        m_bShift = TRUE;
    setCheck(6065, m_bCapsLock);
    setCheck(6019, m_bShift);
    SetMaximumFont();
    ResetFocus();
    return FALSE;
}

// Beside its field on the program's screen, which must hold the keys at their template's height.
void CKeyBoard::placeOnScreen()
{
    CRect designed;
    GetWindowRect(&designed);
    HWND target = m_pTarget ? m_pTarget->GetSafeHwnd() : nullptr;
    const RECT screen = ProgramScreen(target, {0, designed.Height()});
    RECT field {};
    if (target)
        ::GetWindowRect(target, &field);
    const RECT place = KeyboardPlacement(screen, target ? &field : nullptr);
    MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top);
}

// A multi-line target gets a multi-line entry field in the same place, where Enter breaks lines.
void CKeyBoard::makeEntryMultiLine()
{
    const DWORD style = m_entry.GetStyle();
    const DWORD exStyle = m_entry.GetExStyle();
    HFONT font = m_entry.GetFontHandle();
    CRect rect;
    m_entry.GetWindowRect(&rect);
    ScreenToClient(&rect);
    m_entry.DestroyWindow();
    const DWORD multiLine = (style & ~static_cast<DWORD>(ES_AUTOHSCROLL)) | WS_VISIBLE | ES_MULTILINE |
        ES_AUTOVSCROLL | ES_WANTRETURN;
    m_entry.CreateEx(exStyle, "EDIT", "", multiLine, rect.left, rect.top, rect.Width() + 1, rect.Height() + 1,
        GetSafeHwnd(), reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kEntryId)));
    m_entry.SendMessage(EM_FMTLINES, FALSE);
    m_entry.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

void CKeyBoard::SetMaximumFont()
{
    HWND first = ::GetWindow(GetSafeHwnd(), GW_CHILD);
    if (!first)
        return;
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HGDIOBJ>(::SendMessageW(first, WM_GETFONT, 0, 0)), sizeof font, &font);
    auto fitted = KeyButtons::fittedFont(*this, font);
    if (!fitted)
        return;
    m_font = std::make_unique<CFont>();
    m_font->CreateFontIndirect(&*fitted);
    util_SetFontToAllChild(this, m_font.get());
}

// The sign a key types with Shift shown above the one it types without ("&" doubled, as a
// button's text shows it once).
void CKeyBoard::showShiftedSigns()
{
    auto text = [](char sign) { return CString(sign, sign == '&' ? 2 : 1); };
    for (int digit = 0; digit < 10; ++digit)
        m_keys.setLabels(6300 + digit, text(kShiftedDigits[static_cast<std::size_t>(digit)]),
            text(static_cast<char>('0' + digit)));
    for (const auto& key : kPunctuation)
        m_keys.setLabels(key.id, text(key.shifted), text(key.plain));
    m_keys.setLabels(6110, "PgDn", "\\/");
    m_keys.setLabels(6112, "PgUp", "/\\");
    m_keys.setLabels(6111, "HOME", "<");
    m_keys.setLabels(6109, "END", ">");
}

void CKeyBoard::setCheck(int id, BOOL on)
{
    m_keys.setDown(id, on);
}

void CKeyBoard::InitAbcd()
{
    int next = 0;
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child && next < 26; child = ::GetWindow(child, GW_HWNDNEXT)) {
        int id = ::GetDlgCtrlID(child);
        if (!isKeyButton(child) || id < kFirstLetterId || id > kFirstLetterId + 25)
            continue;
        ::SetWindowLongW(child, GWL_ID, kFirstLetterId + next);
        char label[2] = {static_cast<char>('A' + next), 0};
        CWnd::FromHandle(child)->SetWindowText(label);
        ++next;
    }
}

void CKeyBoard::InitAzerty()
{
    int handled = 0;
    for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child && handled < 27; child = ::GetWindow(child, GW_HWNDNEXT)) {
        int id = ::GetDlgCtrlID(child);
        bool letter = id >= kFirstLetterId && id <= kFirstLetterId + 25;
        if (!isKeyButton(child) || !(letter || id == 6101))
            continue;
        ++handled;
        if (id == 6086) {
            ::SetWindowLongW(child, GWL_ID, 6101);
            CWnd::FromHandle(child)->SetWindowText(";");
            continue;
        }
        if (id == 6101) {
            ::SetWindowLongW(child, GWL_ID, 6086);
            CWnd::FromHandle(child)->SetWindowText("M");
            continue;
        }
        char shown = azertyLetter(id);
        ::SetWindowLongW(child, GWL_ID, kFirstLetterId + (shown - 'A'));
        char label[2] = {shown, 0};
        CWnd::FromHandle(child)->SetWindowText(label);
    }
}

void CKeyBoard::GenerateKeyboard(short virtualKey, KEY_ACTION action)
{
    auto key = static_cast<BYTE>(virtualKey);
    if (action == KA_DOWN || action == KA_DOWNUP)
        ::keybd_event(key, 0, 0, 0);
    if (action == KA_UP || action == KA_DOWNUP)
        ::keybd_event(key, 0, KEYEVENTF_KEYUP, 0);
}

BOOL CKeyBoard::IsShifted(KEY_QUERY query, BOOL consume)
{
    BOOL shift = query == KQ_CAPS ? FALSE : m_bShift;
    if (m_bShift && query != KQ_CAPS && consume && ::GetAsyncKeyState(VK_SHIFT) >= 0) {
        m_bShift = FALSE;
        setCheck(6019, FALSE);
    }
    if (query == KQ_SHIFT)
        return shift;
    return shift != m_bCapsLock ? TRUE : FALSE;
}

void CKeyBoard::Button09(UINT id)
{
    int digit = static_cast<int>(id) - 6300;
    if (IsShifted(KQ_SHIFT, TRUE)) {
        AddChar(static_cast<unsigned char>(kShiftedDigits[static_cast<std::size_t>(digit)]));
        return;
    }
    GenerateKeyboard(static_cast<short>('0' + digit), KA_DOWNUP);
}

// The virtual key of a letter is its capital; case follows the system's Shift and Caps Lock.
void CKeyBoard::ButtonAZ(UINT id)
{
    bool latched = m_bShift != FALSE;
    if (latched)
        GenerateKeyboard(VK_SHIFT, KA_DOWN);
    GenerateKeyboard(static_cast<short>('A' + (static_cast<int>(id) - kFirstLetterId)), KA_DOWNUP);
    if (IsShifted(KQ_SHIFT, TRUE))
        GenerateKeyboard(VK_SHIFT, KA_UP);
}

void CKeyBoard::ButtonPunctuation(UINT id)
{
    for (const auto& key : kPunctuation) {
        if (key.id == static_cast<int>(id)) {
            AddChar(static_cast<unsigned char>(IsShifted(KQ_SHIFT, TRUE) ? key.shifted : key.plain));
            return;
        }
    }
}

void CKeyBoard::ButtonTab()
{
    IsShifted(KQ_SHIFT, TRUE);
    for (int i = 0; i < 4; ++i)
        AddChar(' ');
}

void CKeyBoard::ButtonShift()
{
    m_bShift = !m_bShift;
    setCheck(6019, m_bShift);
}

void CKeyBoard::ButtonCapsLock()
{
    m_bCapsLock = !m_bCapsLock;
    setCheck(6065, m_bCapsLock);
    GenerateKeyboard(VK_CAPITAL, KA_DOWNUP);
}

void CKeyBoard::OnCtrl()
{
    m_bCtrl = !m_bCtrl;
    GenerateKeyboard(VK_CONTROL, m_bCtrl ? KA_DOWN : KA_UP);
    setCheck(6015, m_bCtrl);
}

void CKeyBoard::OnAlt()
{
    m_bAlt = !m_bAlt;
    GenerateKeyboard(VK_MENU, m_bAlt ? KA_DOWN : KA_UP);
    setCheck(6014, m_bAlt);
}

void CKeyBoard::writeBack()
{
    m_pTarget->SetWindowText(m_entry.GetWindowText());
    EndDialog(IDOK);
}

// Without a target there is nothing to write into: OK does nothing.
void CKeyBoard::ButtonOk()
{
    if (m_pTarget)
        writeBack();
}

void CKeyBoard::enterAction()
{
    if (!m_pTarget || (m_entry.GetStyle() & ES_MULTILINE)) {
        IsShifted(KQ_CASE, TRUE);
        GenerateKeyboard(VK_RETURN, KA_DOWNUP);
        return;
    }
    writeBack();
}

LRESULT CKeyBoard::OnEditKeyDown(WPARAM key, LPARAM)
{
    if (key == VK_SHIFT) {
        m_bShift = TRUE;
        setCheck(6019, TRUE);
    } else if (key == VK_CONTROL) {
        m_bCtrl = TRUE;
        setCheck(6015, TRUE);
    } else if (key == VK_MENU) {
        m_bAlt = TRUE;
        setCheck(6014, TRUE);
    }
    return 0;
}

LRESULT CKeyBoard::OnEditKeyUp(WPARAM key, LPARAM)
{
    if (key == VK_SHIFT) {
        m_bShift = FALSE;
        setCheck(6019, FALSE);
    } else if (key == VK_CONTROL) {
        m_bCtrl = FALSE;
        setCheck(6015, FALSE);
    } else if (key == VK_MENU) {
        m_bAlt = FALSE;
        setCheck(6014, FALSE);
    } else if (key == VK_CAPITAL) {
        m_bCapsLock = (::GetKeyState(VK_CAPITAL) & 1) != 0;
        setCheck(6065, m_bCapsLock);
    }
    return 0;
}

// The keyboard is neither moved nor resized by the user.
void CKeyBoard::OnSysCommand(UINT command, LPARAM)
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
