#include "controls/XEdgeMenu/PageSupport.h"

#include "controls/OuterControls/CCommonDialog.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/DialogApi.h"

#include <QImage>
#include <QString>

namespace xedgemenu {

namespace {

constexpr const char16_t* kPictureFilter =
    u"All Picture Files|*.bmp;*.dib;*.jpg;*.gif;*.ico;*.cur;*.wmf;*.emf|Icon Files (*.ico;*.cur)|*.ico;*.cur|"
    u"Bitmap (*.bmp;*.dib)|*.bmp;*.dib|JPEG Files (*.jpg)|*.jpg|GIF Files (*.gif)|*.gif|Any file (*.*)|*.*";

HRESULT invokeNamed(IDispatch* target, std::u16string_view name, WORD flags, VARIANT* args, UINT count,
    VARIANT* result)
{
    if (!target)
        return E_POINTER;
    std::u16string text(name);
    LPOLESTR names[] = {text.data()};
    DISPID dispid = DISPID_UNKNOWN;
    if (HRESULT hr = target->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid); FAILED(hr))
        return hr;
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = flags == DISPATCH_PROPERTYPUTREF;
    DISPPARAMS params{args, put ? &named : nullptr, count, put ? 1u : 0u};
    EXCEPINFO exception{};
    HRESULT hr = target->Invoke(dispid, IID_NULL, 0, flags, &params, result, &exception, nullptr);
    if (hr == DISP_E_EXCEPTION && exception.scode != S_OK)
        hr = exception.scode;
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return hr;
}

} // namespace

HWND AddPageField(HWND page, LPCWSTR windowClass, std::u16string_view text, DWORD style, UINT id, const RECT& twips)
{
    const std::u16string caption(text);
    return ::CreateWindowExW(0, windowClass, caption.c_str(), WS_CHILD | WS_VISIBLE | style,
        TwipsToPixels(twips.left, Axis::Horizontal), TwipsToPixels(twips.top, Axis::Vertical),
        TwipsToPixels(twips.right, Axis::Horizontal), TwipsToPixels(twips.bottom, Axis::Vertical), page,
        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
}

std::u16string FieldText(HWND page, UINT id)
{
    WCHAR text[512] = {};
    ::GetDlgItemTextW(page, static_cast<int>(id), text, 512);
    return std::u16string(text);
}

void SetFieldText(HWND page, UINT id, std::u16string_view text)
{
    ::SetDlgItemTextW(page, static_cast<int>(id), std::u16string(text).c_str());
}

bool IsFieldChecked(HWND page, UINT id)
{
    return ::SendDlgItemMessageW(page, static_cast<int>(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetFieldChecked(HWND page, UINT id, bool checked)
{
    ::SendDlgItemMessageW(page, static_cast<int>(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

HRESULT GetIndexedByName(IDispatch* target, std::u16string_view name, const VARIANT& index, VARIANT* result)
{
    VariantInit(result);
    VARIANT args[] = {index};
    return invokeNamed(target, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, 1, result);
}

HRESULT PutRefByName(IDispatch* target, std::u16string_view name, IDispatch* object)
{
    VARIANT args[1];
    VariantInit(&args[0]);
    args[0].vt = VT_DISPATCH;
    args[0].pdispVal = object;
    return invokeNamed(target, name, DISPATCH_PROPERTYPUTREF, args, 1, nullptr);
}

HRESULT GetObjectByName(IDispatch* target, std::u16string_view name, ComPtr<IDispatch>& object)
{
    Variant value;
    if (HRESULT hr = late_bound::Get(target, name, value.put()); FAILED(hr))
        return hr;
    object = value.dispatchValue();
    return S_OK;
}

std::u16string PropertyText(IDispatch* target, std::u16string_view name)
{
    Variant value;
    if (FAILED(late_bound::Get(target, name, value.put())) || FAILED(value.changeType(VT_BSTR)))
        return {};
    return std::u16string(value.bstrValue() ? value.bstrValue() : u"", SysStringLen(value.bstrValue()));
}

bool PropertyFlag(IDispatch* target, std::u16string_view name)
{
    Variant value;
    return SUCCEEDED(late_bound::Get(target, name, value.put())) && SUCCEEDED(value.changeType(VT_BOOL)) &&
        value.boolValue();
}

PicturePick PickPicture(ComPtr<IPictureDisp>& picture)
{
    auto cdOpen = ComObject<CCommonDialog>::make();
    if (!cdOpen)
        return PicturePick::Cancelled;
    cdOpen->put_DialogTitle(Bstr(u"Select Picture").get());
    cdOpen->put_Filter(Bstr(kPictureFilter).get());
    cdOpen->put_CancelError(VARIANT_TRUE);
    if (FAILED(cdOpen->ShowOpen()))
        return PicturePick::Cancelled;
    Bstr file;
    cdOpen->get_FileName(file.put());
    const QImage image(QString::fromStdU16String(std::u16string(file.view())));
    if (image.isNull())
        return PicturePick::Unreadable;
    picture = PictureFromImage(image);
    return PicturePick::Loaded;
}

} // namespace xedgemenu
