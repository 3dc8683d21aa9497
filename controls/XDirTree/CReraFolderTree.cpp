/*
 * Hosts a tree view, an image list and a push button in one control and fills the tree from the
 * scripting file-system object. Apart from the root, a node's key is its full path, so a key read
 * back from a node can be listed directly and a path can be looked up as a node. Sub-folders are
 * read when a node is opened, by a click, by the tree's expand event or by setting the selected
 * path, which replays clicks part by part. Properties may arrive before the window exists: they
 * stay in members and reach the child controls once those are created.
 */
#include "controls/XDirTree/CReraFolderTree.h"

#include "controls/XDirTree/DriveNodes.h"
#include "controls/XDirTree/FolderIcons.h"
#include "controls/XDirTree/FolderTreeLayout.h"
#include "controls/OuterControls/OuterControlsDispids.h"
#include "controls/common/ChildControls.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"

#include <vector>

namespace xdirtree {

namespace {

namespace treeEvent = ::dispid::__TreeView;

// Child window ids; the Select button has 3, which the command handler compares with.
constexpr UINT kTreeId = 1;
constexpr UINT kImagesId = 2;
// Not a path, unlike the keys of drives and folders, so code that turns a key into a path has to
// treat the root apart.
constexpr const char16_t* kRootKey = u"k0";

// Gives the all-zero class id when the name is not registered; the failure itself is not reported
// here.
CLSID classOf(const char16_t* progId)
{
    CLSID clsid{};
    CLSIDFromProgID(progId, &clsid);
    return clsid;
}

std::u16string textOf(const Bstr& text) { return std::u16string(text.view()); }

// For drives and folders this is the path to list or to select.
std::u16string keyOf(INode* node)
{
    Bstr key;
    node->get_Key(key.put());
    return textOf(key);
}

// Every item of a collection's enumerator, in its order.
template <class Item>
std::vector<ComPtr<Item>> itemsOf(IUnknown* enumerable)
{
    // Collected in full before the caller works on them. An object without an enumerator gives an
    // empty list, and an element that lacks the wanted interface is skipped.
    std::vector<ComPtr<Item>> items;
    auto values = comQuery<IEnumVARIANT>(enumerable);
    if (!values)
        return items;
    Variant value;
    ULONG fetched = 0;
    // Asks for one element at a time; the end of the list or an error both stop the loop and keep
    // what was read so far.
    while (values->Next(1, value.put(), &fetched) == S_OK && fetched == 1) {
        if (auto item = comQuery<Item>(value.dispatchValue()))
            items.push_back(item);
    }
    return items;
}

} // namespace

ServerModule& CReraFolderTree::serverModule()
{
    static ServerModule module;
    return module;
}

CReraFolderTree::CReraFolderTree()
{
    // A failure leaves the pointer null, since a constructor returns no result. InitNew reports
    // it, and the listing and path methods test for it.
    CLSID clsid{};
    if (SUCCEEDED(CLSIDFromProgID(u"Scripting.FileSystemObject", &clsid)))
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, scripting::IID_IFileSystem, m_FileSystem.putVoid());
}

// Null until the window has been created and the tree hosted in it, so callers test the result.
ComPtr<_TreeView> CReraFolderTree::tree() const { return Tree() ? comQuery<_TreeView>(Tree()) : nullptr; }

ComPtr<INodes> CReraFolderTree::nodes() const
{
    ComPtr<INodes> collection;
    if (auto view = tree())
        view->get_Nodes(collection.put());
    return collection;
}

// Null when there is no tree or no node of that key. The index goes in as a string, which makes
// the collection search by key and not by position.
ComPtr<INode> CReraFolderTree::nodeOf(const std::u16string& key) const
{
    auto collection = nodes();
    Variant index(key.c_str());
    ComPtr<INode> node;
    if (collection)
        collection->get_Item(index.get(), node.put());
    return node;
}

// Copies the stored settings to the hosted tree. Property changes, loading and window creation all
// end here; before the tree exists it does nothing, and creation catches up.
void CReraFolderTree::applyToTree()
{
    auto view = tree();
    if (!view)
        return;
    view->put_Enabled(m_surface.m_enabled ? VARIANT_TRUE : VARIANT_FALSE);
    view->put_BorderStyle(m_borderStyle);
    view->put_Checkboxes(m_checkboxes ? VARIANT_TRUE : VARIANT_FALSE);
    view->put_FullRowSelect(m_fullRowSelect ? VARIANT_TRUE : VARIANT_FALSE);
    // A chooser of folders renames none: a tap on the selected node's label opens no editor.
    view->put_LabelEdit(1);
}

