// The property-bag tree view: what an object saves becomes tree items, nested objects subtrees.

#include "app/Duve/core/CTreeViewPropertyBag.h"

#include "platform/com/ComObject.h"
#include "platform/com/MemoryStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// An object that saves a number and, when it has one, an inner object; it reports unsaved changes.
class Saver : public ObjectRoot, public IPersistPropertyBag, public IPersistStreamInit {
public:
    using Interfaces = InterfaceList<IPersistPropertyBag, Entry<IPersist, IPersistPropertyBag>, IPersistStreamInit>;
    static constexpr bool kKeepsServerLoaded = false;
    ComPtr<IUnknown> inner;
    // IsDirty turns this into S_OK for unsaved changes and S_FALSE for none. Both are success
    // codes, so a caller has to compare with S_OK instead of testing for failure.
    bool dirty = false;

    HRESULT GetClassID(CLSID* clsid) override
    {
        *clsid = CLSID_NULL;
        return S_OK;
    }
    HRESULT InitNew() override { return S_OK; }
    HRESULT Load(IPropertyBag*, IErrorLog*) override { return E_NOTIMPL; }
    HRESULT Save(IPropertyBag* bag, BOOL, BOOL) override
    {
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_I4;
        value.lVal = 7;
        bag->Write(u"Count", &value);
        if (inner) {
            // The variant borrows the pointer without adding a reference; inner keeps the object
            // alive during the call. That is why value is not cleared afterwards, which would
            // release a reference it does not own.
            value.vt = VT_UNKNOWN;
            value.punkVal = inner.get();
            bag->Write(u"Inner", &value);
        }
        return S_OK;
    }
    HRESULT IsDirty() override { return dirty ? S_OK : S_FALSE; }
    HRESULT Load(IStream*) override { return E_NOTIMPL; }
    HRESULT Save(IStream*, BOOL) override { return E_NOTIMPL; }
    HRESULT GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
};

class TreeViewPropertyBag : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "host", WS_POPUP, CRect(0, 0, 300, 300), nullptr, 0));
        ASSERT_TRUE(m_tree.Create(WS_CHILD, CRect(0, 0, 300, 300), &m_parent, 1));
        m_root = m_tree.InsertItem("object");
    }
    // Collects the direct children in sibling order. Deeper levels are left out, so a nested
    // object shows up as its own item alone.
    std::vector<std::string> children(HTREEITEM item) const
    {
        std::vector<std::string> texts;
        for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
            texts.push_back(m_tree.GetItemText(child).str());
        return texts;
    }
    UINT stateOf(HTREEITEM item)
    {
        TVITEMW data{};
        data.mask = TVIF_STATE;
        data.hItem = item;
        // Asks for the low 16 state bits, so the bold bit is among those returned.
        data.stateMask = 0xFFFF;
        m_tree.SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        return data.state;
    }

    CWnd m_parent;
    CTreeCtrl m_tree;
    HTREEITEM m_root = nullptr;
};

TEST(TreeViewPropertyBagTexts, RenderEachTypeOfValue)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UI2;
    // The unsigned value is expected in signed form: 65535 has the same 16 bits as -1.
    v.uiVal = 65535;
    EXPECT_EQ(CTreeViewPropertyBag::TextOf("a", v), "a: -1");
    v.vt = VT_R8;
    v.dblVal = std::numeric_limits<double>::infinity();
    EXPECT_EQ(CTreeViewPropertyBag::TextOf("x", v), "x: INF");
    v.dblVal = -v.dblVal;
    EXPECT_EQ(CTreeViewPropertyBag::TextOf("x", v), "x: -INF");
    v.dblVal = std::nan("");
    EXPECT_EQ(CTreeViewPropertyBag::TextOf("x", v), "x: NaN");
    v.dblVal = 1.0 / 3.0;
    // Fourteen digits are written after the point.
    EXPECT_EQ(CTreeViewPropertyBag::TextOf("x", v), "x: 0.33333333333333");
    v.vt = VT_BOOL;
    v.boolVal = VARIANT_TRUE;
    // VT_BOOL is type 11 and has no display of its own, so the text names the number of the type.
    EXPECT_EQ(CTreeViewPropertyBag::TextOf("flag", v), "flag: Unknown display for type 11");
    v.vt = VT_ARRAY | VT_UI1;
    // An array of bytes is described by how many values of each size would fit into it: 16 bytes
    // make 8 of two bytes, 4 of four and 2 of eight.
    v.parray = SafeArrayCreateVector(VT_UI1, 0, 16);
    EXPECT_EQ(CTreeViewPropertyBag::TextOf("raw", v), "raw: Array -> char:16, short:8, long:4, float:4, double:2");
    // This variant owns its array, so clearing it frees the memory.
    VariantClear(&v);
}

