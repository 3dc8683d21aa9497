// GetOpenFileNameW and GetSaveFileNameW: one Explorer-style dialog over the file system, its
// folder list the platform's list view inside a shell view window (lst2), its hook procedure
// and template a child dialog under the standard controls.

#include "platform/controls/FileDialogApi.h"

#include "platform/com/Bstr.h"
#include "platform/controls/CommonDialogError.h"
#include "platform/controls/ControlsApi.h"
#include "platform/controls/ShellFileInfo.h"
#include "platform/drives/DriveTable.h"
#include "platform/gdi/GdiApi.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char16_t kShellViewClass[] = u"SHELLDLL_DefView";
// Posted at the end of onInit, so the hook hears CDN_INITDONE from the message loop, after the
// child and the folder list are in place.
constexpr UINT kInitDone = WM_APP + 0x3FE1;
// Posted for the first of a run of selection changes; m_selectionPending holds back further posts
// until it is answered.
constexpr UINT kSelectionChanged = WM_APP + 0x3FE2;
// Posted by the Delete key: its question is asked from the loop, not inside the key's handling.
constexpr UINT kDeleteSelected = WM_APP + 0x3FE3;
// These are the class ordinals a dialog template uses for the predefined controls. The toolbar and
// the shell view have no ordinal and are given by class name in layout().
constexpr WORD kButton = 0x80;
constexpr WORD kEdit = 0x81;
constexpr WORD kStatic = 0x82;
constexpr WORD kCombo = 0x85;
constexpr int kNoId = 0xFFFF;
// The standard controls' height, in dialog units; a child template goes under them.
constexpr short kStandardHeight = 182;
constexpr short kStandardWidth = 300;

DialogItemTemplate item(WORD classOrdinal, std::u16string text, int id, DWORD style, short x, short y, short cx,
                        short cy)
{
    return DialogItemTemplate::child(classOrdinal, std::move(text), id, style, x, y, cx, cy);
}

// Folds the letters A to Z and leaves other characters alone. Sorting, icon keys and the extension
// comparison share it, so they agree on which names are equal.
std::u16string lower(std::u16string text)
{
    for (auto& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return text;
}

std::u16string nameOf(const fs::path& path)
{
    return utf8ToUtf16(path.filename().string());
}

std::u16string textOf(const fs::path& path)
{
    return utf8ToUtf16(path.string());
}

// "*.*" takes names without an extension too, as on Windows.
bool matches(const std::u16string& name, const std::vector<std::string>& patterns)
{
    // The name and patterns are compared as UTF-8 because fnmatch takes narrow strings;
    // FNM_CASEFOLD lets "*.txt" take "A.TXT".
    auto narrow = utf16ToUtf8(name);
    return std::any_of(patterns.begin(), patterns.end(), [&](const std::string& pattern) {
        return pattern == "*.*" || fnmatch(pattern.c_str(), narrow.c_str(), FNM_CASEFOLD) == 0;
    });
}

// Splits a filter such as "*.txt; *.doc" into "*.txt" and "*.doc". Leading blanks are dropped and
// empty parts skipped, so a trailing semicolon adds no pattern.
std::vector<std::string> splitPatterns(const std::u16string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(u';', start);
        if (end == std::u16string::npos)
            end = text.size();
        auto part = text.substr(start, end - start);
        // For a part made of blanks the search gives npos, and erasing that many characters
        // empties it, so it is skipped below.
        part.erase(0, part.find_first_not_of(u' '));
        if (!part.empty())
            out.push_back(utf16ToUtf8(part));
        start = end + 1;
    }
    return out;
}

// The shell view: a window holding the list view (child 1), which passes its notifications on to
// the dialog, as the system's shell view does.
LRESULT shellViewProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: {
        RECT client;
        GetClientRect(hwnd, &client);
        // LVS_SHAREIMAGELISTS leaves the image lists to the dialog, which destroys them itself in
        // WM_DESTROY. Without that style the list view would destroy them as well.
        auto list = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, u"",
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_LIST | LVS_SHOWSELALWAYS |
                                        LVS_SHAREIMAGELISTS,
                                    0, 0, client.right, client.bottom, hwnd,
                                    reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(kShellListId)), nullptr, nullptr);
        // Returning -1 from WM_CREATE makes the creation of the shell view fail too, so no view
        // exists without its list.
        return list ? 0 : -1;
    }
    case WM_SIZE:
        MoveWindow(GetDlgItem(hwnd, kShellListId), 0, 0, LOWORD(static_cast<ULONG_PTR>(lParam)),
                   HIWORD(static_cast<ULONG_PTR>(lParam)), TRUE);
        return 0;
    case WM_SETFONT:
        SendMessageW(GetDlgItem(hwnd, kShellListId), WM_SETFONT, wParam, lParam);
        return 0;
    case WM_SETFOCUS:
        // The view has nothing to show as focused itself, so focus given to it by a tab or a click
        // goes on to the list.
        SetFocus(GetDlgItem(hwnd, kShellListId));
        return 0;
    case WM_NOTIFY:
    case WM_COMMAND:
        // The message is forwarded unchanged, so NMHDR still names the list view as sender.
        // FileDialog::onNotify depends on that when it compares hwndFrom with m_list.
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

void registerShellView()
{
    // The static's initialiser runs once in the process, so later dialogs do not register the
    // class again.
    static ATOM atom = [] {
        WNDCLASSEXW description;
        description.lpfnWndProc = &shellViewProcedure;
        description.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        description.lpszClassName = kShellViewClass;
        return RegisterClassExW(&description);
    }();
    (void)atom;
}

struct Entry {
    std::u16string name;
    bool folder = false;
};

// The hooks of this thread's child dialogs; the one being made is waiting for its window.
thread_local std::map<HWND, LPOFNHOOKPROC> t_hooks;
// The child window receives messages before its creation call returns its handle. The hook
// therefore waits here, and the first message through childProcedure ties it to the window.
thread_local LPOFNHOOKPROC t_pendingHook = nullptr;

