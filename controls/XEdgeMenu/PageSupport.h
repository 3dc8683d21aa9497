#pragma once
// What the side menu's two property pages share: fields placed in twips of the page, their texts
// and check marks, the calls onto the menu and its tab list by member name (an indexed get and a
// put by reference, beside the plain ones), and picking a picture file through the common dialog.

#include "platform/activex/OleObjects.h"
#include "platform/com/Interfaces.h"
#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>

namespace xedgemenu {

// A child of the page at left, top, width, height in twips.
HWND AddPageField(HWND page, LPCWSTR windowClass, std::u16string_view text, DWORD style, UINT id, const RECT& twips);
std::u16string FieldText(HWND page, UINT id);
void SetFieldText(HWND page, UINT id, std::u16string_view text);
bool IsFieldChecked(HWND page, UINT id);
void SetFieldChecked(HWND page, UINT id, bool checked);

// A property get with one argument (a collection's Item), by name.
HRESULT GetIndexedByName(IDispatch* target, std::u16string_view name, const VARIANT& index, VARIANT* result);
// A put by reference of an object (or none), by name.
HRESULT PutRefByName(IDispatch* target, std::u16string_view name, IDispatch* object);
// The object a property holds; null (with the failure) when it holds none.
HRESULT GetObjectByName(IDispatch* target, std::u16string_view name, ComPtr<IDispatch>& object);
// A property's value as text, as the system's number format writes numbers.
std::u16string PropertyText(IDispatch* target, std::u16string_view name);
bool PropertyFlag(IDispatch* target, std::u16string_view name);

enum class PicturePick { Cancelled, Loaded, Unreadable };
// Asks for a picture file with the common dialog ("Select Picture", the picture formats' filter,
// cancelling reported) and loads it into picture when it can.
PicturePick PickPicture(ComPtr<IPictureDisp>& picture);

} // namespace xedgemenu
