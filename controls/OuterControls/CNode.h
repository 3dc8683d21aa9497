#pragma once
// One node of a tree view as its host sees it: a view of the node in the tree's shared state, one
// object per node while anyone holds it, so that the same node is always the same object. A node
// that was removed answers Element not found.

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "controls/OuterControls/TreeNodes.h"
#include "platform/com/ObjectRoot.h"
#include "platform/dispatch/DispatchImpl.h"

#include <map>
#include <memory>
#include <string>

class CNode;

// What the tree view, its node collection and its nodes share.
struct TreeState {
    TreeNodes nodes;
    std::u16string separator = u"\\";
    std::map<ULONG, CNode*> objects;

    // The node's object (null for no node).
    static ComPtr<INode> objectOf(const std::shared_ptr<TreeState>& state, ULONG id);
};

class CNode : public ObjectRoot, public DispatchImpl<INode>, public OuterObject {
public:
    using Interfaces = InterfaceList<INode, Entry<IDispatch, INode>>;

    CNode(std::shared_ptr<TreeState> state, ULONG id) : m_state(std::move(state)), m_id(id) { }
    ~CNode();

    ULONG id() const { return m_id; }

    HRESULT get_Text(BSTR* pVal) override;
    HRESULT put_Text(BSTR newVal) override;
    HRESULT get_Key(BSTR* pVal) override;
    HRESULT get_Index(LONG* pVal) override;
    HRESULT get_Image(VARIANT* pVal) override;
    HRESULT put_Image(VARIANT newVal) override;
    HRESULT get_SelectedImage(VARIANT* pVal) override;
    HRESULT put_SelectedImage(VARIANT newVal) override;
    HRESULT get_Checked(VARIANT_BOOL* pVal) override;
    HRESULT put_Checked(VARIANT_BOOL newVal) override;
    HRESULT get_Expanded(VARIANT_BOOL* pVal) override;
    HRESULT put_Expanded(VARIANT_BOOL newVal) override;
    HRESULT get_Selected(VARIANT_BOOL* pVal) override;
    HRESULT put_Selected(VARIANT_BOOL newVal) override;
    HRESULT get_Sorted(VARIANT_BOOL* pVal) override;
    HRESULT put_Sorted(VARIANT_BOOL newVal) override;
    HRESULT get_Children(LONG* pVal) override;
    HRESULT get_Child(INode** pVal) override;
    HRESULT get_Parent(INode** pVal) override;
    HRESULT get_Next(INode** pVal) override;
    HRESULT get_Previous(INode** pVal) override;
    HRESULT get_FirstSibling(INode** pVal) override;
    HRESULT get_LastSibling(INode** pVal) override;
    HRESULT get_FullPath(BSTR* pVal) override;

private:
    TreeNodes::Node* record() const { return m_state->nodes.node(m_id); }
    // The node of another id, or Nothing for 0.
    HRESULT nodeOut(ULONG id, INode** pVal) const;
    enum class Sibling { First, Previous, Next, Last };
    // 0 when there is none.
    ULONG sibling(Sibling which) const;
    template <class Change>
    HRESULT change(Change apply);

    const std::shared_ptr<TreeState> m_state;
    const ULONG m_id;
};
