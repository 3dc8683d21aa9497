#pragma once
// The tree-view selector: the outside tree view filling the control, whose nodes with the image
// keys CheckFalse/CheckTrue act as check boxes and OptionFalse/OptionTrue as options among their
// siblings. SelectedList holds the keys of the checked nodes joined with ";". The tree's own
// properties pass through; those the tree stand-in lacks are kept here.

#include "controls/BranchPicker/BranchPicker.h"
#include "controls/OuterControls/OuterControls.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/EventConnection.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/activex/StoredProperty.h"

#include <string>

namespace branchpicker {

class CTreeViewSelector
    : public StockProperties<COleControl<CTreeViewSelector, _TreeViewSelector, __TreeViewSelector>> {
public:
    static constexpr const CLSID& kClassId = CLSID_TreeViewSelector;
    static ServerModule& serverModule();

    HRESULT get_Appearance(LONG* pVal) override;
    HRESULT put_Appearance(LONG newVal) override;
    HRESULT get_BorderStyle(LONG* pVal) override;
    HRESULT put_BorderStyle(LONG newVal) override;
    HRESULT get_CausesValidation(VARIANT_BOOL* pVal) override;
    HRESULT put_CausesValidation(VARIANT_BOOL newVal) override;
    HRESULT get_Checkboxes(VARIANT_BOOL* pVal) override;
    HRESULT put_Checkboxes(VARIANT_BOOL newVal) override;
    HRESULT get_FullRowSelect(VARIANT_BOOL* pVal) override;
    HRESULT put_FullRowSelect(VARIANT_BOOL newVal) override;
    HRESULT get_HideSelection(VARIANT_BOOL* pVal) override;
    HRESULT put_HideSelection(VARIANT_BOOL newVal) override;
    HRESULT get_HotTracking(VARIANT_BOOL* pVal) override;
    HRESULT put_HotTracking(VARIANT_BOOL newVal) override;
    HRESULT get_Indentation(float* pVal) override;
    HRESULT put_Indentation(float newVal) override;
    HRESULT get_LabelEdit(LONG* pVal) override;
    HRESULT put_LabelEdit(LONG newVal) override;
    HRESULT get_LineStyle(LONG* pVal) override;
    HRESULT put_LineStyle(LONG newVal) override;
    DUVE_STORED_PROPERTY_REF(_TreeViewSelector, MouseIcon, m_mouseIcon, changed("MouseIcon"))
    HRESULT get_MousePointer(LONG* pVal) override;
    HRESULT put_MousePointer(LONG newVal) override;
    DUVE_STORED_PROPERTY(_TreeViewSelector, PathSeparator, m_pathSeparator, applyToTree(), changed("PathSeparator"))
    HRESULT get_Scroll(VARIANT_BOOL* pVal) override;
    HRESULT put_Scroll(VARIANT_BOOL newVal) override;
    HRESULT get_SingleSel(VARIANT_BOOL* pVal) override;
    HRESULT put_SingleSel(VARIANT_BOOL newVal) override;
    HRESULT get_Sorted(VARIANT_BOOL* pVal) override;
    HRESULT put_Sorted(VARIANT_BOOL newVal) override;
    HRESULT get_Style(LONG* pVal) override;
    HRESULT put_Style(LONG newVal) override;
    DUVE_STORED_PROPERTY(_TreeViewSelector, ToolTipText, m_toolTipText, changed("ToolTipText"))
    HRESULT StartLabelEdit() override;
    DUVE_STORED_PROPERTY_REF(_TreeViewSelector, Nodes, m_Nodes, changed("Nodes"))
    DUVE_STORED_PROPERTY(_TreeViewSelector, SelectedList, m_SelectedList, changed("SelectedList"), ApplySelectedList())
    HRESULT ApplySelectedList() override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The hosted tree, for tests that click its nodes.
    IUnknown* Tree() const { return m_treeSite ? m_treeSite->GetControlUnknown() : nullptr; }

private:
    HRESULT changed(LPCTSTR name);
    // Enabled is the tree's: the control's own window stays enabled.
    bool EnabledGoesToWindow() const override { return false; }
    HRESULT StockPropertyChanged(StockProperty property) override;
    ComPtr<_TreeView> tree() const;
    // The tree's own settings from the values held here.
    void applyToTree();
    ComPtr<INodes> treeNodes() const;
    void nodeClick(INode* node);
    void SelectOption(INode* node);
    void UpdateSelectedList();

    ComPtr<CControlSite> m_treeSite;
    ComPtr<CControlSite> m_imageSite;
    ComPtr<DispatchSink<__TreeView>> m_treeSink;
    EventConnection m_treeConnection;
    ComPtr<IDispatch> m_Nodes;
    std::u16string m_SelectedList;

    ComPtr<IPictureDisp> m_mouseIcon;
    LONG m_appearance = 1;
    LONG m_borderStyle = 0;
    bool m_checkboxes = false;
    bool m_fullRowSelect = false;
    float m_indentation = 349.7953f;
    LONG m_labelEdit = 1;
    std::u16string m_pathSeparator = u"\\";
    bool m_causesValidation = true;
    bool m_hideSelection = true;
    bool m_hotTracking = false;
    LONG m_lineStyle = 0;
    LONG m_mousePointer = 0;
    bool m_scroll = true;
    bool m_singleSel = false;
    bool m_sorted = false;
    LONG m_style = 7;
    std::u16string m_toolTipText;
};

} // namespace branchpicker