TEST_F(TreeViewPropertyBag, NestedObjectsBecomeSubtreesBoldWhenUnsaved)
{
    auto inner = ComObject<Saver>::make();
    // The inner object alone is marked as unsaved, so the bold state can be traced to it.
    inner->dirty = true;
    auto outer = ComObject<Saver>::make();
    outer->inner = identityOf(inner.get());
    CTreeViewPropertyBag bag(m_root, &m_tree);
    ComPtr<IPersistPropertyBag> persist;
    ASSERT_EQ(identityOf(outer.get())->QueryInterface(IPersistPropertyBag::iid, persist.putVoid()), S_OK);
    // The outer object writes its number and then its inner object into the bag; the bag in turn
    // has the inner one save itself below the new item.
    ASSERT_EQ(persist->Save(&bag, FALSE, TRUE), S_OK);
    EXPECT_EQ(children(m_root), (std::vector<std::string>{"Count: 7", "Inner"}));
    // The second child: "Count" is written first and "Inner" after it.
    const HTREEITEM nested = m_tree.GetNextSiblingItem(m_tree.GetChildItem(m_root));
    EXPECT_EQ(children(nested), std::vector<std::string>{"Count: 7"});
    EXPECT_TRUE(stateOf(nested) & CTreeViewPropertyBag::kBold);
    EXPECT_FALSE(stateOf(m_tree.GetChildItem(m_root)) & CTreeViewPropertyBag::kBold);
}

TEST_F(TreeViewPropertyBag, AnObjectThatCannotSaveToABagAddsNothing)
{
    CTreeViewPropertyBag bag(m_root, &m_tree);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    // An empty object reference is accepted: Write succeeds and the tree stays as it was.
    value.punkVal = nullptr;
    EXPECT_EQ(bag.Write(u"none", &value), S_OK);
    ComPtr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()), S_OK);
    // A stream is a real object but does not offer IPersistPropertyBag. Write still reports
    // success, so one such value would not end the saving of the object around it.
    value.punkVal = stream.get();
    EXPECT_EQ(bag.Write(u"stream", &value), S_OK);
    EXPECT_TRUE(children(m_root).empty());
    PROPBAG2 property;
    property.pstrName = const_cast<LPOLESTR>(u"Batch");
    VARIANT batch;
    VariantInit(&batch);
    batch.vt = VT_BSTR;
    batch.bstrVal = SysAllocString(u"text");
    IPropertyBag2* second = nullptr;
    // The bag is reached through its second interface here. A value written that way must land
    // below the same root item and in the same form, name, colon and text.
    ASSERT_EQ(bag.QueryInterface(IPropertyBag2::iid, reinterpret_cast<void**>(&second)), S_OK);
    EXPECT_EQ(second->Write(1, &property, &batch), S_OK);
    EXPECT_EQ(children(m_root), std::vector<std::string>{"Batch: text"});
    // A null output pointer is refused with E_POINTER before anything is written to it.
    EXPECT_EQ(bag.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
    // Frees the string allocated above; the bag was given the variant to read and the test still
    // owns it.
    VariantClear(&batch);
}

} // namespace
