#include "controls/BranchPicker/CTreeViewSelector.h"
#include "controls/BranchPicker/BranchPickerDispids.h"
#include "controls/BranchPicker/SelectedList.h"

#include "controls/OuterControls/CNode.h"
#include "controls/OuterControls/CTreeView.h"
#include "controls/testing/ControlTesting.h"
#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace branchpicker;
using duve::testing::pumpQueued;

struct SplitCase {
    const char* name;
    std::u16string text;
    std::vector<std::u16string> entries;
};

void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }

class SelectedListSplit : public ::testing::TestWithParam<SplitCase> { };

TEST_P(SelectedListSplit, CutsAtEverySemicolon)
{
    EXPECT_EQ(SplitSelectedList(GetParam().text), GetParam().entries);
    if (!GetParam().entries.empty()) {
        EXPECT_EQ(JoinSelectedList(GetParam().entries), GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectedListSplit,
    ::testing::Values(SplitCase{"Empty", u"", {}}, SplitCase{"One", u"red", {u"red"}},
        SplitCase{"Two", u"green;red", {u"green", u"red"}}, SplitCase{"EmptyEntriesKept", u";a;;", {u"", u"a", u"", u""}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

class TreeSelector : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls", "BranchPicker"}); }
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "form", WS_POPUP | WS_VISIBLE, 0, 0, 320, 300, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("BranchPicker.TreeViewSelector", &m_parent, CRect(0, 0, 300, 280), 1,
            nullptr, nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        m_selector = comQuery<_TreeViewSelector>(CControlHost::GetControlUnknown(m_window));
        m_control = static_cast<CTreeViewSelector*>(m_selector.get());
        m_tree = static_cast<CTreeView*>(comQuery<_TreeView>(m_control->Tree()).get());
        m_sink = DispatchSink<__TreeViewSelector>::create();
        m_sink->on(dispid::__TreeViewSelector::NodeClick, [this](const EventArgs& a) {
            Bstr key;
            comQuery<INode>(a[0].pdispVal)->get_Key(key.put());
            m_clicked.emplace_back(key.view());
        });
        m_sink->on(dispid::__TreeViewSelector::NodeCheck, [this](const EventArgs&) { ++m_checks; });
        ASSERT_EQ(comQuery<IConnectionPointContainer>(m_selector.get())->FindConnectionPoint(IID___TreeViewSelector, &m_point),
            S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<__TreeViewSelector*>(m_sink.get()), &m_cookie), S_OK);
    }
    void TearDown() override
    {
        m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
    }

    // The tree's own nodes, whatever Nodes was set to.
    ComPtr<INodes> nodes()
    {
        ComPtr<INodes> collection;
        m_tree->get_Nodes(collection.put());
        return collection;
    }
    void add(const char16_t* key, const char16_t* image, const char16_t* parent = nullptr)
    {
        Variant relative = parent ? Variant(parent) : Variant();
        Variant relationship = parent ? Variant(std::int32_t{4}) : Variant();
        if (!parent) {
            relative.get()->vt = VT_ERROR;
            relative.get()->scode = DISP_E_PARAMNOTFOUND;
            relationship = relative;
        }
        Variant name(key);
        Variant text(key);
        Variant picture(image);
        Variant none;
        none.get()->vt = VT_ERROR;
        none.get()->scode = DISP_E_PARAMNOTFOUND;
        ComPtr<INode> node;
        ASSERT_EQ(nodes()->Add(relative.get(), relationship.get(), name.get(), text.get(), picture.get(), none.get(),
                      node.put()),
            S_OK);
    }
    ComPtr<INode> node(const char16_t* key)
    {
        Variant index(key);
        ComPtr<INode> found;
        nodes()->get_Item(index.get(), found.put());
        return found;
    }
    void tapNode(const char16_t* key)
    {
        RECT rect{};
        const HTREEITEM shown = m_tree->ItemOf(static_cast<CNode*>(node(key).get())->id());
        std::memcpy(static_cast<void*>(&rect), &shown, sizeof shown);
        ::SendMessageW(m_tree->TreeWindow(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        duve::testing::tap(m_tree->TreeWindow(), POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
        pumpQueued();
    }
    std::u16string selected()
    {
        Bstr text;
        m_selector->get_SelectedList(text.put());
        return std::u16string(text.view());
    }
    // The picture the tree shows for the node, as a position of the selector's image list.
    int shownImage(const char16_t* key)
    {
        TVITEMW item;
        item.mask = TVIF_HANDLE | TVIF_IMAGE;
        item.hItem = m_tree->ItemOf(static_cast<CNode*>(node(key).get())->id());
        ::SendMessageW(m_tree->TreeWindow(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        return item.iImage;
    }
    void putSelected(const char16_t* text) { m_selector->put_SelectedList(Bstr(text).get()); }
    std::u16string image(const char16_t* key)
    {
        VARIANT value{};
        node(key)->get_Image(&value);
        std::u16string result(value.vt == VT_BSTR ? value.bstrVal : u"");
        VariantClear(&value);
        return result;
    }
    void colours()
    {
        for (const char16_t* key : {u"red", u"green", u"blue"})
            add(key, u"CheckFalse");
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<_TreeViewSelector> m_selector;
    CTreeViewSelector* m_control = nullptr;
    CTreeView* m_tree = nullptr;
    ComPtr<DispatchSink<__TreeViewSelector>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<std::u16string> m_clicked;
    int m_checks = 0;
};

TEST_F(TreeSelector, TappedCheckNodesListTheirKeysInNodeOrder)
{
    colours();
    EXPECT_EQ(selected(), u"");
    tapNode(u"blue");
    tapNode(u"red");
    EXPECT_EQ(selected(), u"red;blue");
    EXPECT_EQ(image(u"blue"), u"CheckTrue");
    EXPECT_EQ(shownImage(u"blue"), 6) << "the ticked box, seventh of the image list";
    EXPECT_EQ(shownImage(u"green"), 5);
    EXPECT_EQ(m_clicked, (std::vector<std::u16string>{u"blue", u"red"}));
    tapNode(u"blue");
    EXPECT_EQ(selected(), u"red");
    EXPECT_EQ(image(u"blue"), u"CheckFalse");
}

struct ApplyCase {
    const char* name;
    const char16_t* put;
    const char16_t* readBack;
    std::vector<std::u16string> clicked;
};

void PrintTo(const ApplyCase& c, std::ostream* out) { *out << c.name; }

class TreeSelectorApply : public TreeSelector, public ::testing::WithParamInterface<ApplyCase> { };

TEST_P(TreeSelectorApply, ClicksEveryListedNodeInNodeOrder)
{
    colours();
    tapNode(u"blue");
    m_clicked.clear();
    putSelected(GetParam().put);
    EXPECT_EQ(selected(), GetParam().readBack);
    EXPECT_EQ(m_clicked, GetParam().clicked);
    EXPECT_EQ(image(u"blue"), u"CheckFalse") << "every node starts unchecked";
}

INSTANTIATE_TEST_SUITE_P(Cases, TreeSelectorApply,
    ::testing::Values(ApplyCase{"TwoKeys", u"green;red", u"red;green", {u"red", u"green"}},
        ApplyCase{"UnknownKeyKeepsTheText", u"pink", u"pink", {}},
        ApplyCase{"KeyListedTwiceEndsUnchecked", u"red;red", u"", {u"red", u"red"}}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

TEST_F(TreeSelector, AnOptionIsTheOnlyChoiceOfItsSiblingsAndASecondTapClearsIt)
{
    add(u"modes", u"Node");
    for (const char16_t* key : {u"auto", u"manual", u"expert"})
        add(key, u"OptionFalse", u"modes");
    ASSERT_TRUE(node(u"modes")->put_Expanded(VARIANT_TRUE) == S_OK);
    pumpQueued();
    tapNode(u"auto");
    tapNode(u"manual");
    EXPECT_EQ(selected(), u"manual");
    EXPECT_EQ(image(u"auto"), u"OptionFalse");
    EXPECT_EQ(image(u"manual"), u"OptionTrue");
    tapNode(u"modes");
    EXPECT_EQ(image(u"modes"), u"Node") << "a plain node changes nothing";
    EXPECT_EQ(selected(), u"manual");
    tapNode(u"manual");
    EXPECT_EQ(selected(), u"");
}

TEST_F(TreeSelector, TheTreesOwnCheckBoxesOnlyRaiseNodeCheck)
{
    m_selector->put_Checkboxes(VARIANT_TRUE);
    add(u"plain", u"Node");
    node(u"plain")->put_Checked(VARIANT_TRUE);
    EXPECT_EQ(selected(), u"") << "read again at the next click or apply";
    m_selector->ApplySelectedList();
    VARIANT_BOOL checked = VARIANT_TRUE;
    node(u"plain")->get_Checked(&checked);
    EXPECT_EQ(checked, VARIANT_FALSE);
}

TEST_F(TreeSelector, ALoadedSelectionIsOnlyStoredUntilApplied)
{
    auto bag = ComObject<duve::testing::MemoryBag>::make();
    m_selector->put_SelectedList(Bstr(u"green").get());
    ASSERT_EQ(comQuery<IPersistPropertyBag>(m_selector.get())->Save(bag.get(), TRUE, TRUE), S_OK);
    EXPECT_EQ(bag->m_values.count(u"Style"), 0u);
    HRESULT hr = E_FAIL;
    HWND copy = CControlHost::CreateControl("BranchPicker.TreeViewSelector", &m_parent, CRect(0, 0, 100, 100), 2, bag.get(),
        nullptr, &hr);
    ASSERT_EQ(hr, S_OK);
    auto loaded = comQuery<_TreeViewSelector>(CControlHost::GetControlUnknown(copy));
    Bstr text;
    loaded->get_SelectedList(text.put());
    EXPECT_EQ(std::u16string(text.view()), u"green");
}

TEST_F(TreeSelector, NodesPutToAnotherCollectionLeavesTheTreesOwn)
{
    colours();
    ComPtr<IDispatch> own;
    m_selector->get_Nodes(own.put());
    EXPECT_EQ(own.get(), static_cast<IDispatch*>(nodes().get()));
    HRESULT hr = E_FAIL;
    HWND second = CControlHost::CreateControl("BranchPicker.TreeViewSelector", &m_parent, CRect(0, 0, 50, 50), 3, nullptr,
        nullptr, &hr);
    ComPtr<IDispatch> replacement;
    comQuery<_TreeViewSelector>(CControlHost::GetControlUnknown(second))->get_Nodes(replacement.put());
    m_selector->putref_Nodes(replacement.get());
    ComPtr<IDispatch> now;
    m_selector->get_Nodes(now.put());
    EXPECT_EQ(now.get(), replacement.get());
    tapNode(u"green");
    EXPECT_EQ(selected(), u"green") << "the tree still handles its own nodes";
}

} // namespace
