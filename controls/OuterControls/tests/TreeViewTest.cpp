// The tree view stand-in: nodes placed by their relationships, found by position or key, removed
// with what lies below them, sorted; and in its window, the user's clicks, double clicks and
// ticks coming back as the nodes' state and the control's events.

#include "controls/OuterControls/CTreeView.h"
#include "controls/OuterControls/OuterControlsDispids.h"

#include "platform/activex/CControlHost.h"
#include "platform/com/Bstr.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/dispatch/EventArgs.h"
#include "platform/testing/BuiltServers.h"
#include "platform/uitesting/RealInput.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

Variant text(const char16_t* value) { return Variant(value); }

std::string keyOf(INode* node)
{
    Bstr key;
    if (!node || FAILED(node->get_Key(key.put())))
        return "(none)";
    return key.utf8();
}

class TreeViewStandIn : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls"}); }

    void SetUp() override
    {
        auto tree = ComObject<CTreeView>::make();
        m_tree = comQuery<_TreeView>(static_cast<_TreeView*>(tree.get()));
        ASSERT_EQ(m_tree->get_Nodes(m_nodes.put()), S_OK);
    }

    HRESULT add(const char16_t* relative, LONG relationship, const char16_t* key, const char16_t* caption)
    {
        Variant relativeKey = relative ? Variant(relative) : Variant();
        Variant how = relationship >= 0 ? Variant(std::int32_t(relationship)) : Variant();
        Variant keyText = text(key);
        Variant captionText = text(caption);
        ComPtr<INode> node;
        return m_nodes->Add(relativeKey.get(), how.get(), keyText.get(), captionText.get(), nullptr, nullptr, node.put());
    }

    ComPtr<INode> item(const char16_t* key)
    {
        Variant index(key);
        ComPtr<INode> node;
        m_nodes->get_Item(index.get(), node.put());
        return node;
    }

    // The keys as the tree shows them, depth first.
    void walk(INode* node, std::string& keys)
    {
        for (ComPtr<INode> at(node); at;) {
            keys += (keys.empty() ? "" : " ") + keyOf(at.get());
            ComPtr<INode> child;
            at->get_Child(child.put());
            walk(child.get(), keys);
            ComPtr<INode> next;
            at->get_Next(next.put());
            at = next;
        }
    }
    std::string shown()
    {
        if (!count())
            return {};
        Variant first(std::int32_t(1));
        ComPtr<INode> node;
        m_nodes->get_Item(first.get(), node.put());
        ComPtr<INode> top;
        node->get_FirstSibling(top.put());
        for (ComPtr<INode> parent; SUCCEEDED(top->get_Parent(parent.put())) && parent; top = parent)
            parent->get_FirstSibling(top.put());
        std::string keys;
        walk(top.get(), keys);
        return keys;
    }
    LONG count()
    {
        LONG value = 0;
        m_nodes->get_Count(&value);
        return value;
    }

    ComPtr<_TreeView> m_tree;
    ComPtr<INodes> m_nodes;
};

TEST_F(TreeViewStandIn, NodesGoWhereTheirRelationshipPutsThem)
{
    const struct {
        const char16_t* relative;
        LONG relationship;
        const char16_t* key;
        const char* shown;
    } steps[] = {
        {nullptr, -1, u"a", "a"},
        {nullptr, TreeNodes::Last, u"b", "a b"},
        {u"a", TreeNodes::Child, u"a2", "a a2 b"},
        {u"a2", TreeNodes::Previous, u"a1", "a a1 a2 b"},
        {u"b", TreeNodes::First, u"c", "c a a1 a2 b"},
        {u"a", TreeNodes::Next, u"d", "c a a1 a2 d b"},
        {u"a1", -1, u"a15", "c a a1 a15 a2 d b"},
        {u"a2", TreeNodes::Last, u"a3", "c a a1 a15 a2 a3 d b"},
    };
    for (const auto& step : steps) {
        ASSERT_EQ(add(step.relative, step.relationship, step.key, step.key), S_OK);
        EXPECT_EQ(shown(), step.shown);
    }
    Variant second(std::int32_t(2));
    ComPtr<INode> node;
    ASSERT_EQ(m_nodes->get_Item(second.get(), node.put()), S_OK);
    EXPECT_EQ(keyOf(node.get()), "b") << "positions follow the order of adding";
    EXPECT_EQ(item(u"A1").get(), item(u"a1").get()) << "keys without regard to case, one object per node";
    Bstr path;
    item(u"a15")->get_FullPath(path.put());
    EXPECT_EQ(path.utf8(), "a\\a15");
}

