#pragma once
// The fields of a control's property page, placed in twips as the page was designed, and the
// values they show: texts, check boxes, option buttons and drop-down lists by their ids, and the
// properties of the edited control read and written by name.

#include "platform/com/Interfaces.h"
#include "platform/win/WinTypes.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace page_fields {

struct TwipsRect {
    int left;
    int top;
    int width;
    int height;
};

HWND AddLabel(HWND page, std::u16string_view text, TwipsRect place, DWORD style = 0);
HWND AddEdit(HWND page, UINT id, TwipsRect place);
HWND AddCheckBox(HWND page, UINT id, std::u16string_view text, TwipsRect place);
// An option button that starts a group of options when first is set.
HWND AddOption(HWND page, UINT id, std::u16string_view text, TwipsRect place, bool first);
HWND AddGroupBox(HWND page, std::u16string_view text, TwipsRect place);
HWND AddPushButton(HWND page, UINT id, std::u16string_view text, TwipsRect place, DWORD style = 0);
// A drop-down list (no typing) holding the items in order. The style adds to each kind's own.
HWND AddDropDownList(HWND page, UINT id, TwipsRect place, std::initializer_list<const char16_t*> items,
    DWORD style = 0);

std::u16string Text(HWND page, UINT id);
void SetText(HWND page, UINT id, std::u16string_view text);
bool Checked(HWND page, UINT id);
void SetChecked(HWND page, UINT id, bool checked);
// The list position chosen; -1 for none.
int Selection(HWND page, UINT id);
void SetSelection(HWND page, UINT id, int position);

// A property of the control read by name as a text, a number or a flag (empty, 0 or false when
// it cannot be read), and written by name.
std::u16string GetText(IDispatch* control, std::u16string_view name);
long GetLong(IDispatch* control, std::u16string_view name);
bool GetFlag(IDispatch* control, std::u16string_view name);
HRESULT PutText(IDispatch* control, std::u16string_view name, std::u16string_view value);
HRESULT PutLong(IDispatch* control, std::u16string_view name, long value);
HRESULT PutFlag(IDispatch* control, std::u16string_view name, bool value);

} // namespace page_fields
