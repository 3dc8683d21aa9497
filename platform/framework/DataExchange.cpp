#include "platform/framework/DataExchange.h"

#include "platform/controls/ControlConstants.h"
#include "platform/framework/AfxMessageBox.h"
#include "platform/framework/CWnd.h"

#include <array>
#include <charconv>
#include <limits>

namespace {

CString controlText(HWND control) { return CWnd::FromHandle(control)->GetWindowText(); }

void setControlText(HWND control, const CString& text) { CWnd::FromHandle(control)->SetWindowText(text); }

[[noreturn]] void failWith(CDataExchange* dx, const CString& message)
{
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}

// The whole text, blanks around it aside and with an optional '+', as a number of type T; the
// value is left alone when the text is not one.
template <class T>
bool parseNumber(CString text, T& value)
{
    text.Trim();
    const char* first = text.GetString();
    const char* last = first + text.GetLength();
    if (first != last && *first == '+')
        ++first;
    T parsed{};
    auto [end, error] = std::from_chars(first, last, parsed);
    if (first == last || error != std::errc() || end != last)
        return false;
    value = parsed;
    return true;
}

template <class T>
void exchangeInteger(CDataExchange* dx, int id, T& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString text;
        if constexpr (std::is_signed_v<T>)
            text.Format("%lld", static_cast<long long>(value));
        else
            text.Format("%llu", static_cast<unsigned long long>(value));
        setControlText(control, text);
        return;
    }
    if (!parseNumber(controlText(control), value))
        failWith(dx, "Please enter an integer.");
}

template <class T>
void exchangeReal(CDataExchange* dx, int id, T& value, int digits)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        std::array<char, 64> buffer{};
        auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
            std::chars_format::general, digits);
        setControlText(control, CString(std::string_view(buffer.data(), error == std::errc() ? end - buffer.data() : 0)));
        return;
    }
    if (!parseNumber(controlText(control), value))
        failWith(dx, "Please enter a number.");
}

bool isRadioButton(HWND control) { return (::SendMessageW(control, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

// A value saved outside [minimum, maximum] fails the exchange with the message naming the bounds.
template <class T>
void checkRange(CDataExchange* dx, T value, T minimum, T maximum, const char* format)
{
    if (!dx->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    CString message;
    message.Format(format, minimum, maximum);
    failWith(dx, message);
}

} // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) { exchangeInteger(dx, id, value); }

void DDX_Text(CDataExchange* dx, int id, UINT& value) { exchangeInteger(dx, id, value); }

void DDX_Text(CDataExchange* dx, int id, SHORT& value) { exchangeInteger(dx, id, value); }

void DDX_Text(CDataExchange* dx, int id, BYTE& value) { exchangeInteger(dx, id, value); }

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    exchangeReal(dx, id, value, std::numeric_limits<double>::digits10);
}

void DDX_Text(CDataExchange* dx, int id, float& value)
{
    exchangeReal(dx, id, value, std::numeric_limits<float>::digits10);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = controlText(control);
    else
        setControlText(control, value);
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessageW(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessageW(control, BM_SETCHECK, static_cast<WPARAM>(value), 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (HWND button = control; button; button = ::GetWindow(button, GW_HWNDNEXT)) {
        if (button != control && (::GetWindowLongW(button, GWL_STYLE) & WS_GROUP))
            break;
        if (!isRadioButton(button))
            continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessageW(button, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, CB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        index = static_cast<int>(::SendMessageW(control, LB_GETCURSEL, 0, 0));
    else
        ::SendMessageW(control, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    HWND control = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        value = controlText(control);
        return;
    }
    auto text = value.toUtf16();
    auto found = ::SendMessageW(control, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    if (found == CB_ERR)
        setControlText(control, value);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    control.SubclassWindow(dx->PrepareCtrl(id));
}

void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum)
{
    checkRange(dx, value, minimum, maximum, "Please enter an integer between %d and %d.");
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum)
{
    checkRange(dx, value, minimum, maximum, "Please enter an integer between %u and %u.");
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum)
{
    checkRange(dx, value, minimum, maximum, "Please enter a number between %g and %g.");
}

void DDV_MaxChars(CDataExchange* dx, const CString& value, int maximum)
{
    if (!dx->m_bSaveAndValidate) {
        if (dx->m_hWndLastControl && dx->m_bEditLastControl)
            ::SendMessageW(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(maximum), 0);
        return;
    }
    // Characters as the edit counts them: UTF-16 units.
    if (static_cast<int>(value.toUtf16().size()) <= maximum)
        return;
    CString message;
    message.Format("Please enter no more than %d characters.", maximum);
    failWith(dx, message);
}
