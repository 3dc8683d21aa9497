/*
 * Builds a demo window that fills four list views and a check-box tree with sample data, replays
 * scripted input into it and can save the result as a PNG. createViewsWindow stores its arguments
 * in one shared Settings object and creates the window; WM_CREATE then builds the controls and
 * posts a private message. The first arrival of that message replays the input and posts it again,
 * and the second takes the screenshot. The caller has to run a message loop, since both steps wait
 * in the queue. WM_DESTROY frees the image lists and ends that loop.
 */
#include "tools/file-dialog-demo/ViewsWindow.h"

#include "platform/controls/ControlsApi.h"
#include "platform/controls/ShellFileInfo.h"
#include "platform/gdi/GdiApi.h"
#include "platform/win/Capture.h"

#include <cstdio>
#include <string>
#include <utility>

namespace {

constexpr UINT kTakeViewsScreenshot = WM_APP + 1;

// Carries createViewsWindow's arguments to the window procedure, which is handed no pointer
// through CreateWindowExW. The image lists live here from WM_CREATE to WM_DESTROY.
struct Settings {
    std::string m_screenshot;
    bool m_exit = false;
    InputScript m_input;
    // Set before the replay starts and not cleared again, so the script runs once in a process.
    bool m_replayed = false;
    HIMAGELIST m_small = nullptr;
    HIMAGELIST m_large = nullptr;
};

Settings& settings()
{
    static Settings instance;
    return instance;
}

// Appends the shell's icon for a kind of file. SHGFI_USEFILEATTRIBUTES makes the shell go by the
// name and attributes alone, so "folder" and "a.sor" need not exist on disk.
void addIcon(HIMAGELIST list, LPCWSTR name, DWORD attributes, UINT size)
{
    SHFILEINFOW info;
    if (SHGetFileInfoW(name, attributes, &info, sizeof info, SHGFI_ICON | SHGFI_USEFILEATTRIBUTES | size) && info.hIcon) {
        ImageList_AddIcon(list, info.hIcon);
        // The image list keeps its own copy, so the icon the shell handed out has to be freed
        // here.
        DestroyIcon(info.hIcon);
    }
}

void fillList(HWND list)
{
    // Both sizes are set whatever the view, because the icon view draws from the normal list and
    // the other three from the small one.
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(settings().m_small));
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(settings().m_large));
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = 130;
    column.pszText = const_cast<LPWSTR>(u"Name");
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    column.cx = 70;
    column.pszText = const_cast<LPWSTR>(u"Length");
    SendMessageW(list, LVM_INSERTCOLUMNW, 1, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 40; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, i < 4 ? "route %c" : "span-%02d.sor", i < 4 ? 'A' + i : i);
        std::u16string text(name, name + std::char_traits<char>::length(name));
        LVITEMW item;
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.iImage = i < 4 ? 0 : 1;
        item.pszText = text.data();
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        // Routes get no length. For the rest the digit cycles from 1 to 9: row 8 gives "9.5 km"
        // and row 9 starts again at "1.5 km".
        std::u16string length = i < 4 ? u"" : std::u16string(1, static_cast<char16_t>(u'1' + i % 9)) + u".5 km";
        item.iSubItem = 1;
        item.pszText = length.data();
        SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    }
    LVITEMW selected;
    selected.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    selected.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, 5, reinterpret_cast<LPARAM>(&selected));
}

// Appends a node after its siblings and returns its handle, so that it can serve as a parent. With
// a state of 0 the mask is 0 too, and the tree leaves the state image as it is.
HTREEITEM addNode(HWND tree, HTREEITEM parent, const char16_t* text, UINT state = 0)
{
    TVINSERTSTRUCTW insert;
    insert.hParent = parent;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_STATE;
    insert.item.pszText = const_cast<LPWSTR>(text);
    insert.item.state = state;
    insert.item.stateMask = state ? TVIS_STATEIMAGEMASK : 0;
    return reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
}