TEST_F(TreeViewStandIn, RefusalsCarryTheCommonControlsNumbers)
{
    ASSERT_EQ(add(nullptr, -1, u"a", u"A"), S_OK);
    EXPECT_EQ(add(nullptr, -1, u"A", u"again"), TreeNodes::kKeyNotUnique);
    EXPECT_EQ(add(u"zz", TreeNodes::Child, u"b", u"B"), TreeNodes::kElementNotFound);
    EXPECT_EQ(add(u"a", 7, u"b", u"B"), TreeNodes::kInvalidRelationship);
    for (Variant index : {Variant(std::int32_t(0)), Variant(std::int32_t(2))}) {
        ComPtr<INode> node;
        EXPECT_EQ(m_nodes->get_Item(index.get(), node.put()), TreeNodes::kIndexOutOfBounds);
    }
    Variant missing(u"nothing");
    ComPtr<INode> node;
    EXPECT_EQ(m_nodes->get_Item(missing.get(), node.put()), TreeNodes::kElementNotFound);
    EXPECT_EQ(count(), 1);
}

TEST_F(TreeViewStandIn, RemovingANodeTakesWhatLiesBelowItAndItsKeysAreFreeAgain)
{
    add(nullptr, -1, u"a", u"A");
    add(u"a", TreeNodes::Child, u"a1", u"A1");
    add(u"a1", TreeNodes::Child, u"a11", u"A11");
    add(nullptr, -1, u"b", u"B");
    ComPtr<INode> held = item(u"a11");
    Variant key(u"a");
    ASSERT_EQ(m_nodes->Remove(key.get()), S_OK);
    EXPECT_EQ(shown(), "b");
    EXPECT_EQ(count(), 1);
    Bstr caption;
    EXPECT_EQ(held->get_Text(caption.put()), TreeNodes::kElementNotFound) << "a removed node is no node";
    EXPECT_EQ(add(nullptr, -1, u"a11", u"again"), S_OK);
    m_nodes->Clear();
    EXPECT_EQ(count(), 0);
}

TEST_F(TreeViewStandIn, ASortedNodeKeepsItsChildrenInTextOrder)
{
    add(nullptr, -1, u"p", u"Parent");
    for (const char16_t* name : {u"zeta", u"Alpha", u"beta"})
        add(u"p", TreeNodes::Child, name, name);
    ASSERT_EQ(item(u"p")->put_Sorted(VARIANT_TRUE), S_OK);
    EXPECT_EQ(shown(), "p Alpha beta zeta");
    add(u"p", TreeNodes::Child, u"Gamma", u"Gamma");
    EXPECT_EQ(shown(), "p Alpha beta Gamma zeta");
}

