#include "controls/XDocList/CXDocList.h"

#include "controls/common/StockPropExchange.h"
#include "platform/activex/LateBound.h"
#include "platform/activex/OleColor.h"
#include "platform/activex/PropertyOut.h"
#include "platform/com/Bstr.h"
#include "platform/com/VariantValue.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/ShellFileInfo.h"
#include "platform/drives/FileMatches.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/server/ComApi.h"
#include "platform/server/Registration.h"

#include <array>
#include <filesystem>

namespace xdoclist {

namespace {

constexpr UINT kListId = 1;
constexpr int kIconSize = 32;
const char kLibraryAnchor = 0;

// The scripting file-system object of one listing, for its path operations.
class PathNames {
public:
    PathNames()
    {
        CLSID clsid;
        if (SUCCEEDED(CLSIDFromProgID(u"Scripting.FileSystemObject", &clsid)))
            CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, m_fso.putVoid());
    }
    std::u16string buildPath(const std::u16string& path, const std::u16string& name) const
    {
        return call(u"BuildPath", {Variant(Bstr(path)), Variant(Bstr(name))});
    }
    std::u16string extensionName(const std::u16string& path) const
    {
        return call(u"GetExtensionName", {Variant(Bstr(path))});
    }

private:
    std::u16string call(std::u16string_view name, std::initializer_list<Variant> args) const
    {
        if (!m_fso)
            return {};
        Variant result;
        if (args.size() == 2)
            late_bound::Call(m_fso.get(), name, {*args.begin()->get(), *(args.begin() + 1)->get()}, result.put());
        else
            late_bound::Call(m_fso.get(), name, {*args.begin()->get()}, result.put());
        return result.bstrValue() ? std::u16string(result.bstrValue(), SysStringLen(result.bstrValue())) : std::u16string();
    }

    ComPtr<IDispatch> m_fso;
};

std::u16string lowered(std::u16string text)
{
    for (char16_t& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

bool ownIcon(const std::u16string& extension)
{
    return extension == u"exe" || extension == u"ocx" || extension == u"dll";
}

} // namespace

ServerModule& CXDocList::serverModule()
{
    static ServerModule module;
    return module;
}

std::u16string CXDocList::LibraryFolder()
{
    return std::filesystem::path(server::modulePathOf(&kLibraryAnchor)).parent_path().u16string();
}

CXDocList::CXDocList() : m_Path(LibraryFolder()) { }

CXDocList::~CXDocList()
{
    if (m_images)
        ImageList_Destroy(m_images);
}

// Nothing here fails as a whole: a file that cannot be shown is left out or shows the sheet.
HRESULT CXDocList::RefreshFileList()
{
    if (!m_list)
        return S_OK;
    const PathNames paths;
    ::SendMessageW(m_list, LVM_DELETEALLITEMS, 0, 0);
    ImageList_Remove(m_images, -1);
    m_imageKeys.clear();
    const auto names = drives::MatchingFileNames(paths.buildPath(m_Path, m_FileFilter));
    if (!names)
        return S_OK;
    int row = 0;
    for (const std::u16string& name : *names) {
        SHFILEINFOW info;
        ::SHGetFileInfoW(paths.buildPath(m_Path, name).c_str(), 0, &info, sizeof info, SHGFI_ICON | SHGFI_LARGEICON);
        const std::u16string extension = lowered(paths.extensionName(name));
        const int image = imageFor(ownIcon(extension) ? name : extension, info.hIcon);
        if (info.hIcon)
            DestroyIcon(info.hIcon);
        LVITEMW item;
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = row++;
        item.pszText = const_cast<LPWSTR>(name.c_str());
        item.iImage = image;
        ::SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    const int selected = static_cast<int>(::SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (selected >= 0 && !itemText(selected).empty())
        itemClick(selected);
    return S_OK;
}

int CXDocList::imageFor(const std::u16string& key, HICON icon)
{
    if (const auto found = m_imageKeys.find(key); found != m_imageKeys.end())
        return found->second;
    HICON shown = icon;
    SHFILEINFOW sheet;
    if (!shown) {
        ::SHGetFileInfoW(u"file", FILE_ATTRIBUTE_NORMAL, &sheet, sizeof sheet,
            SHGFI_ICON | SHGFI_LARGEICON | SHGFI_USEFILEATTRIBUTES);
        shown = sheet.hIcon;
    }
    const int index = shown ? ImageList_AddIcon(m_images, shown) : -1;
    if (shown && shown != icon)
        DestroyIcon(shown);
    if (index >= 0)
        m_imageKeys[key] = index;
    return index;
}

// An Enabled put is shown, not signalled to the container.
HRESULT CXDocList::StockPropertyChanged(StockProperty)
{
    ShowEnabledState();
    return S_OK;
}

void CXDocList::ShowEnabledState()
{
    ApplyEnabledToWindow();
    if (!m_list)
        return;
    ::EnableWindow(m_list, m_surface.m_enabled);
    const COLORREF back = TranslateColor(m_surface.m_enabled ? 0x80000005 : 0x8000000F);
    const COLORREF text = TranslateColor(m_surface.m_enabled ? 0x80000012 : 0x80000010);
    ::SendMessageW(m_list, LVM_SETBKCOLOR, 0, static_cast<LPARAM>(back));
    ::SendMessageW(m_list, LVM_SETTEXTBKCOLOR, 0, static_cast<LPARAM>(back));
    ::SendMessageW(m_list, LVM_SETTEXTCOLOR, 0, static_cast<LPARAM>(text));
}

void CXDocList::DoPropExchange(CPropExchange* px)
{
    CString path(m_Path);
    CString filter(m_FileFilter);
    const CString library(LibraryFolder());
    PX_String(px, "Path", path, library);
    PX_String(px, "Filter", filter, "*.*");
    PX_Enabled(px, m_surface);
    if (!px->IsLoading())
        return;
    m_Path = path.toUtf16();
    m_FileFilter = filter.toUtf16();
    ShowEnabledState();
    RefreshFileList();
}

void CXDocList::OnCreateControlWindow()
{
    CRect client;
    m_window.GetClientRect(&client);
    m_list = ::CreateWindowExW(0, u"SysListView32", u"", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_ICON | LVS_SINGLESEL
            | LVS_AUTOARRANGE, 0, 0, client.Width(), client.Height(), m_window.m_hWnd,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), nullptr, nullptr);
    m_images = ImageList_Create(kIconSize, kIconSize, ILC_COLOR32 | ILC_MASK, 8, 8);
    ::SendMessageW(m_list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(m_images));
    ::SendMessageW(m_list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images));
    ShowEnabledState();
}

void CXDocList::OnDraw(CDC*, const CRect&) { }

bool CXDocList::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    result = 0;
    if (message == WM_SIZE && m_list) {
        ::MoveWindow(m_list, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return false;
    }
    if (message != WM_NOTIFY)
        return false;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != kListId)
        return false;
    if (header->code == NM_CLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        if (click->iItem >= 0)
            itemClick(click->iItem);
    } else if (header->code == NM_DBLCLK) {
        Fire_DoubleClick();
    }
    return true;
}

void CXDocList::itemClick(int item)
{
    m_SelectedFile = itemText(item);
    Fire_ItemSelectionChanged(Bstr(m_SelectedFile).get());
}

std::u16string CXDocList::itemText(int item) const
{
    char16_t buffer[260] = {};
    LVITEMW query;
    query.pszText = buffer;
    query.cchTextMax = 260;
    ::SendMessageW(m_list, LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&query));
    return std::u16string(buffer);
}

} // namespace xdoclist