void fillTree(HWND tree)
{
    const char16_t* links[] = {u"Link Nord", u"Link Sud", u"Link Est", u"Link Ouest"};
    const char16_t* fibres[] = {u"Fibre 1", u"Fibre 2", u"Fibre 3", u"Fibre 4", u"Fibre 5"};
    for (int link = 0; link < 4; ++link) {
        auto node = addNode(tree, TVI_ROOT, links[link]);
        // State image 1 is an empty check box and 2 a ticked one, so Fibre 2 and Fibre 4 (indexes
        // 1 and 3) start ticked.
        for (int fibre = 0; fibre < 5; ++fibre)
            addNode(tree, node, fibres[fibre], INDEXTOSTATEIMAGEMASK(fibre % 2 ? 2 : 1));
        // Expanding has to follow the inserts, as a node without children does not expand. Link
        // Est (index 2) stays closed.
        if (link != 2)
            SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(node));
    }
}

LRESULT procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        auto& shared = settings();
        shared.m_small = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2);
        shared.m_large = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 2, 2);
        // The order fixes the image indexes that fillList uses: folder 0, file 1, the same in both
        // lists.
        addIcon(shared.m_small, u"folder", FILE_ATTRIBUTE_DIRECTORY, SHGFI_SMALLICON);
        addIcon(shared.m_small, u"a.sor", FILE_ATTRIBUTE_NORMAL, SHGFI_SMALLICON);
        addIcon(shared.m_large, u"folder", FILE_ATTRIBUTE_DIRECTORY, SHGFI_LARGEICON);
        addIcon(shared.m_large, u"a.sor", FILE_ATTRIBUTE_NORMAL, SHGFI_LARGEICON);
        const DWORD views[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};
        for (int i = 0; i < 4; ++i) {
            // LVS_SHAREIMAGELISTS stops a list view from destroying the image lists along with
            // itself; the four share them and WM_DESTROY frees them. The views form a two by two
            // grid: i = 3 lands at x = 310, y = 210.
            auto list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, u"",
                                        WS_CHILD | WS_VISIBLE | LVS_SHAREIMAGELISTS | LVS_SHOWSELALWAYS |
                                            LVS_EDITLABELS | views[i],
                                        10 + (i % 2) * 300, 10 + (i / 2) * 200, 290, 190, hwnd,
                                        reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(100 + i)), nullptr, nullptr);
            fillList(list);
        }
        auto tree = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TREEVIEWW, u"",
                                    WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                        TVS_CHECKBOXES | TVS_EDITLABELS | TVS_SHOWSELALWAYS,
                                    610, 10, 200, 280, hwnd, reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(200)),
                                    nullptr, nullptr);
        fillTree(tree);
        // Posted, not sent, so that creation finishes before the input runs.
        PostMessageW(hwnd, kTakeViewsScreenshot, 0, 0);
        return 0;
    }
    case kTakeViewsScreenshot: {
        auto& shared = settings();
        // Input goes through the queue first; the screenshot follows what it changed.
        if (!shared.m_replayed) {
            shared.m_replayed = true;
            shared.m_input.replay(hwnd);
            PostMessageW(hwnd, kTakeViewsScreenshot, 0, 0);
            return 0;
        }
        // Without a screenshot path the window stays open, whatever m_exit says.
        if (shared.m_screenshot.empty())
            return 0;
        bool written = captureWindowToPng(hwnd, shared.m_screenshot);
        if (!written)
            std::fprintf(stderr, "file-dialog-demo: cannot write %s\n", shared.m_screenshot.c_str());
        // A failed capture closes the window even without m_exit.
        if (shared.m_exit || !written)
            DestroyWindow(hwnd);
        return 0;
    }
    case WM_DESTROY:
        ImageList_Destroy(settings().m_small);
        ImageList_Destroy(settings().m_large);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

} // namespace

HWND createViewsWindow(const std::string& screenshot, bool exitAfterScreenshot, InputScript input)
{
    // The settings go in first, because CreateWindowExW runs WM_CREATE before it returns.
    auto& shared = settings();
    shared.m_screenshot = screenshot;
    shared.m_exit = exitAfterScreenshot;
    shared.m_input = std::move(input);
    WNDCLASSEXW description;
    description.lpfnWndProc = &procedure;
    description.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    description.lpszClassName = u"DuveViewsWindow";
    RegisterClassExW(&description);
    return CreateWindowExW(0, u"DuveViewsWindow", u"List and tree views", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 830,
                           450, nullptr, nullptr, nullptr, nullptr);
}
