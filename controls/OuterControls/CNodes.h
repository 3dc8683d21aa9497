#pragma once
// The node collection of a tree view: nodes in the order they were added, by position from 1 or
// by key; Add places a node relative to another (Relationship) and fails on a key in use.

#include "controls/OuterControls/CNode.h"

class CNodes : public ObjectRoot, public DispatchImpl<INodes>, public OuterObject {
public:
    using Interfaces = InterfaceList<INodes, Entry<IDispatch, INodes>>;

    explicit CNodes(std::shared_ptr<TreeState> state) : m_state(std::move(state)) { }

    HRESULT get_Count(LONG* pVal) override;
    HRESULT get_Item(VARIANT* Index, INode** pVal) override;
    HRESULT Add(VARIANT* Relative, VARIANT* Relationship, VARIANT* Key, VARIANT* Text, VARIANT* Image,
        VARIANT* SelectedImage, INode** pVal) override;
    HRESULT Clear() override;
    HRESULT Remove(VARIANT* Index) override;

private:
    HRESULT fail(HRESULT code) const;

    const std::shared_ptr<TreeState> m_state;
};