// The child dialog's procedure: the hook's answers, which it gives as UINT_PTR, or nothing.
INT_PTR childProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto found = t_hooks.find(hwnd);
    LPOFNHOOKPROC hook = found == t_hooks.end() ? nullptr : found->second;
    if (!hook && t_pendingHook) {
        // The exchange empties the slot, so a second window cannot pick up the same hook.
        hook = std::exchange(t_pendingHook, nullptr);
        t_hooks[hwnd] = hook;
    }
    // The entry goes at the window's last message, as a handle value can be reused later. The hook
    // was copied above, so it still receives this message.
    if (message == WM_NCDESTROY)
        t_hooks.erase(hwnd);
    // A child made from a template without a hook still needs an answer: TRUE to WM_INITDIALOG
    // asks for the default focus, FALSE leaves the rest to the dialog manager.
    if (!hook)
        return message == WM_INITDIALOG ? TRUE : FALSE;
    return static_cast<INT_PTR>(hook(hwnd, message, wParam, lParam));
}

// Runs one modal dialog over the caller's structure. run() prepares the filters and folder,
// onInit() fills the controls and makes the hook's child, and messages then pass through
// procedure() and handle(). m_folder and the current patterns decide what the list shows;
// fillList() rebuilds m_entries and the rows together, so a row's number is its index in
// m_entries. An accepted choice is written to the structure by storeChoice() before the dialog
// ends.
class FileDialog {
public:
    FileDialog(OPENFILENAMEW& ofn, bool save) : m_ofn(ofn), m_save(save) { }

    // IDOK, IDCANCEL, or -1 when the dialog or its child could not be made.
    INT_PTR run()
    {
        // The shell view's class has to exist before the dialog is made, since layout() names it
        // and the dialog manager creates its controls from that template.
        registerShellView();
        readFilters();
        m_defaultExtension = m_ofn.lpstrDefExt ? m_ofn.lpstrDefExt : u"";
        m_folder = startingFolder();
        return DialogBoxFromTemplate(layout(), nullptr, m_ofn.hwndOwner, &FileDialog::procedure,
                                     reinterpret_cast<LPARAM>(this));
    }

