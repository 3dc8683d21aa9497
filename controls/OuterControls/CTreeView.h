#pragma once
// The tree view: the platform's tree view showing the nodes of the tree's shared state, which the
// host fills through Nodes. What the user does in the window comes back as the node's state and
// the control's events; what the host changes is shown at once.

#include "controls/OuterControls/CNodes.h"
#include "platform/activex/COleControl.h"
#include "platform/framework/CTreeCtrl.h"
#include "platform/activex/StoredProperty.h"

#include <map>
#include <memory>

class CTreeView : public COleControl<CTreeView, _TreeView, __TreeView>,
                  public OuterObject,
                  private TreeNodes::Observer {
public:
    static constexpr const CLSID& kClassId = CLSID_TreeView;
    static constexpr UINT kTreeId = 1;

    CTreeView();
    ~CTreeView();

    HRESULT get_Nodes(INodes** pVal) override;
    DUVE_STORED_PROPERTY_REF(_TreeView, ImageList, m_imageList, buildImages())
    HRESULT get_SelectedItem(INode** pVal) override;
    DUVE_STORED_PROPERTY(_TreeView, Checkboxes, m_checkboxes, applyStyle(), changed("Checkboxes"))
    HRESULT get_LabelEdit(LONG* pVal) override;
    HRESULT put_LabelEdit(LONG newVal) override;
    DUVE_STORED_PROPERTY(_TreeView, PathSeparator, m_state->separator, changed("PathSeparator"))
    HRESULT get_Indentation(float* pVal) override;
    HRESULT put_Indentation(float newVal) override;
    HRESULT get_BorderStyle(LONG* pVal) override;
    HRESULT put_BorderStyle(LONG newVal) override;
    DUVE_STORED_PROPERTY(_TreeView, FullRowSelect, m_fullRowSelect, applyStyle(), changed("FullRowSelect"))
    HRESULT get_Enabled(VARIANT_BOOL* pVal) override;
    HRESULT put_Enabled(VARIANT_BOOL newVal) override;
    HRESULT StartLabelEdit() override;

    void DoPropExchange(CPropExchange*) override { }
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    HWND TreeWindow() const { return m_tree.m_hWnd; }
    // The window's item of a node (null when the window does not show it).
    HTREEITEM ItemOf(ULONG id) const;

private:
    void nodeAdded(ULONG id) override;
    void nodesRemoving(const std::vector<ULONG>& ids) override;
    void nodeChanged(ULONG id) override;
    void childrenReordered(ULONG parent) override;

    HRESULT changed(LPCTSTR name);
    void insertItem(ULONG id);
    void showState(ULONG id);
    // The image list's pictures as the window's image list, and a node's picture by key or position.
    void buildImages();
    int imageIndexOf(const VARIANT& image) const;
    void applyStyle();
    bool notified(const NMHDR& header, LRESULT& result);
    ULONG nodeAtCursor() const;
    ComPtr<INode> nodeObject(ULONG id) { return TreeState::objectOf(m_state, id); }

    std::shared_ptr<TreeState> m_state = std::make_shared<TreeState>();
    ComPtr<INodes> m_nodes;
    ComPtr<IDispatch> m_imageList;
    CTreeCtrl m_tree;
    std::map<ULONG, HTREEITEM> m_items;
    bool m_checkboxes = false;
    LONG m_labelEdit = 0;
    float m_indentation = 0.0f;
    HIMAGELIST m_images = nullptr;
    LONG m_borderStyle = 0;
    bool m_fullRowSelect = false;
    bool m_enabled = true;
    // Set while the host's own changes reach the window: they raise no events.
    bool m_applying = false;
    bool m_editStarted = false;
};
