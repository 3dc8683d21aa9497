#include "platform/activex/PageFields.h"

#include "platform/activex/LateBound.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/DialogApi.h"

#include <vector>

namespace page_fields {

namespace {

HWND addWindow(HWND page, LPCWSTR className, std::u16string_view text, DWORD style, UINT id, TwipsRect place)
{
    const std::u16string caption(text);
    const int left = TwipsToPixels(place.left, Axis::Horizontal);
    const int top = TwipsToPixels(place.top, Axis::Vertical);
    return ::CreateWindowExW(0, className, caption.c_str(), WS_CHILD | WS_VISIBLE | style, left, top,
        TwipsToPixels(place.width, Axis::Horizontal), TwipsToPixels(place.height, Axis::Vertical), page,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

HWND item(HWND page, UINT id) { return ::GetDlgItem(page, static_cast<int>(id)); }

VARIANT get(IDispatch* control, std::u16string_view name, VARTYPE vt)
{
    VARIANT value;
    VariantInit(&value);
    VARIANT converted;
    VariantInit(&converted);
    if (control && SUCCEEDED(late_bound::Get(control, name, &value)))
        VariantChangeType(&converted, &value, 0, vt);
    VariantClear(&value);
    return converted;
}

} // namespace

HWND AddLabel(HWND page, std::u16string_view text, TwipsRect place, DWORD style)
{
    return addWindow(page, WC_STATICW, text, style, 0, place);
}

HWND AddEdit(HWND page, UINT id, TwipsRect place)
{
    return addWindow(page, WC_EDITW, u"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, id, place);
}

HWND AddCheckBox(HWND page, UINT id, std::u16string_view text, TwipsRect place)
{
    return addWindow(page, WC_BUTTONW, text, WS_TABSTOP | BS_AUTOCHECKBOX, id, place);
}

HWND AddOption(HWND page, UINT id, std::u16string_view text, TwipsRect place, bool first)
{
    return addWindow(page, WC_BUTTONW, text, WS_TABSTOP | BS_AUTORADIOBUTTON | (first ? WS_GROUP : 0), id, place);
}

HWND AddGroupBox(HWND page, std::u16string_view text, TwipsRect place)
{
    return addWindow(page, WC_BUTTONW, text, BS_GROUPBOX, 0, place);
}

HWND AddPushButton(HWND page, UINT id, std::u16string_view text, TwipsRect place, DWORD style)
{
    return addWindow(page, WC_BUTTONW, text, WS_TABSTOP | BS_PUSHBUTTON | style, id, place);
}

HWND AddDropDownList(HWND page, UINT id, TwipsRect place, std::initializer_list<const char16_t*> items, DWORD style)
{
    HWND list = addWindow(page, WC_COMBOBOXW, u"", WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL | style, id, place);
    for (const char16_t* text : items)
        ::SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    return list;
}

std::u16string Text(HWND page, UINT id)
{
    HWND field = item(page, id);
    const int length = ::GetWindowTextLengthW(field);
    std::vector<WCHAR> text(static_cast<size_t>(length) + 1);
    ::GetWindowTextW(field, text.data(), length + 1);
    return std::u16string(text.data());
}

void SetText(HWND page, UINT id, std::u16string_view text)
{
    const std::u16string copy(text);
    ::SetWindowTextW(item(page, id), copy.c_str());
}

bool Checked(HWND page, UINT id) { return ::SendMessageW(item(page, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetChecked(HWND page, UINT id, bool checked)
{
    ::SendMessageW(item(page, id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

int Selection(HWND page, UINT id) { return static_cast<int>(::SendMessageW(item(page, id), CB_GETCURSEL, 0, 0)); }

void SetSelection(HWND page, UINT id, int position)
{
    ::SendMessageW(item(page, id), CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

std::u16string GetText(IDispatch* control, std::u16string_view name)
{
    VARIANT value = get(control, name, VT_BSTR);
    std::u16string text = value.vt == VT_BSTR ? std::u16string(value.bstrVal ? value.bstrVal : u"", SysStringLen(value.bstrVal))
                                              : std::u16string();
    VariantClear(&value);
    return text;
}

long GetLong(IDispatch* control, std::u16string_view name)
{
    VARIANT value = get(control, name, VT_I4);
    return value.vt == VT_I4 ? value.lVal : 0;
}

bool GetFlag(IDispatch* control, std::u16string_view name)
{
    VARIANT value = get(control, name, VT_BOOL);
    return value.vt == VT_BOOL && value.boolVal != VARIANT_FALSE;
}

HRESULT PutText(IDispatch* control, std::u16string_view name, std::u16string_view value)
{
    return late_bound::Put(control, name, *Variant(Bstr(value)).get());
}

HRESULT PutLong(IDispatch* control, std::u16string_view name, long value)
{
    return late_bound::Put(control, name, *Variant(static_cast<LONG>(value)).get());
}

HRESULT PutFlag(IDispatch* control, std::u16string_view name, bool value)
{
    return late_bound::Put(control, name, *Variant(value).get());
}

} // namespace page_fields