HRESULT CReraFolderTree::StockPropertyChanged(StockProperty property)
{
    // The window itself is not disabled, so the new state has to be handed to the tree here.
    if (property == StockProperty::Enabled)
        applyToTree();
    PropertyChanged(StockPropertyName(property));
    if (property == StockProperty::Font)
        ArrangeControls();
    return S_OK;
}

HRESULT CReraFolderTree::get_ActiveControl(IDispatch** pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = nullptr;
    // Focus on the tree or a window inside it yields the tree. Focus elsewhere, on the Select
    // button for instance, yields null with S_OK.
    HWND focus = ::GetFocus();
    if (m_treeSite && focus && (focus == m_treeSite->GetControlHwnd() || ::IsChild(m_treeSite->GetControlHwnd(), focus)))
        return Tree()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(pVal));
    return S_OK;
}

HRESULT CReraFolderTree::get_hWnd(LONG* pVal)
{
    // Window handles carry 32 significant bits, so the narrowing to LONG loses nothing.
    return valueOut(static_cast<LONG>(reinterpret_cast<INT_PTR>(m_window.m_hWnd)), pVal);
}

HRESULT CReraFolderTree::get_SelectedPath(BSTR* pVal) { return textOut(m_SelectedPath, pVal); }

// Each part of the path acts as a click on its node; a part without a node ends the walk there.
HRESULT CReraFolderTree::put_SelectedPath(BSTR newVal)
{
    // A null string has length 0 and becomes the empty path.
    const std::u16string path(newVal ? newVal : u"", SysStringLen(newVal));
    // A folder that does not exist is no error for the caller: the old selection stays, and only
    // an empty one is replaced by the default.
    if (!folderExists(path)) {
        if (m_SelectedPath.empty()) {
            m_SelectedPath = u"C:\\";
            PropertyChanged("SelectedPath");
        }
        return S_OK;
    }
    m_SelectedPath = path;
    // For "C:\Tools\Bin" the parts are "C:", "Tools" and "Bin", and the keys looked up are "C:\",
    // "C:\Tools" and "C:\Tools\Bin".
    std::u16string walked;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(u'\\', start);
        walked = buildPath(walked, path.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        // "C:" alone means the current folder of that drive, and the drive's node has the key
        // "C:\".
        if (!walked.empty() && walked.back() == u':')
            walked += u'\\';
        if (folderExists(walked)) {
            ComPtr<INode> node = nodeOf(walked);
            // The click has to come before the next part is looked up, because opening this node
            // is what adds its sub-folders to the tree. Each click also stores its own key as the
            // selected path, so a walk that stops after some clicks leaves the last folder
            // clicked.
            if (!node || !nodeClick(node.get()))
                return S_OK;
            node->put_Selected(VARIANT_TRUE);
        }
        if (end == std::u16string::npos)
            break;
        start = end + 1;
    }
    PropertyChanged("SelectedPath");
    return S_OK;
}

HRESULT CReraFolderTree::get_Caption(BSTR* pVal) { return textOut(m_caption, pVal); }

HRESULT CReraFolderTree::put_Caption(BSTR newVal)
{
    m_caption.assign(newVal ? newVal : u"", SysStringLen(newVal));
    // Before the window exists the text is only stored; the button is created with it.
    if (m_select)
        ::SetWindowTextW(m_select, m_caption.c_str());
    PropertyChanged("Caption");
    return S_OK;
}

HRESULT CReraFolderTree::InitNew()
{
    // Without the file-system object there is nothing to list, so a new control refuses to start.
    if (!m_FileSystem)
        return REGDB_E_CLASSNOTREG;
    m_SelectedPath = u"C:\\";
    m_ShowSelect = true;
    m_surface.m_font = AmbientFontObject();
    ArrangeControls();
    // Comes last, so that setting the defaults does not mark a new control as changed.
    SetModifiedFlag(false);
    return S_OK;
}

