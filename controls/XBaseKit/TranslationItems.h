#pragma once
// Translatable elements: an item bound to an owner dialog and a key keeps its own text (and font)
// or passes reads and writes to the owner; the collection holds a dialog's items and its own
// labels and buttons, in order, keyed without regard to case. The item holds its owner weakly
// (when the owner offers weak references): an owner that is gone reads as an empty text and no
// font, like an owner that fails.

#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "platform/activex/ItemCollection.h"
#include "platform/com/ObjectRoot.h"
#include "platform/com/WeakReference.h"
#include "platform/dispatch/DispatchImpl.h"

#include <string>

// The interface's own class: it answers nothing.
class CITranslationItem : public ObjectRoot, public DispatchImpl<_ITranslationItem>, public XBaseKitObject {
public:
    using Interfaces = InterfaceList<_ITranslationItem, Entry<IDispatch, _ITranslationItem>>;

    HRESULT FontChanged(BSTR, BSTR) override { return S_OK; }
    HRESULT get_Text(BSTR sKey, BSTR* pVal) override;
    HRESULT put_Text(BSTR, BSTR) override { return S_OK; }
    HRESULT get_Font(BSTR sKey, IFontDisp** pVal) override;
};

class CTranslationItem : public ObjectRoot, public DispatchImpl<_TranslationItem>, public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_TranslationItem;
    using Interfaces = InterfaceList<_TranslationItem, Entry<IDispatch, _TranslationItem>>;

    HRESULT get_Text(BSTR* pVal) override;
    HRESULT put_Text(BSTR newVal) override;
    HRESULT get_Font(IFontDisp** pVal) override;
    HRESULT get_Key(BSTR* pVal) override;
    HRESULT Init(IDispatch* oOwner, BSTR sKey, VARIANT* sText, VARIANT* oFont) override;

    const std::u16string& key() const { return m_key; }
    // The item's text as the library reads it.
    std::u16string text();

private:
    OwnerLink<_ITranslationItem> m_owner;
    std::u16string m_key;
    std::u16string m_text;
    bool m_ownerText = false;
    bool m_ownerFont = false;
    ComPtr<IFontDisp> m_font;
};

class CXTranslationCollection : public ObjectRoot, public DispatchImpl<_XTranslationCollection>,
                                public XBaseKitObject {
public:
    static constexpr const CLSID& kClassId = CLSID_XTranslationCollection;
    using Interfaces = InterfaceList<_XTranslationCollection, Entry<IDispatch, _XTranslationCollection>>;

    HRESULT Add(IDispatch* oItem, VARIANT* sKey) override;
    HRESULT get_Item(VARIANT* vKey, IDispatch** pVal) override;
    HRESULT get_Count(LONG* pVal) override;
    HRESULT Remove(VARIANT* vKey) override;
    HRESULT get_NewEnum(IUnknown** pVal) override;

    const ItemCollection& items() const { return m_items; }

private:
    ItemCollection m_items;
};

// A new item bound to the owner under the key, with its own text.
ComPtr<IDispatch> MakeTranslationItem(IDispatch* owner, const std::u16string& key, const std::u16string& text);