// The control in a window, used with the mouse.
class TreeViewWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { duve::testing::registerBuiltServers({"OuterControls"}); }

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "container", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        HRESULT hr = E_FAIL;
        m_window = CControlHost::CreateControl("MSComctlLib.TreeCtrl", &m_parent, CRect(0, 0, 300, 240), 3, nullptr,
            nullptr, &hr);
        ASSERT_EQ(hr, S_OK);
        IUnknown* control = CControlHost::GetControlUnknown(m_window);
        m_tree = comQuery<_TreeView>(control);
        m_object = static_cast<CTreeView*>(comQuery<IHostedControl>(control).get());
        m_tree->get_Nodes(m_nodes.put());
        m_tree->put_Checkboxes(VARIANT_TRUE);
        for (auto [relative, key] : {std::pair{u"", u"root"}, {u"root", u"x"}, {u"root", u"y"}}) {
            Variant relativeKey = *relative ? Variant(relative) : Variant();
            Variant how = *relative ? Variant(std::int32_t(TreeNodes::Child)) : Variant();
            Variant keyText(key);
            ComPtr<INode> node;
            ASSERT_EQ(m_nodes->Add(relativeKey.get(), how.get(), keyText.get(), keyText.get(), nullptr, nullptr,
                          node.put()),
                S_OK);
        }
        m_sink = DispatchSink<__TreeView>::create();
        auto record = [this](const char* name) {
            return [this, name](const EventArgs& args) {
                std::string event = name;
                if (args.count() > 0 && args[0].vt == VT_DISPATCH)
                    event += " " + keyOf(comQuery<INode>(args[0].pdispVal).get());
                m_events.push_back(event);
            };
        };
        namespace tree = dispid::__TreeView;
        m_sink->on(tree::Click, record("Click")).on(tree::DblClick, record("DblClick"));
        m_sink->on(tree::NodeClick, record("NodeClick")).on(tree::Expand, record("Expand"));
        m_sink->on(tree::Collapse, record("Collapse")).on(tree::NodeCheck, record("NodeCheck"));
        ASSERT_EQ(comQuery<IConnectionPointContainer>(m_tree.get())->FindConnectionPoint(IID___TreeView, m_point.put()),
            S_OK);
        ASSERT_EQ(m_point->Advise(static_cast<__TreeView*>(m_sink.get()), &m_cookie), S_OK);
    }
    void TearDown() override
    {
        if (m_point)
            m_point->Unadvise(m_cookie);
        m_parent.DestroyWindow();
    }

    ComPtr<INode> item(const char16_t* key)
    {
        Variant index(key);
        ComPtr<INode> node;
        m_nodes->get_Item(index.get(), node.put());
        return node;
    }
    RECT labelOf(const char16_t* key)
    {
        RECT rect{};
        const HTREEITEM shown = m_object->ItemOf(static_cast<CNode*>(item(key).get())->id());
        std::memcpy(static_cast<void*>(&rect), &shown, sizeof shown);
        ::SendMessageW(m_object->TreeWindow(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        return rect;
    }
    // The first point left of the label that is the node's check box.
    POINT checkBoxOf(const char16_t* key)
    {
        const RECT label = labelOf(key);
        const int y = (label.top + label.bottom) / 2;
        for (int x = label.left - 1; x >= 0; --x) {
            TVHITTESTINFO hit;
            hit.pt = {x, y};
            ::SendMessageW(m_object->TreeWindow(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
            if (hit.flags & TVHT_ONITEMSTATEICON)
                return hit.pt;
        }
        return {-1, -1};
    }
    bool flag(INode* node, HRESULT (INode::*getter)(VARIANT_BOOL*))
    {
        VARIANT_BOOL value = VARIANT_FALSE;
        (node->*getter)(&value);
        return value != VARIANT_FALSE;
    }

    CWnd m_parent;
    HWND m_window = nullptr;
    ComPtr<_TreeView> m_tree;
    ComPtr<INodes> m_nodes;
    CTreeView* m_object = nullptr;
    ComPtr<DispatchSink<__TreeView>> m_sink;
    ComPtr<IConnectionPoint> m_point;
    DWORD m_cookie = 0;
    std::vector<std::string> m_events;
};

TEST_F(TreeViewWindow, AClickOnANodeSelectsItAndADoubleClickOpensIt)
{
    const RECT label = labelOf(u"root");
    const POINT middle{(label.left + label.right) / 2, (label.top + label.bottom) / 2};
    duve::testing::tap(m_object->TreeWindow(), middle);
    duve::testing::pumpQueued();
    EXPECT_EQ(m_events, (std::vector<std::string>{"Click", "NodeClick root"}));
    ComPtr<INode> selected;
    m_tree->get_SelectedItem(selected.put());
    EXPECT_EQ(keyOf(selected.get()), "root");
    m_events.clear();
    duve::testing::doubleTap(m_object->TreeWindow(), middle);
    duve::testing::pumpQueued();
    EXPECT_NE(std::find(m_events.begin(), m_events.end(), "Expand root"), m_events.end()) << m_events.size();
    EXPECT_TRUE(flag(item(u"root").get(), &INode::get_Expanded));
    EXPECT_NE(m_object->ItemOf(static_cast<CNode*>(item(u"y").get())->id()), nullptr);
}

TEST_F(TreeViewWindow, ANodeOpenedBeforeItHadChildrenShowsThemWhenTheyCome)
{
    Variant key(u"later");
    ComPtr<INode> node;
    ASSERT_EQ(m_nodes->Add(nullptr, nullptr, key.get(), key.get(), nullptr, nullptr, node.put()), S_OK);
    ASSERT_EQ(node->put_Expanded(VARIANT_TRUE), S_OK);
    Variant relative(u"later");
    Variant child(static_cast<std::int32_t>(TreeNodes::Child));
    Variant childKey(u"inside");
    ComPtr<INode> inside;
    ASSERT_EQ(m_nodes->Add(relative.get(), child.get(), childKey.get(), childKey.get(), nullptr, nullptr, inside.put()),
        S_OK);
    RECT rect{};
    const HTREEITEM shown = m_object->ItemOf(static_cast<CNode*>(inside.get())->id());
    std::memcpy(static_cast<void*>(&rect), &shown, sizeof shown);
    EXPECT_TRUE(::SendMessageW(m_object->TreeWindow(), TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect)))
        << "the child is shown";
    EXPECT_TRUE(m_events.empty());
}

TEST_F(TreeViewWindow, TickingABoxChecksTheNodeAndTheHostsChangesRaiseNoEvents)
{
    ASSERT_EQ(item(u"root")->put_Expanded(VARIANT_TRUE), S_OK);
    EXPECT_TRUE(m_events.empty()) << "the host's own opening raises no Expand";
    const POINT box = checkBoxOf(u"x");
    ASSERT_GE(box.x, 0);
    duve::testing::tap(m_object->TreeWindow(), box);
    duve::testing::pumpQueued();
    EXPECT_NE(std::find(m_events.begin(), m_events.end(), "NodeCheck x"), m_events.end());
    EXPECT_TRUE(flag(item(u"x").get(), &INode::get_Checked));
    EXPECT_FALSE(flag(item(u"y").get(), &INode::get_Checked));
    m_events.clear();
    ASSERT_EQ(item(u"y")->put_Checked(VARIANT_TRUE), S_OK);
    TVITEMW state;
    state.mask = TVIF_HANDLE | TVIF_STATE;
    state.stateMask = TVIS_STATEIMAGEMASK;
    state.hItem = m_object->ItemOf(static_cast<CNode*>(item(u"y").get())->id());
    ::SendMessageW(m_object->TreeWindow(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&state));
    EXPECT_EQ(state.state & TVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(2)) << "the window shows the host's tick";
    ASSERT_EQ(item(u"root")->put_Expanded(VARIANT_FALSE), S_OK);
    EXPECT_TRUE(m_events.empty()) << "nor the host's closing a Collapse";
}

} // namespace
