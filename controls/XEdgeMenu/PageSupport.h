#pragma once
// What the side menu's two property pages add to the page fields of the control layer: calls onto
// the menu, its tab list and items by member name that take an object (an indexed get, a put by
// reference, an object property), and picking a picture file through the common dialog.

#include "platform/activex/OleObjects.h"
#include "platform/com/Interfaces.h"

#include <string_view>

namespace xedgemenu {

// A property get with one argument (a collection's Item), by name.
HRESULT GetIndexedByName(IDispatch* target, std::u16string_view name, const VARIANT& index, VARIANT* result);
// A put by reference of an object (or none), by name.
HRESULT PutRefByName(IDispatch* target, std::u16string_view name, IDispatch* object);
// The object a property holds; null (with the failure) when it holds none.
HRESULT GetObjectByName(IDispatch* target, std::u16string_view name, ComPtr<IDispatch>& object);

enum class PicturePick { Cancelled, Loaded, Unreadable };
// Asks for a picture file with the common dialog ("Select Picture", the picture formats' filter,
// cancelling reported) and loads it into picture when it can.
PicturePick PickPicture(ComPtr<IPictureDisp>& picture);

} // namespace xedgemenu
