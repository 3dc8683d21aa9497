/*
 * Turns optional VARIANT arguments into a text or a picture, with empty or null for whatever
 * cannot be converted.
 */
#include "controls/common/ButtonEntries.h"

namespace rerabuttonlist {

Bstr OptionalText(const VARIANT& value)
{
    VARIANT text;
    VariantInit(&text);
    // An omitted optional argument arrives as VT_ERROR.
    if (value.vt == VT_ERROR || value.vt == VT_EMPTY || FAILED(VariantChangeType(&text, &value, 0, VT_BSTR)))
        return Bstr(u"");
    Bstr result(std::u16string_view(text.bstrVal ? text.bstrVal : u"", SysStringLen(text.bstrVal)));
    VariantClear(&text);
    return result;
}

ComPtr<IPictureDisp> OptionalPicture(const VARIANT& value)
{
    VARIANT object;
    VariantInit(&object);
    // Follows a by-reference variant to its value; the copy keeps the object alive until
    // VariantClear.
    if (FAILED(VariantCopyInd(&object, &value)))
        return nullptr;
    ComPtr<IPictureDisp> picture;
    if (object.vt == VT_DISPATCH || object.vt == VT_UNKNOWN)
        picture = comQuery<IPictureDisp>(object.punkVal);
    VariantClear(&object);
    return picture;
}

} // namespace rerabuttonlist
