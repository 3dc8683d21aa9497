/*
 * Reaches members of the menu and its objects by name through IDispatch, and lets the user pick a
 * picture file. GetIndexedByName and PutRefByName both go through invokeNamed, which looks up the
 * id on each call, while GetObjectByName uses the late_bound layer.
 */
#include "controls/XEdgeMenu/PageSupport.h"

#include "controls/OuterControls/OuterControls.h"
#include "platform/activex/LateBound.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/VariantValue.h"
#include "platform/gdi/BitmapFile.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"

namespace xedgemenu {

namespace {

// Pairs of a description and its patterns, separated by bars; patterns within a pair are separated
// by semicolons.
constexpr const char16_t* kPictureFilter =
    u"All Picture Files|*.bmp;*.dib;*.jpg;*.gif;*.ico;*.cur;*.wmf;*.emf|Icon Files (*.ico;*.cur)|*.ico;*.cur|"
    u"Bitmap (*.bmp;*.dib)|*.bmp;*.dib|JPEG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif|Any file (*.*)|*.*";

HRESULT invokeNamed(IDispatch* target, std::u16string_view name, WORD flags, VARIANT* args, UINT count,
    VARIANT* result)
{
    if (!target)
        return E_POINTER;
    // GetIDsOfNames wants a writable, null-terminated name, which a string view does not promise.
    std::u16string text(name);
    LPOLESTR names[] = {text.data()};
    DISPID dispid = DISPID_UNKNOWN;
    if (HRESULT hr = target->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid); FAILED(hr))
        return hr;
    DISPID named = DISPID_PROPERTYPUT;
    // IDispatch requires the new value of a property put to be named DISPID_PROPERTYPUT. The test
    // covers the by-reference flag alone, so a caller passing plain DISPATCH_PROPERTYPUT would
    // need it extended.
    const bool put = flags == DISPATCH_PROPERTYPUTREF;
    DISPPARAMS params{args, put ? &named : nullptr, count, put ? 1u : 0u};
    EXCEPINFO exception{};
    HRESULT hr = target->Invoke(dispid, IID_NULL, 0, flags, &params, result, &exception, nullptr);
    // Gives the caller the member's own error code in place of the general one, if the server
    // supplied it.
    if (hr == DISP_E_EXCEPTION && exception.scode != S_OK)
        hr = exception.scode;
    // The strings filled in by Invoke belong to the caller; SysFreeString accepts the null ones.
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return hr;
}

} // namespace

HRESULT GetIndexedByName(IDispatch* target, std::u16string_view name, const VARIANT& index, VARIANT* result)
{
    // Overwrites result without releasing it, so it must not hold a value on entry.
    VariantInit(result);
    // A plain copy of the struct that borrows what index holds, so it must not be cleared here.
    VARIANT args[] = {index};
    return invokeNamed(target, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, 1, result);
}

HRESULT PutRefByName(IDispatch* target, std::u16string_view name, IDispatch* object)
{
    Variant argument(object);
    return invokeNamed(target, name, DISPATCH_PROPERTYPUTREF, argument.get(), 1, nullptr);
}

HRESULT GetObjectByName(IDispatch* target, std::u16string_view name, ComPtr<IDispatch>& object)
{
    Variant value;
    if (HRESULT hr = late_bound::Get(target, name, value.put()); FAILED(hr))
        return hr;
    object = value.dispatchValue();
    return S_OK;
}

PicturePick PickPicture(ComPtr<IPictureDisp>& picture)
{
    // The common dialog comes from its own server, as the designer's form had it.
    ComPtr<_CommonDialog> cdOpen;
    if (FAILED(createInstance(CLSID_CommonDialog, cdOpen)))
        return PicturePick::Cancelled;
    cdOpen->put_DialogTitle(Bstr(u"Select Picture").get());
    cdOpen->put_Filter(Bstr(kPictureFilter).get());
    // Makes ShowOpen fail when the user cancels, which the check below relies on. Other failures
    // of ShowOpen count as cancelled too.
    cdOpen->put_CancelError(VARIANT_TRUE);
    if (FAILED(cdOpen->ShowOpen()))
        return PicturePick::Cancelled;
    Bstr file;
    cdOpen->get_FileName(file.put());
    HBITMAP bitmap = LoadBitmapFile(file.view());
    // The filter also offers any file, so the chosen one may not load.
    if (!bitmap)
        return PicturePick::Unreadable;
    picture = PictureFromBitmap(bitmap);
    DeleteObject(bitmap);
    return PicturePick::Loaded;
}

} // namespace xedgemenu