void CReraFolderTree::DoPropExchange(CPropExchange* px)
{
    // One routine serves loading and saving. The exchange functions work on BOOL and CString, so
    // the members pass through locals and are copied back only on loading.
    BOOL checkboxes = m_checkboxes;
    BOOL fullRow = m_fullRowSelect;
    BOOL showSelect = m_ShowSelect;
    CString selected(m_SelectedPath);
    CString caption(m_caption);
    PX_Enabled(px, m_surface);
    PX_Font(px, m_surface, px->IsLoading() ? AmbientFontObject().get() : nullptr);
    PX_Long(px, "BorderStyle", m_borderStyle, 0);
    PX_Bool(px, "Checkboxes", checkboxes, FALSE);
    PX_Bool(px, "FullRowSelect", fullRow, FALSE);
    PX_String(px, "SelectedPath", selected, "C:\\");
    PX_String(px, "Caption", caption, "Select");
    PX_Bool(px, "ShowSelect", showSelect, TRUE);
    if (!px->IsLoading())
        return;
    m_checkboxes = checkboxes != FALSE;
    m_fullRowSelect = fullRow != FALSE;
    // Only stored: the tree is not opened to it.
    m_SelectedPath = selected.toUtf16();
    m_caption = caption.toUtf16();
    m_ShowSelect = showSelect != FALSE;
    // Follows the assignments above because it reads those members.
    applyToTree();
    if (m_select)
        ::SetWindowTextW(m_select, m_caption.c_str());
    ArrangeControls();
}

void CReraFolderTree::OnCreateControlWindow()
{
    CRect client;
    m_window.GetClientRect(&client);
    // The tree fills the client area only for now; the layout at the end of this method sets its
    // final place.
    m_treeSite = CreateChildControl(classOf(u"MSComctlLib.TreeCtrl"), m_window.m_hWnd, client, kTreeId, true);
    m_imageSite = CreateChildControl(classOf(u"MSComctlLib.ImageListCtrl"), m_window.m_hWnd, CRect(0, 0, 0, 0), kImagesId,
        false);
    // 1500 x 675 twips are 100 x 45 pixels at 96 dpi. The size is fixed here: later layouts read
    // it from the window and only move the button.
    m_select = ::CreateWindowExW(0, u"Button", m_caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
        0, TwipsToPixels(1500, Axis::Horizontal), TwipsToPixels(675, Axis::Vertical), m_window.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kSelectId)), nullptr, nullptr);
    LOGFONTW tahoma{};
    // A negative height asks for a character height of 11 pixels, without the internal leading.
    // The 7 characters copied next are the six letters and the closing zero.
    tahoma.lfHeight = -11;
    std::char_traits<char16_t>::copy(tahoma.lfFaceName, u"Tahoma", 7);
    // The button uses the font without owning it, so it is kept in a member and deleted when the
    // window is destroyed.
    m_buttonFont = CreateFontIndirectW(&tahoma);
    ::SendMessageW(m_select, WM_SETFONT, reinterpret_cast<WPARAM>(m_buttonFont), FALSE);
    auto view = tree();
    if (!view)
        return;
    if (auto images = m_imageSite ? comQuery<_ImageList>(m_imageSite->GetControlUnknown()) : nullptr) {
        ComPtr<IListImages> list;
        images->get_ListImages(list.put());
        // Positions start at 1 and follow the order of adding, as index and key are left out. The
        // image constants are these positions, so a changed order would give nodes the wrong
        // pictures.
        for (int i = 1; list && i <= kFolderIconCount; ++i) {
            Variant missing = Variant::missing();
            Variant picture(static_cast<IDispatch*>(FolderIcon(i).get()));
            ComPtr<IListImage> added;
            list->Add(missing.get(), missing.get(), picture.get(), added.put());
        }
        // Must precede the loading of drives: the tree view refuses a node with an image number
        // while it has no image list.
        view->putref_ImageList(images.get());
    }
    applyToTree();
    m_treeSink = DispatchSink<__TreeView>::create();
    // Null when an event brings no object as its first argument.
    const auto nodeArg = [](const EventArgs& args) {
        return args.count() > 0 && args[0].vt == VT_DISPATCH ? args[0].pdispVal : nullptr;
    };
    m_treeSink->on(treeEvent::Click, [this](const EventArgs&) { Fire_Click(); });
    m_treeSink->on(treeEvent::DblClick, [this](const EventArgs&) { Fire_DblClick(); });
    // The node's folder is opened or closed first; the container's own event is raised from within
    // nodeClick. Click, double click, collapse and check events are passed on directly.
    m_treeSink->on(treeEvent::NodeClick, [this, nodeArg](const EventArgs& args) {
        if (auto node = comQuery<INode>(nodeArg(args)))
            nodeClick(node.get());
    });
    m_treeSink->on(treeEvent::Expand, [this, nodeArg](const EventArgs& args) {
        if (auto node = comQuery<INode>(nodeArg(args)))
            expandNode(node.get());
    });
    m_treeSink->on(treeEvent::Collapse, [this, nodeArg](const EventArgs& args) { Fire_Collapse(nodeArg(args)); });
    m_treeSink->on(treeEvent::NodeCheck, [this, nodeArg](const EventArgs& args) { Fire_NodeCheck(nodeArg(args)); });
    // Connected once all handlers are in place and before drives are loaded, so events raised
    // during loading reach them.
    m_treeConnection = EventConnection(view.get(), IID___TreeView, static_cast<__TreeView*>(m_treeSink.get()));
    LoadDrives();
    ArrangeControls();
}

