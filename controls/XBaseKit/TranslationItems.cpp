#include "controls/XBaseKit/TranslationItems.h"

#include "controls/XBaseKit/CallbackValues.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/ComObject.h"
#include "platform/com/Variant.h"
#include "platform/com/VariantValue.h"

using xbasekit::TextOf;
using xbasekit::TextOut;

HRESULT CITranslationItem::get_Text(BSTR, BSTR* pVal) { return TextOut(u"", pVal); }

HRESULT CITranslationItem::get_Font(BSTR, IFontDisp** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    return S_OK;
}

std::u16string CTranslationItem::text()
{
    if (!m_ownerText)
        return m_text;
    ComPtr<_ITranslationItem> owner = m_owner.get();
    if (!owner)
        return {};
    Bstr key(m_key);
    BSTR answer = nullptr;
    if (FAILED(owner->get_Text(key.get(), &answer)))
        return {};
    std::u16string text = TextOf(answer);
    SysFreeString(answer);
    return text;
}

HRESULT CTranslationItem::get_Text(BSTR* pVal) { return TextOut(text(), pVal); }

HRESULT CTranslationItem::put_Text(BSTR newVal)
{
    std::u16string text = TextOf(newVal);
    if (!m_ownerText) {
        if (text == m_text)
            return S_OK;
        m_text = text;
    }
    if (ComPtr<_ITranslationItem> owner = m_owner.get()) {
        Bstr key(m_key);
        Bstr value(text);
        owner->put_Text(key.get(), value.get());
    }
    return S_OK;
}

HRESULT CTranslationItem::get_Font(IFontDisp** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    if (!m_ownerFont)
        return objectOut(m_font, pVal);
    if (ComPtr<_ITranslationItem> owner = m_owner.get()) {
        Bstr key(m_key);
        if (FAILED(owner->get_Font(key.get(), pVal)))
            *pVal = nullptr;
    }
    return S_OK;
}

HRESULT CTranslationItem::get_Key(BSTR* pVal) { return TextOut(m_key, pVal); }

HRESULT CTranslationItem::Init(IDispatch* oOwner, BSTR sKey, VARIANT* sText, VARIANT* oFont)
{
    ComPtr<_ITranslationItem> owner;
    if (!oOwner || FAILED(oOwner->QueryInterface(_ITranslationItem::iid, owner.putVoid())))
        return DISP_E_TYPEMISMATCH;
    m_owner.set(owner.get());
    m_key = TextOf(sKey);
    m_ownerFont = xbasekit::IsOmitted(oFont);
    m_font = nullptr;
    if (!m_ownerFont) {
        const VARIANT* value = oFont->vt == (VT_BYREF | VT_VARIANT) ? oFont->pvarVal : oFont;
        IUnknown* object = value->vt == VT_DISPATCH ? value->pdispVal : value->vt == VT_UNKNOWN ? value->punkVal : nullptr;
        if (!object || FAILED(object->QueryInterface(IFontDisp::iid, m_font.putVoid())))
            return DISP_E_TYPEMISMATCH;
    }
    m_ownerText = xbasekit::IsOmitted(sText);
    m_text.clear();
    if (!m_ownerText) {
        VARIANT converted;
        VariantInit(&converted);
        if (FAILED(VariantChangeType(&converted, sText, 0, VT_BSTR)))
            return DISP_E_TYPEMISMATCH;
        m_text = TextOf(converted.bstrVal);
        VariantClear(&converted);
    }
    return S_OK;
}

HRESULT CXTranslationCollection::Add(IDispatch* oItem, VARIANT* sKey)
{
    std::u16string key;
    if (!xbasekit::IsOmitted(sKey)) {
        VARIANT converted;
        VariantInit(&converted);
        if (FAILED(VariantChangeType(&converted, sKey, 0, VT_BSTR)))
            return DISP_E_TYPEMISMATCH;
        key = TextOf(converted.bstrVal);
        VariantClear(&converted);
    }
    return m_items.Add(oItem, key);
}

HRESULT CXTranslationCollection::get_Item(VARIANT* vKey, IDispatch** pVal)
{
    if (!vKey || !pVal)
        return E_POINTER;
    return m_items.Item(*vKey, pVal);
}

HRESULT CXTranslationCollection::get_Count(LONG* pVal) { return valueOut(m_items.Count(), pVal); }

HRESULT CXTranslationCollection::Remove(VARIANT* vKey)
{
    if (!vKey)
        return E_POINTER;
    return m_items.Remove(*vKey);
}

HRESULT CXTranslationCollection::get_NewEnum(IUnknown** pVal) { return m_items.NewEnum(pVal); }

ComPtr<IDispatch> MakeTranslationItem(IDispatch* owner, const std::u16string& key, const std::u16string& text)
{
    auto item = ComObject<CTranslationItem>::make();
    Bstr name(key);
    Variant value{Bstr(text)};
    item->Init(owner, name.get(), value.get(), nullptr);
    return ComPtr<IDispatch>(static_cast<_TranslationItem*>(item.get()));
}