    DWORD error() const { return m_error; }

private:
    static INT_PTR procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // DWLP_USER is empty until WM_INITDIALOG stores the object, so messages that come earlier
        // find null and are left to the default handling.
        auto* self = reinterpret_cast<FileDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
        if (message == WM_INITDIALOG) {
            SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
            self = reinterpret_cast<FileDialog*>(lParam);
            self->m_dialog = hwnd;
            return self->onInit();
        }
        if (!self)
            return FALSE;
        // An empty optional means "not handled" and differs from an answer of 0. This lets a CDM_
        // request or a notification return 0 as its real result.
        auto answer = self->handle(message, wParam, lParam);
        if (!answer)
            return FALSE;
        // A dialog procedure's own return value says whether the message was handled; the sender's
        // result has to be left in DWLP_MSGRESULT.
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, *answer);
        return TRUE;
    }

    std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case kInitDone:
            notifyHook(CDN_INITDONE);
            return 0;
        case kSelectionChanged:
            flushSelection();
            return 0;
        case kDeleteSelected:
            deleteSelected();
            return 0;
        case WM_COMMAND:
            onCommand(LOWORD(wParam), HIWORD(wParam));
            return 0;
        case WM_NOTIFY:
            return onNotify(*reinterpret_cast<const NMHDR*>(lParam));
        case CDM_GETSPEC:
            return giveText(itemText(edt1), wParam, lParam);
        case CDM_GETFILEPATH:
            // The name is resolved as OK would resolve it, against the current folder, but no
            // default extension is added and nothing is checked on the disk.
            return giveText(textOf(resolve(itemText(edt1))), wParam, lParam);
        case CDM_GETFOLDERPATH:
            return giveText(textOf(m_folder), wParam, lParam);
        case CDM_SETCONTROLTEXT:
            SetDlgItemTextW(m_dialog, static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam));
            return 0;
        case CDM_HIDECONTROL:
            ShowWindow(GetDlgItem(m_dialog, static_cast<int>(wParam)), SW_HIDE);
            return 0;
        case CDM_SETDEFEXT: {
            auto* text = reinterpret_cast<LPCWSTR>(lParam);
            m_defaultExtension = text ? text : u"";
            return 0;
        }
        case WM_DESTROY:
            // The list view shares these image lists and does not own them, so they are freed
            // here. Clearing the handles keeps a later pass from destroying them twice.
            for (auto* images : {&m_images, &m_largeImages}) {
                if (*images)
                    ImageList_Destroy(*images);
                *images = nullptr;
            }
            return std::nullopt;
        default:
            return std::nullopt;
        }
    }

    // Builds the template in dialog units. The ids are those of the standard Explorer-style
    // dialog, so a hook can address the controls with CDM_SETCONTROLTEXT and CDM_HIDECONTROL.
    DialogTemplate layout() const
    {
        DialogTemplate box;
        box.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_CLIPCHILDREN;
        box.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : m_save ? u"Save As" : u"Open";
        box.hasFont = true;
        box.pointSize = 8;
        box.weight = FW_NORMAL;
        box.faceName = u"MS Shell Dlg";
        box.cx = kStandardWidth;
        // The read-only box is the lowest control, at 166. Without it the dialog is 182 - 12 = 170
        // units high, and a child template starts that much higher.
        box.cy = (m_ofn.Flags & OFN_HIDEREADONLY) ? kStandardHeight - 12 : kStandardHeight;
        auto& items = box.items;
        items.push_back(item(kStatic, m_save ? u"Save &in:" : u"Look &in:", stc4, 0, 7, 8, 40, 8));
        items.push_back(
            item(kCombo, {}, cmb2, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 50, 6, 100, 150));
        DialogItemTemplate views = item(0, {}, kViewToolbarId, 0, 154, 4, 88, 16);
        // With a zero ordinal the class is found by its name.
        views.windowClass.ordinal = 0;
        views.windowClass.name = TOOLBARCLASSNAMEW;
        items.push_back(views);
        items.push_back(item(kButton, u"&Up", ctl1, WS_TABSTOP, 246, 5, 47, 14));
        DialogItemTemplate view = item(0, {}, lst2, WS_TABSTOP | WS_GROUP, 7, 24, 286, 104);
        view.windowClass.ordinal = 0;
        view.windowClass.name = kShellViewClass;
        items.push_back(view);
        items.push_back(item(kStatic, u"File &name:", stc3, 0, 7, 136, 52, 8));
        items.push_back(item(kEdit, {}, edt1, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP, 62, 134, 170, 12));
        items.push_back(item(kButton, m_save ? u"&Save" : u"&Open", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP,
                             240, 133, 53, 14));
        items.push_back(item(kStatic, m_save ? u"Save as &type:" : u"Files of &type:", stc2, 0, 7, 154, 52, 8));
        items.push_back(item(kCombo, {}, cmb1, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP, 62, 152, 170, 100));
        items.push_back(item(kButton, u"Cancel", IDCANCEL, WS_TABSTOP | WS_GROUP, 240, 151, 53, 14));
        if (!(m_ofn.Flags & OFN_HIDEREADONLY))
            items.push_back(item(kButton, u"Open as &read-only", chx1, BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 62, 166,
                                 120, 10));
        return box;
    }

    // Order matters here: the list and its image lists must exist before showFolder() fills them,
    // and the starting folder is settled before it is shown. FALSE is returned because the focus
    // is set by hand, which tells the dialog manager not to move it.
    INT_PTR onInit()
    {
        m_list = GetDlgItem(GetDlgItem(m_dialog, lst2), kShellListId);
        // The list is made before the flags are known to the shell view, so the selection style is
        // put right here.
        if (m_ofn.Flags & OFN_ALLOWMULTISELECT)
            SetWindowLongPtrW(m_list, GWL_STYLE, GetWindowLongPtrW(m_list, GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_SINGLESEL));
        else
            SetWindowLongPtrW(m_list, GWL_STYLE, GetWindowLongPtrW(m_list, GWL_STYLE) | LVS_SINGLESEL);
        m_images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 4, 4);
        m_largeImages = ImageList_Create(32, 32, ILC_COLOR32 | ILC_MASK, 4, 4);
        addViewButtons();
        if (m_ofn.Flags & OFN_READONLY)
            CheckDlgButton(m_dialog, chx1, BST_CHECKED);
        auto types = GetDlgItem(m_dialog, cmb1);
        for (const auto& filter : m_filters)
            SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.first.c_str()));
        if (!m_filters.empty()) {
            // The caller's index counts from 1 and the combo box from 0. With three filters, 0
            // becomes 1 and 9 becomes 3; row 0 or row 2 is then selected.
            m_filterIndex = std::clamp<DWORD>(m_ofn.nFilterIndex, 1, static_cast<DWORD>(m_filters.size()));
            SendMessageW(types, CB_SETCURSEL, m_filterIndex - 1, 0);
        }
        if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0 && m_ofn.lpstrFile[0]) {
            std::u16string initial(m_ofn.lpstrFile);
            auto given = resolve(initial);
            std::error_code error;
            // A folder in the initial name replaces the starting one if it exists. A bare name
            // such as "a.txt" leaves the folder alone and just fills the name field.
            if (initial.find_first_of(u"/\\:") != std::u16string::npos && fs::is_directory(given.parent_path(), error))
                m_folder = given.parent_path();
            SetDlgItemTextW(m_dialog, edt1, nameOf(given).c_str());
        }
        if (!makeChild()) {
            m_error = CDERR_INITIALIZATION;
            EndDialog(m_dialog, -1);
            return FALSE;
        }
        // This comes after makeChild(), so the folder is read from disk once the dialog is known
        // to go ahead.
        showFolder();
        PostMessageW(m_dialog, kInitDone, 0, 0);
        SetFocus(GetDlgItem(m_dialog, edt1));
        return FALSE;
    }

    // The hook's child dialog: the caller's template, or an empty one, placed under the standard
    // controls; the dialog grows to hold it.
    bool makeChild()
    {
        bool hook = (m_ofn.Flags & OFN_ENABLEHOOK) && m_ofn.lpfnHook;
        if ((m_ofn.Flags & OFN_ENABLEHOOK) && !m_ofn.lpfnHook) {
            m_error = CDERR_NOHOOK;
            return false;
        }
        auto proc = &childProcedure;
        // The slot must be set before the creation calls below, because the hook has to receive
        // WM_INITDIALOG, which is sent while they run.
        t_pendingHook = hook ? m_ofn.lpfnHook : nullptr;
        // The hook gets the caller's structure as the parameter of its WM_INITDIALOG, from which
        // it can reach lCustData.
        auto param = reinterpret_cast<LPARAM>(&m_ofn);
        // With this flag hInstance is not a module but the template in memory, so it is cast and
        // passed as one.
        if (m_ofn.Flags & OFN_ENABLETEMPLATEHANDLE) {
            m_child = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(m_ofn.hInstance), m_dialog,
                                                 proc, param);
        } else if (m_ofn.Flags & OFN_ENABLETEMPLATE) {
            m_child = CreateDialogParamW(m_ofn.hInstance, m_ofn.lpTemplateName, m_dialog, proc, param);
        } else if (hook) {
            // A hook without a template still needs a window to receive its notifications, so it
            // gets an empty child dialog.
            DialogTemplate empty;
            empty.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
            empty.hasFont = true;
            empty.pointSize = 8;
            empty.faceName = u"MS Shell Dlg";
            m_child = CreateDialogFromTemplate(empty, nullptr, m_dialog, proc, param);
        } else {
            return true;
        }
        // If creation failed before a message arrived, the hook is still waiting. Clearing it
        // keeps a later child dialog from taking a hook that is not its own.
        t_pendingHook = nullptr;
        if (!m_child) {
            if (m_error == 0)
                m_error = (m_ofn.Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) ? CDERR_NOTEMPLATE
                                                                                          : CDERR_INITIALIZATION;
            return false;
        }
        RECT standard;
        GetClientRect(m_dialog, &standard);
        RECT child;
        GetWindowRect(m_child, &child);
        int childWidth = child.right - child.left;
        int childHeight = child.bottom - child.top;
        SetWindowPos(m_child, nullptr, 0, standard.bottom, childWidth, childHeight, SWP_NOZORDER | SWP_NOACTIVATE);
        RECT frame;
        RECT client;
        GetWindowRect(m_dialog, &frame);
        GetClientRect(m_dialog, &client);
        // The frame's extra size is the window's size less its client size. With a client of 600
        // by 400, a frame of 606 by 430 and a child of 640 by 100, the dialog becomes 646 by 530.
        int width = std::max<int>(standard.right, childWidth) + (frame.right - frame.left - client.right);
        int height = standard.bottom + childHeight + (frame.bottom - frame.top - client.bottom);
        SetWindowPos(m_dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // The template may lack WS_VISIBLE, as the empty one above does, so the child is shown
        // explicitly.
        ShowWindow(m_child, SW_SHOW);
        return true;
    }

    // Sends a CDN_ notification to the child dialog and gives back its answer; without a child the
    // answer is 0, which onOk() takes as consent. The call is synchronous, so the note can live on
    // the stack.
    LRESULT notifyHook(UINT code, LPWSTR file = nullptr)
    {
        if (!m_child || !IsWindow(m_child))
            return 0;
        OFNOTIFYW note;
        note.hdr.hwndFrom = m_dialog;
        note.hdr.idFrom = 0;
        note.hdr.code = code;
        note.lpOFN = &m_ofn;
        note.pszFile = file;
        // The answer of an earlier notification could still be stored in the child, so it is
        // cleared first. A hook that returns nonzero without setting a result then answers 0.
        SetWindowLongPtrW(m_child, DWLP_MSGRESULT, 0);
        return SendMessageW(m_child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&note));
    }

    void onCommand(int id, WORD code)
    {
        switch (id) {
        case IDOK:
            onOk();
            return;
        case IDCANCEL:
            EndDialog(m_dialog, IDCANCEL);
            return;
        case ctl1:
            // The root's parent path is the root itself, so Up does nothing there instead of
            // reading the same folder again.
            if (m_folder.has_parent_path() && m_folder != m_folder.root_path())
                changeFolder(m_folder.parent_path());
            return;
        case cmb1:
            if (code == CBN_SELCHANGE) {
                auto index = SendDlgItemMessageW(m_dialog, cmb1, CB_GETCURSEL, 0, 0);
                // CB_GETCURSEL gives CB_ERR, a negative value, when nothing is selected.
                if (index < 0)
                    return;
                m_filterIndex = static_cast<DWORD>(index + 1);
                // The caller's structure is updated before the notification, so a hook handling
                // CDN_TYPECHANGE can read the new index from it.
                m_ofn.nFilterIndex = m_filterIndex;
                // A wildcard typed in the name field outranks the chosen type in
                // currentPatterns(), so it must be dropped or the new type would have no effect.
                m_typedPatterns.clear();
                fillList();
                notifyHook(CDN_TYPECHANGE);
            }
            return;
        case kViewList:
        case kViewLargeIcons:
            m_view = id == kViewLargeIcons ? LVS_ICON : LVS_LIST;
            // The style is applied inside fillList(), so changing the view also reads the folder
            // again.
            fillList();
            return;
        case cmb2:
            if (code == CBN_SELCHANGE) {
                auto index = SendDlgItemMessageW(m_dialog, cmb2, CB_GETCURSEL, 0, 0);
                // Rows and m_places are added in step by fillPlaces(), so the row's number picks
                // its folder.
                if (index >= 0 && static_cast<std::size_t>(index) < m_places.size())
                    changeFolder(m_places[static_cast<std::size_t>(index)]);
            }
            return;
        default:
            return;
        }
    }

    std::optional<LRESULT> onNotify(const NMHDR& header)
    {
        // Notifications from other controls, such as the toolbar, stay unhandled and get the
        // default treatment.
        if (header.hwndFrom != m_list)
            return std::nullopt;
        switch (header.code) {
        case LVN_ITEMCHANGED: {
            const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
            // The exclusive or keeps just the bits that changed, so a move of the focus rectangle
            // is ignored while a row gained or lost from the selection counts. Changes caused by
            // refilling the list are ignored too.
            if (!((change.uOldState ^ change.uNewState) & LVIS_SELECTED) || m_filling || m_selectionPending)
                return 0;
            // One click changes several items: the dialog answers once, when they all have.
            m_selectionPending = true;
            PostMessageW(m_dialog, kSelectionChanged, 0, 0);
            return 0;
        }
        case LVN_KEYDOWN:
            if (reinterpret_cast<const NMLVKEYDOWN&>(header).wVKey == VK_DELETE)
                PostMessageW(m_dialog, kDeleteSelected, 0, 0);
            return 0;
        case NM_DBLCLK: {
            const auto& activate = reinterpret_cast<const NMITEMACTIVATE&>(header);
            // A double click on the empty part of the list gives item -1, which opens nothing.
            if (activate.iItem >= 0 && static_cast<std::size_t>(activate.iItem) < m_entries.size()) {
                const auto& entry = m_entries[static_cast<std::size_t>(activate.iItem)];
                if (entry.folder)
                    changeFolder(m_folder / utf16ToUtf8(entry.name));
                else
                    onOk();
            }
            return 0;
        }
        default:
            return 0;
        }
    }

    std::vector<int> selectedItems() const
    {
        std::vector<int> out;
        // Starting from -1 searches from the first row; each call then continues after the row it
        // is given and yields -1 at the end, so the result is in list order.
        auto index = static_cast<int>(SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
        while (index >= 0) {
            out.push_back(index);
            index = static_cast<int>(SendMessageW(m_list, LVM_GETNEXTITEM, static_cast<WPARAM>(index), LVNI_SELECTED));
        }
        return out;
    }

    // Files chosen in the list go to the name field; several are quoted.
    void onSelectionChanged()
    {
        std::vector<std::u16string> files;
        for (int index : selectedItems()) {
            const auto& entry = m_entries[static_cast<std::size_t>(index)];
            if (!entry.folder)
                files.push_back(entry.name);
        }
        // With no file selected, as when just a folder is chosen, the name field keeps its text.
        // The hook is told of the change either way.
        if (files.size() == 1) {
            SetDlgItemTextW(m_dialog, edt1, files.front().c_str());
        } else if (files.size() > 1) {
            std::u16string text;
            for (const auto& name : files)
                text += (text.empty() ? u"\"" : u" \"") + name + u"\"";
            SetDlgItemTextW(m_dialog, edt1, text.c_str());
        }
        notifyHook(CDN_SELCHANGE);
    }

    // A selection change not yet answered is answered now (before OK, or a double click that
    // follows the click at once).
    void flushSelection()
    {
        // The flag is cleared as it is read. If onOk() has already answered the change, the posted
        // message finds nothing pending and the hook is not told twice.
        if (!std::exchange(m_selectionPending, false))
            return;
        onSelectionChanged();
    }

    // Decides what OK means for the present state: open the selected folder, open a typed folder,
    // filter by a typed wildcard, or accept files. Just the last path can end the dialog; the
    // others change the list and return.
    void onOk()
    {
        // A double click can reach this point before the posted selection message, so the name
        // field is brought up to date before it is read.
        flushSelection();
        auto typed = itemText(edt1);
        auto selected = selectedItems();
        // A selected folder is opened when the name field is empty or the list has the focus. With
        // the focus elsewhere, a typed name wins over the folder still selected in the list.
        bool listHasFocus = GetFocus() == m_list;
        if (selected.size() == 1 && m_entries[static_cast<std::size_t>(selected.front())].folder &&
            (typed.empty() || listHasFocus)) {
            changeFolder(m_folder / utf16ToUtf8(m_entries[static_cast<std::size_t>(selected.front())].name));
            return;
        }
        if (typed.empty())
            return;
        auto names = splitNames(typed);
        if (names.size() == 1) {
            auto target = resolve(names.front());
            std::error_code error;
            if (fs::is_directory(target, error)) {
                // The typed folder name is cleared before the folder opens, or the next OK would
                // resolve it again inside the new folder.
                SetDlgItemTextW(m_dialog, edt1, u"");
                changeFolder(target);
                return;
            }
            if (names.front().find_first_of(u"*?") != std::u16string::npos) {
                m_typedPatterns = splitPatterns(nameOf(target));
                if (target.parent_path() != m_folder && fs::is_directory(target.parent_path(), error))
                    changeFolder(target.parent_path());
                else
                    fillList();
                return;
            }
        }
        std::vector<fs::path> chosen;
        for (const auto& name : names) {
            auto path = withDefaultExtension(resolve(name));
            // The checks run on the name with its default extension, so the overwrite question
            // concerns the file that would really be returned. One refused name leaves the dialog
            // open with nothing stored.
            if (!acceptable(path))
                return;
            chosen.push_back(path);
        }
        if (!(m_ofn.Flags & OFN_ALLOWMULTISELECT) && chosen.size() > 1) {
            MessageBoxW(m_dialog, (typed + u"\nThe file name is not valid.").c_str(), windowTitle().c_str(),
                        MB_OK | MB_ICONWARNING);
            return;
        }
        // On failure storeChoice() has already ended the dialog, so there is nothing more to do
        // here.
        if (!storeChoice(chosen))
            return;
        // The structure is filled before the hook is asked, so it can examine the choice there. A
        // nonzero answer keeps the dialog open, and a later OK writes the fields anew.
        if (notifyHook(CDN_FILEOK, m_ofn.lpstrFile))
            return;
        EndDialog(m_dialog, IDOK);
    }

    std::u16string windowTitle() const
    {
        char16_t buffer[256] = {};
        GetWindowTextW(m_dialog, buffer, 256);
        return buffer;
    }

    // The checks the flags ask for, each with the system's message; false keeps the dialog open.
    bool acceptable(const fs::path& path)
    {
        std::error_code error;
        auto shown = textOf(path);
        // Either flag asks for an existing folder, when saving as well as opening. The error_code
        // overload makes an unreadable path count as missing instead of throwing.
        if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !fs::is_directory(path.parent_path(), error)) {
            MessageBoxW(m_dialog, (shown + u"\nPath does not exist.\nCheck the path and try again.").c_str(),
                        windowTitle().c_str(), MB_OK | MB_ICONWARNING);
            return false;
        }
        bool exists = fs::exists(path, error);
        if (!m_save && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !exists) {
            MessageBoxW(m_dialog,
                        (shown + u"\nFile not found.\nPlease verify the correct file name was given.").c_str(),
                        windowTitle().c_str(), MB_OK | MB_ICONWARNING);
            return false;
        }
        // This test comes last, so the user is asked about replacing a file after the other checks
        // have passed. An answer other than Yes returns to the dialog with the name still in the
        // field.
        if (m_save && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && exists) {
            auto answer = MessageBoxW(m_dialog, (nameOf(path) + u" already exists.\nDo you want to replace it?").c_str(),
                                      windowTitle().c_str(), MB_YESNO | MB_ICONWARNING);
            if (answer != IDYES)
                return false;
        }
        return true;
    }

    // The choice in lpstrFile: one full path, or with several files the folder, then each name,
    // each ended by a NUL and the whole by another. False, with the dialog ended and the size
    // needed in the buffer's first character, when the buffer is too short.
    bool storeChoice(const std::vector<fs::path>& chosen)
    {
        std::u16string result;
        WORD offset = 0;
        WORD extension = 0;
        if (chosen.size() == 1) {
            result = textOf(chosen.front());
            auto folderLength = textOf(chosen.front().parent_path()).size();
            // The offset points at the name after the folder and its slash. "/home/a.txt" has a
            // folder of 5 characters, giving 6; "/a.txt" has the folder "/", which already ends in
            // the slash, giving 1.
            offset = static_cast<WORD>(std::min<std::size_t>(folderLength + (folderLength > 1 ? 1 : 0), 0xFFFF));
            auto dot = result.rfind(u'.');
            // A dot inside a folder name, or one that starts the file name, does not begin an
            // extension. In "/home/a.txt" the dot is at 7, so the extension starts at 8; in
            // "/home/.profile" it stays 0.
            if (dot != std::u16string::npos && dot > offset)
                extension = static_cast<WORD>(std::min<std::size_t>(dot + 1, 0xFFFF));
            result.push_back(0);
        } else {
            result = textOf(m_folder);
            result.push_back(0);
            // For a.txt and b.txt in /home the buffer holds "/home", "a.txt" and "b.txt", each
            // with its NUL, and the offset is 6, the first name's start.
            offset = static_cast<WORD>(std::min<std::size_t>(result.size(), 0xFFFF));
            for (const auto& path : chosen) {
                result += nameOf(path);
                result.push_back(0);
            }
        }
        // The extra NUL is added for a single file too, so a caller that walks the list of names
        // finds its end. The size check below counts it.
        if (m_ofn.Flags & OFN_ALLOWMULTISELECT)
            result.push_back(0);
        if (!m_ofn.lpstrFile || result.size() > m_ofn.nMaxFile) {
            if (m_ofn.lpstrFile && m_ofn.nMaxFile > 0)
                m_ofn.lpstrFile[0] = static_cast<char16_t>(std::min<std::size_t>(result.size(), 0xFFFF));
            m_error = FNERR_BUFFERTOOSMALL;
            EndDialog(m_dialog, IDABORT);
            return false;
        }
        std::copy(result.begin(), result.end(), m_ofn.lpstrFile);
        m_ofn.nFileOffset = offset;
        m_ofn.nFileExtension = extension;
        m_ofn.nFilterIndex = m_filterIndex;
        if (m_ofn.lpstrFileTitle && m_ofn.nMaxFileTitle > 0) {
            auto title = nameOf(chosen.front());
            // A long title is cut to leave room for its NUL: with nMaxFileTitle 8, at most 7
            // characters are copied.
            auto count = std::min<std::size_t>(title.size(), m_ofn.nMaxFileTitle - 1);
            std::copy_n(title.data(), count, m_ofn.lpstrFileTitle);
            m_ofn.lpstrFileTitle[count] = 0;
        }
        // Both flags report the result of this choice, so values left from the call or from an
        // earlier refused OK are removed first.
        m_ofn.Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
        if (IsDlgButtonChecked(m_dialog, chx1) == BST_CHECKED)
            m_ofn.Flags |= OFN_READONLY;
        // The result holds NULs, so the extension is cut at the first one before comparing. Case
        // is ignored: "a.TXT" with the default "txt" does not set the flag. With several files
        // extension is 0 and the test is skipped.
        if (!m_defaultExtension.empty() && extension && lower(result.substr(extension, result.find(u'\0') - extension)) !=
                                                             lower(m_defaultExtension))
            m_ofn.Flags |= OFN_EXTENSIONDIFFERENT;
        return true;
    }

    // Quoted names ("a.sor" "b.sor") are several; anything else is one.
    static std::vector<std::u16string> splitNames(const std::u16string& typed)
    {
        // Without quotes the text is one name, blanks included, so "my file.txt" needs no quoting.
        if (typed.find(u'"') == std::u16string::npos)
            return {typed};
        std::vector<std::u16string> names;
        std::size_t at = 0;
        while ((at = typed.find(u'"', at)) != std::u16string::npos) {
            auto end = typed.find(u'"', at + 1);
            // A last quote left open takes the rest of the text as its name.
            if (end == std::u16string::npos)
                end = typed.size();
            if (end > at + 1)
                names.push_back(typed.substr(at + 1, end - at - 1));
            at = end + 1;
        }
        return names;
    }

    // A Windows path (a drive letter, or backslashes) is the drive table's.
    fs::path resolve(const std::u16string& name) const
    {
        if ((name.size() >= 2 && name[1] == u':') || name.find(u'\\') != std::u16string::npos) {
            if (auto native = drives::NativePath(name)) {
                fs::path mapped(*native);
                // A mapped path that is still relative is placed under the current folder. If the
                // drive table has no answer, the text is treated as a native path below.
                return (mapped.is_absolute() ? mapped : m_folder / mapped).lexically_normal();
            }
        }
        fs::path typed(utf16ToUtf8(name));
        if (typed.is_absolute())
            return typed.lexically_normal();
        // Normalising removes "." and ".." by text alone, so "../a.txt" in /home/docs becomes
        // /home/a.txt without the disk being read.
        return (m_folder / typed).lexically_normal();
    }

    fs::path withDefaultExtension(const fs::path& path) const
    {
        if (m_defaultExtension.empty() || path.has_extension())
            return path;
        std::error_code error;
        // When opening, an existing file without an extension is taken as typed. When saving,
        // "report" with the default "txt" becomes "report.txt" even if "report" exists.
        if (!m_save && fs::exists(path, error))
            return path;
        auto withExtension = path;
        withExtension += ".";
        withExtension += utf16ToUtf8(m_defaultExtension);
        return withExtension;
    }

    // Uses the caller's folder when it exists, else the process's current folder, and the root
    // when even that cannot be read. The result is made absolute, since resolve() and the look-in
    // list build on it.
    fs::path startingFolder() const
    {
        std::error_code error;
        if (m_ofn.lpstrInitialDir && m_ofn.lpstrInitialDir[0]) {
            std::u16string given(m_ofn.lpstrInitialDir);
            std::optional<std::string> native = given.size() >= 2 && given[1] == u':' ? drives::NativePath(given)
                                                                                    : std::optional(utf16ToUtf8(given));
            if (native && fs::is_directory(*native, error))
                return fs::absolute(*native, error).lexically_normal();
        }
        auto current = fs::current_path(error);
        return error ? fs::path("/") : current;
    }

    // The filter text is pairs of NUL-ended strings closed by an empty one: "Text", "*.txt",
    // "All", "*.*" and an empty string give two filters. A description without patterns ends the
    // reading and is dropped.
    void readFilters()
    {
        if (!m_ofn.lpstrFilter)
            return;
        const char16_t* at = m_ofn.lpstrFilter;
        while (*at) {
            std::u16string description(at);
            // The added 1 steps over the string's NUL to the start of the next one.
            at += description.size() + 1;
            if (!*at)
                break;
            std::u16string patterns(at);
            at += patterns.size() + 1;
            m_filters.emplace_back(description, patterns);
        }
    }

    std::vector<std::string> currentPatterns() const
    {
        if (!m_typedPatterns.empty())
            return m_typedPatterns;
        if (m_filters.empty())
            return {"*"};
        // The index counts from 1, so 1 is taken off after it is held to the number of filters;
        // m_filterIndex starts at 1 and is kept from falling below it.
        return splitPatterns(m_filters[std::min<std::size_t>(m_filterIndex, m_filters.size()) - 1].second);
    }

    void changeFolder(const fs::path& folder)
    {
        std::error_code error;
        // The folder is checked before m_folder changes, so a failed move leaves the dialog where
        // it was and the hook hears nothing.
        if (!fs::is_directory(folder, error)) {
            MessageBoxW(m_dialog, (textOf(folder) + u"\nPath does not exist.\nCheck the path and try again.").c_str(),
                        windowTitle().c_str(), MB_OK | MB_ICONWARNING);
            return;
        }
        m_folder = folder.lexically_normal();
        showFolder();
        notifyHook(CDN_FOLDERCHANGE);
    }

    void showFolder()
    {
        fillPlaces();
        fillList();
    }

    // The look-in list: the drives, with the folders from the root down to the current one.
    void fillPlaces()
    {
        auto combo = GetDlgItem(m_dialog, cmb2);
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        m_places.clear();
        int current = -1;
        auto add = [&](const std::u16string& text, const fs::path& path) {
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
            m_places.push_back(path);
        };
        // For /home/docs the chain is "/", "/home", "/home/docs". The loop stops at the root by
        // comparison because the root is its own parent and would repeat without end.
        std::vector<fs::path> chain;
        for (auto at = m_folder; !at.empty(); at = at.parent_path()) {
            chain.insert(chain.begin(), at);
            if (at == at.root_path())
                break;
        }
        for (const auto& drive : drives::ListDrives()) {
            std::u16string label = drive.volumeName.empty() ? u"" : drive.volumeName + u" ";
            label += u"(" + std::u16string(1, drive.letter) + u":)";
            add(label, fs::path(drive.root));
            // The folders go under the drive whose root starts the chain. Each level is indented
            // two more blanks: "home" gets 2 and "docs" 4.
            if (fs::path(drive.root) == chain.front()) {
                for (std::size_t i = 1; i < chain.size(); ++i)
                    add(std::u16string(i * 2, u' ') + nameOf(chain[i]), chain[i]);
            }
        }
        for (std::size_t i = 0; i < m_places.size(); ++i) {
            if (m_places[i] == m_folder)
                current = static_cast<int>(i);
        }
        // No row stands for the current folder when no listed drive has the chain's root. It is
        // then added by its full path, so the combo box can still show where the dialog is.
        if (current < 0) {
            add(textOf(m_folder), m_folder);
            current = static_cast<int>(m_places.size() - 1);
        }
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(current), 0);
    }

    // Gives the image index for an entry's kind and remembers it, so a folder full of .txt files
    // asks the system once. Folders use the key "/", which no extension can equal, and files
    // without an extension share the empty key.
    int iconFor(const Entry& entry)
    {
        auto key = entry.folder ? std::u16string(u"/") : lower(textOf(fs::path(utf16ToUtf8(entry.name)).extension()));
        if (auto found = m_iconIndex.find(key); found != m_iconIndex.end())
            return found->second;
        // SHGFI_USEFILEATTRIBUTES makes the system go by the name and attributes alone, so a
        // made-up name such as "file.txt" serves and the disk is not touched.
        auto path = entry.folder ? std::u16string(u"folder") : u"file" + key;
        const DWORD attributes = entry.folder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
        // The same index in both lists: each kind's small and large icon.
        int index = 0;
        for (auto [images, size] : {std::pair{m_images, SHGFI_SMALLICON}, std::pair{m_largeImages, SHGFI_LARGEICON}}) {
            SHFILEINFOW info;
            if (SHGetFileInfoW(path.c_str(), attributes, &info, sizeof info, SHGFI_ICON | size | SHGFI_USEFILEATTRIBUTES) &&
                info.hIcon) {
                index = ImageList_AddIcon(images, info.hIcon);
                // The image list has its own copy of the picture, and the icon from SHGetFileInfoW
                // belongs to the caller, so it is destroyed here.
                DestroyIcon(info.hIcon);
            }
        }
        m_iconIndex[key] = index;
        return index;
    }

    // Folders first, then the files the type's patterns take, each sorted without regard to case;
    // hidden names (a leading dot) are left out.
    void fillList()
    {
        m_entries.clear();
        auto patterns = currentPatterns();
        std::error_code error;
        // The iterator is built and advanced with an error code, so an unreadable folder gives an
        // empty or shorter list instead of an exception.
        for (fs::directory_iterator it(m_folder, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error)) {
            Entry entry;
            entry.name = nameOf(it->path());
            if (entry.name.empty() || entry.name[0] == u'.')
                continue;
            // A separate code for the entry's kind keeps one failing entry, such as a broken link,
            // from ending the whole loop through error.
            std::error_code kind;
            entry.folder = it->is_directory(kind);
            if (!entry.folder && !matches(entry.name, patterns))
                continue;
            m_entries.push_back(std::move(entry));
        }
        std::sort(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
            if (a.folder != b.folder)
                return a.folder;
            return lower(a.name) < lower(b.name);
        });
        // Removing and adding rows sends change notifications. The flag makes onNotify() ignore
        // them, so a refill does not reach the hook as a choice of the user.
        m_filling = true;
        // As the system's shell view does when it shows a folder or a view: the view and its image
        // lists are set anew (a subclass may give the list other images).
        SetWindowLongPtrW(m_list, GWL_STYLE, (GetWindowLongPtrW(m_list, GWL_STYLE) & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) | m_view);
        SendMessageW(m_list, LVM_SETIMAGELIST, LVSIL_NORMAL, reinterpret_cast<LPARAM>(m_largeImages));
        SendMessageW(m_list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_images));
        SendMessageW(m_list, LVM_DELETEALLITEMS, 0, 0);
        // Rows go in by the order of m_entries, which keeps a row's number equal to its index
        // there; the other methods rely on it.
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            LVITEMW added;
            added.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
            added.iItem = static_cast<int>(i);
            added.pszText = m_entries[i].name.data();
            added.iImage = iconFor(m_entries[i]);
            added.lParam = static_cast<LPARAM>(i);
            SendMessageW(m_list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&added));
        }
        m_filling = false;
    }

    void addViewButtons()
    {
        HWND toolbar = GetDlgItem(m_dialog, kViewToolbarId);
        std::u16string list = u"List";
        std::u16string icons = u"Icons";
        // Both buttons form a check group, so pressing one releases the other. List starts pressed
        // to agree with the initial value of m_view.
        TBBUTTON buttons[2];
        for (auto [button, command, text] : {std::tuple{&buttons[0], kViewList, &list},
                                             std::tuple{&buttons[1], kViewLargeIcons, &icons}}) {
            button->iBitmap = I_IMAGENONE;
            button->idCommand = command;
            button->fsState = TBSTATE_ENABLED | (command == kViewList ? TBSTATE_CHECKED : 0);
            button->fsStyle = BTNS_CHECKGROUP | BTNS_AUTOSIZE;
            button->iString = reinterpret_cast<INT_PTR>(text->c_str());
        }
        // The toolbar must know the size of TBBUTTON before buttons are added.
        SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
        SendMessageW(toolbar, TB_ADDBUTTONSW, 2, reinterpret_cast<LPARAM>(buttons));
    }

    // The selected files (not folders), deleted once the user has said Yes; the list then shows
    // what is left, and the files that could not be deleted are named.
    void deleteSelected()
    {
        // The paths are collected before the question is asked. The message box runs its own
        // message loop, and the list could change while it is open.
        std::vector<fs::path> files;
        for (int index : selectedItems()) {
            const auto& entry = m_entries[static_cast<std::size_t>(index)];
            if (!entry.folder)
                files.push_back(m_folder / utf16ToUtf8(entry.name));
        }
        if (files.empty())
            return;
        const std::u16string question =
            files.size() == 1 ? u"Are you sure you want to delete '" + nameOf(files.front()) + u"'?"
                              : u"Are you sure you want to delete these " + utf8ToUtf16(std::to_string(files.size())) +
                                    u" files?";
        if (MessageBoxW(m_dialog, question.c_str(), u"Confirm File Delete", MB_YESNO | MB_ICONWARNING) != IDYES)
            return;
        std::u16string failures;
        for (const auto& file : files) {
            std::error_code error;
            // fs::remove also gives false without an error when the file was already gone, hence
            // the second wording. One failure does not stop the rest.
            if (!fs::remove(file, error))
                failures += u"\n" + nameOf(file) + u": " +
                            utf8ToUtf16(error ? error.message() : std::string("the file no longer exists"));
        }
        // The name field may still name a deleted file, so it is emptied before the list is read
        // again from disk.
        SetDlgItemTextW(m_dialog, edt1, u"");
        fillList();
        notifyHook(CDN_SELCHANGE);
        if (!failures.empty())
            MessageBoxW(m_dialog, (u"Cannot delete:" + failures).c_str(), u"Error Deleting File", MB_OK | MB_ICONERROR);
    }

    std::u16string itemText(int id) const
    {
        auto control = GetDlgItem(m_dialog, id);
        auto length = GetWindowTextLengthW(control);
        // One character more than the reported length leaves room for the NUL; the resize below
        // then cuts the text at the NUL actually written.
        std::u16string text(static_cast<std::size_t>(std::max(0, length)) + 1, u'\0');
        GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
        text.resize(std::char_traits<char16_t>::length(text.c_str()));
        return text;
    }

    // Answers a CDM_ request. The text is copied whole or not at all, and the result is the size
    // needed with its NUL: "abc" gives 4 even when the room is 0, so a caller can ask for the size
    // first.
    static LRESULT giveText(const std::u16string& text, WPARAM room, LPARAM buffer)
    {
        auto needed = static_cast<LRESULT>(text.size() + 1);
        auto* out = reinterpret_cast<LPWSTR>(buffer);
        if (out && static_cast<LRESULT>(room) >= needed)
            std::copy_n(text.c_str(), text.size() + 1, out);
        return needed;
    }

    // This is the caller's own structure, changed in place, so it must outlive the dialog.
    OPENFILENAMEW& m_ofn;
    bool m_save;
    HWND m_dialog = nullptr;
    HWND m_child = nullptr;
    HWND m_list = nullptr;
    HIMAGELIST m_images = nullptr;
    HIMAGELIST m_largeImages = nullptr;
    DWORD m_view = LVS_LIST;
    // Image index by kind, valid for both image lists. It lasts as long as the dialog, across
    // folder and view changes.
    std::map<std::u16string, int> m_iconIndex;
    fs::path m_folder;
    // Folder for each row of the look-in list, in the same order.
    std::vector<fs::path> m_places;
    std::vector<Entry> m_entries;
    std::vector<std::pair<std::u16string, std::u16string>> m_filters;
    // Patterns typed in the name field; while not empty they replace those of the chosen type.
    std::vector<std::string> m_typedPatterns;
    DWORD m_filterIndex = 1;
    std::u16string m_defaultExtension;
    bool m_filling = false;
    bool m_selectionPending = false;
    DWORD m_error = 0;
};

BOOL runFileDialog(OPENFILENAMEW* ofn, bool save)
{
    commondialog::clearError();
    // The size is tested before other fields are read, as a structure of another size may not have
    // them where this code expects.
    if (!ofn || ofn->lStructSize != sizeof(OPENFILENAMEW))
        return commondialog::fail(CDERR_STRUCTSIZE);
    if (!ofn->lpstrFile || ofn->nMaxFile == 0)
        return commondialog::fail(FNERR_INVALIDFILENAME);
    FileDialog dialog(*ofn, save);
    auto answer = dialog.run();
    // The error is looked at before the answer. A buffer that is too short ends the dialog with
    // IDABORT, which is positive and would otherwise pass for a plain cancel.
    if (dialog.error())
        return commondialog::fail(dialog.error());
    if (answer < 0)
        return commondialog::fail(CDERR_INITIALIZATION);
    // A cancel gives FALSE with the error cleared at the start, which is how a caller tells it
    // from a failure.
    return answer == IDOK ? TRUE : FALSE;
}

} // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* dialog)
{
    return runFileDialog(dialog, false);
}

BOOL GetSaveFileNameW(OPENFILENAMEW* dialog)
{
    return runFileDialog(dialog, true);
}