void CReraFolderTree::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    FillSolidRect(hdc, &bounds, GetSysColor(COLOR_BTNFACE));
    // The frame belongs to the Select button; without the button only the background is painted.
    if (!m_ShowSelect)
        return;
    CRect client;
    // The frame follows the whole client area, whatever bounds were passed in for drawing.
    m_window.GetClientRect(&client);
    HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWTEXT));
    FrameRect(hdc, &client, frame);
    DeleteObject(frame);
}

bool CReraFolderTree::OnMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        ArrangeControls();
        return false;
    case WM_COMMAND:
        // The low word is the child's id, the high word its notification code; other commands and
        // other button notifications are left unhandled.
        if (LOWORD(wParam) != kSelectId || HIWORD(wParam) != BN_CLICKED)
            return false;
        Fire_SelectClick();
        return true;
    case WM_DESTROY:
        if (m_buttonFont) {
            DeleteObject(m_buttonFont);
            // Cleared so that the handle cannot be deleted a second time.
            m_buttonFont = nullptr;
        }
        return false;
    default:
        return false;
    }
}

// An empty relative makes a top-level node, and a selectedImage of 0 leaves that argument out. The
// result of Add is returned because LoadSubFolders relies on the failure for a key already in use.
HRESULT CReraFolderTree::addNode(const std::u16string& relative, long relationship, const std::u16string& key,
    const std::u16string& text, long image, long selectedImage)
{
    auto collection = nodes();
    if (!collection)
        return E_UNEXPECTED;
    const Variant missing = Variant::missing();
    Variant parent = relative.empty() ? missing : Variant(relative.c_str());
    Variant how(std::int32_t{static_cast<std::int32_t>(relationship)});
    Variant name(key.c_str());
    Variant caption(text.c_str());
    Variant picture(std::int32_t{static_cast<std::int32_t>(image)});
    Variant selected = selectedImage > 0 ? Variant(std::int32_t{static_cast<std::int32_t>(selectedImage)}) : missing;
    ComPtr<INode> added;
    return collection->Add(parent.get(), how.get(), name.get(), caption.get(), picture.get(), selected.get(), added.put());
}

// A drive that fails a step is left out; listing goes on with the next.
void CReraFolderTree::LoadDrives()
{
    auto collection = nodes();
    if (!collection || !m_FileSystem)
        return;
    // Starts from an empty tree, so loading again repeats no keys; folders opened earlier are gone
    // with it.
    collection->Clear();
    addNode({}, 0, kRootKey, u"This System", kComputerImage, 0);
    ComPtr<scripting::IDriveCollection> drives;
    ComPtr<IUnknown> enumerator;
    if (SUCCEEDED(m_FileSystem->get_Drives(drives.put())) && SUCCEEDED(drives->get__NewEnum(enumerator.put()))) {
        for (const auto& drive : itemsOf<scripting::IDrive>(enumerator.get())) {
            Bstr letter;
            LONG type = 0;
            if (FAILED(drive->get_DriveLetter(letter.put())) || letter.view().empty() || FAILED(drive->get_DriveType(&type)))
                continue;
            const char16_t l = letter.view().front();
            VARIANT_BOOL ready = VARIANT_TRUE;
            // A drive without a medium is left out. Floppies exempt from the question keep the
            // initial "ready" and are listed unasked.
            if (ProbesReadiness(type, l) && (FAILED(drive->get_IsReady(&ready)) || ready == VARIANT_FALSE))
                continue;
            Bstr volume;
            // The volume name is read only from drives that answered as ready, which spares an
            // exempt floppy the access. Drive C of type 2 named "Data" gets the key "C:\" and the
            // caption "Data (C:)".
            const bool named = ProbesReadiness(type, l) && SUCCEEDED(drive->get_VolumeName(volume.put()));
            addNode(kRootKey, 4, std::u16string(1, l) + u":\\", DriveCaption(l, type, named ? volume.view() : u""),
                DriveImage(type), 0);
        }
    }
    // Expanded last, when the drives are already below it.
    if (auto root = nodeOf(kRootKey))
        root->put_Expanded(VARIANT_TRUE);
}

