#pragma once
// The folder tree: the outside tree view under "This System" with a node per ready drive, each
// folder's sub-folders added when it is opened (keys are the paths), the folder last clicked or set
// as SelectedPath, and an optional Select button in a frame below. Drives and folders come from the
// scripting file-system object.

#include "controls/OuterControls/OuterControls.h"
#include "controls/XDirTree/XDirTree.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/EventConnection.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/scripting/Scripting.h"
#include "platform/activex/StoredProperty.h"

#include <string>

namespace xdirtree {

class CReraFolderTree : public StockProperties<COleControl<CReraFolderTree, _ReraFolderTree, __ReraFolderTree>> {
public:
    static constexpr const CLSID& kClassId = CLSID_ReraFolderTree;
    static constexpr UINT kSelectId = 3;
    static ServerModule& serverModule();

    CReraFolderTree();

    DUVE_STORED_PROPERTY(_ReraFolderTree, BorderStyle, m_borderStyle, applyToTree(), PropertyChanged("BorderStyle"))
    DUVE_STORED_PROPERTY(_ReraFolderTree, Checkboxes, m_checkboxes, applyToTree(), PropertyChanged("Checkboxes"))
    HRESULT get_ActiveControl(IDispatch** pVal) override;
    DUVE_STORED_PROPERTY(_ReraFolderTree, FullRowSelect, m_fullRowSelect, applyToTree(), PropertyChanged("FullRowSelect"))
    HRESULT get_hWnd(LONG* pVal) override;
    HRESULT get_SelectedPath(BSTR* pVal) override;
    HRESULT put_SelectedPath(BSTR newVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    DUVE_STORED_PROPERTY(_ReraFolderTree, ShowSelect, m_ShowSelect, PropertyChanged("ShowSelect"), ArrangeControls())

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The hosted tree and the button, for tests that tap them.
    IUnknown* Tree() const { return m_treeSite ? m_treeSite->GetControlUnknown() : nullptr; }
    HWND SelectButton() const { return m_select; }

private:
    // Enabled is the tree's alone: the Select button stays usable.
    bool EnabledGoesToWindow() const override { return false; }
    HRESULT StockPropertyChanged(StockProperty property) override;
    ComPtr<_TreeView> tree() const;
    ComPtr<INodes> nodes() const;
    ComPtr<INode> nodeOf(const std::u16string& key) const;
    void applyToTree();
    void LoadDrives();
    void LoadSubFolders(const std::u16string& path);
    void expandNode(INode* node);
    // False when the node click failed part way.
    bool nodeClick(INode* node);
    bool folderExists(const std::u16string& path) const;
    std::u16string buildPath(const std::u16string& path, const std::u16string& name) const;
    HRESULT addNode(const std::u16string& relative, long relationship, const std::u16string& key,
        const std::u16string& text, long image, long selectedImage);
    void ArrangeControls();

    ComPtr<scripting::IFileSystem> m_FileSystem;
    ComPtr<CControlSite> m_treeSite;
    ComPtr<CControlSite> m_imageSite;
    ComPtr<DispatchSink<__TreeView>> m_treeSink;
    EventConnection m_treeConnection;
    HWND m_select = nullptr;
    HFONT m_buttonFont = nullptr;
    std::u16string m_SelectedPath = u"C:\\";
    bool m_ShowSelect = true;
    std::u16string m_caption = u"Select";
    LONG m_borderStyle = 0;
    bool m_checkboxes = false;
    bool m_fullRowSelect = false;
};

} // namespace xdirtree
