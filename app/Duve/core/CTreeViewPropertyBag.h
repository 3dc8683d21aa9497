#pragma once
// A write-only property bag that turns what a data object saves into items of a tree control:
// one item per value under the bag's item, and a subtree per nested object. It lives on its
// creator's stack for one save and counts no references.

#include "platform/com/PropertyBag2.h"
#include "platform/framework/CTreeCtrl.h"

class CTreeViewPropertyBag : public IPropertyBag, public IPropertyBag2 {
public:
    // The item state that marks a nested object with unsaved changes.
    static constexpr UINT kBold = 0x0010;

    CTreeViewPropertyBag(HTREEITEM item, CTreeCtrl* tree) : m_item(item), m_pTree(tree) { }
    virtual ~CTreeViewPropertyBag() = default;

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT Read(LPCOLESTR, VARIANT*, IErrorLog*) override { return S_OK; }
    HRESULT Write(LPCOLESTR name, VARIANT* value) override;
    HRESULT Read(ULONG, PROPBAG2*, IErrorLog*, VARIANT*, HRESULT*) override { return S_OK; }
    HRESULT Write(ULONG count, PROPBAG2* properties, VARIANT* values) override;
    HRESULT CountProperties(ULONG*) override { return S_OK; }
    HRESULT GetPropertyInfo(ULONG, ULONG, PROPBAG2*, ULONG*) override { return S_OK; }
    HRESULT LoadObject(LPCOLESTR, DWORD, IUnknown*, IErrorLog*) override { return S_OK; }

    // The text of a value written under `name`; empty for an object.
    static std::string TextOf(const std::string& name, const VARIANT& value);

private:
    void writeObject(const std::string& name, IUnknown* object);

    HTREEITEM m_item;
    CTreeCtrl* m_pTree;
};