// Stops at the first failure: a node whose sub-folders are there already gets no second copy.
void CReraFolderTree::LoadSubFolders(const std::u16string& path)
{
    if (!m_FileSystem || !folderExists(path))
        return;
    ComPtr<scripting::IFolder> folder;
    ComPtr<scripting::IFolderCollection> subFolders;
    LONG count = 0;
    // The calls depend on each other: evaluation stops at the first failure, so no later call uses
    // a pointer that was not filled. An empty folder ends here too.
    if (FAILED(m_FileSystem->GetFolder(Bstr(path).get(), folder.put())) || FAILED(folder->get_SubFolders(subFolders.put()))
        || FAILED(subFolders->get_Count(&count)) || count == 0)
        return;
    ComPtr<IUnknown> enumerator;
    if (FAILED(subFolders->get__NewEnum(enumerator.put())))
        return;
    for (const auto& sub : itemsOf<scripting::IFolder>(enumerator.get())) {
        Bstr name;
        if (FAILED(sub->get_Name(name.put())))
            return;
        const std::u16string text = textOf(name);
        // Below "C:\" the folder "Tools" gets the key "C:\Tools" and the text "Tools". Full paths
        // keep folders of the same name in different places apart.
        if (FAILED(addNode(path, 4, buildPath(path, text), text, kFolderImage, kOpenFolderImage)))
            return;
    }
}

void CReraFolderTree::expandNode(INode* node)
{
    // The sub-folders are added before the event, so a handler already finds them.
    LoadSubFolders(keyOf(node));
    Fire_Expand(node);
}

// A click toggles: an open folder is closed, a closed one is listed and opened. Only a failure to
// read the expanded state returns false, and then nothing has been changed or raised.
bool CReraFolderTree::nodeClick(INode* node)
{
    const std::u16string key = keyOf(node);
    VARIANT_BOOL expanded = VARIANT_FALSE;
    if (FAILED(node->get_Expanded(&expanded)))
        return false;
    if (expanded != VARIANT_FALSE) {
        // The root stays open, so a click on it does not hide the drives.
        if (key != kRootKey)
            node->put_Expanded(VARIANT_FALSE);
    } else {
        // Children come first, because a node without any cannot open. Sorting comes after them,
        // as it orders only the nodes present at that moment. The root is not sorted and keeps the
        // drives in their listed order.
        expandNode(node);
        node->put_Expanded(VARIANT_TRUE);
        if (key != kRootKey)
            node->put_Sorted(VARIANT_TRUE);
    }
    // The root's key is no folder, so a click on it selects the default path.
    m_SelectedPath = key == kRootKey ? u"C:\\" : key;
    PropertyChanged("SelectedPath");
    // Raised after the path is stored, so a handler that reads SelectedPath gets the clicked
    // folder.
    Fire_NodeClick(node);
    return true;
}

bool CReraFolderTree::folderExists(const std::u16string& path) const
{
    // A missing file-system object or a failed call counts as "does not exist".
    VARIANT_BOOL exists = VARIANT_FALSE;
    return m_FileSystem && SUCCEEDED(m_FileSystem->FolderExists(Bstr(path).get(), &exists)) && exists != VARIANT_FALSE;
}

std::u16string CReraFolderTree::buildPath(const std::u16string& path, const std::u16string& name) const
{
    // BuildPath adds a separator only where one is needed: "C:\" and "Tools" give "C:\Tools".
    Bstr joined;
    if (!m_FileSystem || FAILED(m_FileSystem->BuildPath(Bstr(path).get(), Bstr(name).get(), joined.put())))
        return path + u"\\" + name;
    return textOf(joined);
}

void CReraFolderTree::ArrangeControls()
{
    // Initialisation and loading call this as well, possibly before there is a window to lay out.
    if (!m_window.m_hWnd)
        return;
    CRect client;
    m_window.GetClientRect(&client);
    CRect button(0, 0, 0, 0);
    // In screen coordinates, which does not matter as only width and height are used; without a
    // button both stay 0.
    if (m_select)
        ::GetWindowRect(m_select, &button);
    const FolderTreeLayout layout =
        ArrangeFolderTree(client.Width(), client.Height(), SIZE{button.Width(), button.Height()}, m_ShowSelect);
    if (m_select) {
        ::ShowWindow(m_select, layout.buttonShown ? SW_SHOW : SW_HIDE);
        if (layout.buttonShown)
            ::SetWindowPos(m_select, nullptr, layout.button.x, layout.button.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (m_treeSite) {
        const RECT& t = layout.tree;
        ::MoveWindow(m_treeSite->GetControlHwnd(), t.left, t.top, t.right - t.left, t.bottom - t.top, TRUE);
    }
    // Background and frame depend on the size and on whether the button shows, so they are painted
    // again.
    InvalidateControl();
}

} // namespace xdirtree
