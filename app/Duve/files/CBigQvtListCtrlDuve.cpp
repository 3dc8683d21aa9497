/*
 * Shows drives, folders and files as a tree in a flat list: the entries form a tree under m_root,
 * and the rows hold plain pointers to those that are currently unfolded. Opening an entry reads
 * its content and inserts the children as rows right below it, and closing removes those rows and
 * then frees the children. Rows must therefore go before the entries they point to. Start has to
 * run once the window exists, as it loads colours and icons, adds the column and fills the list.
 * Navigate unfolds the tree along a path, and drawing and measuring share one indent that is
 * fitted again whenever rows change.
 */
#include "app/Duve/files/CBigQvtListCtrlDuve.h"

#include "app/Duve/core/CLastErrorMessage.h"
#include "app/Duve/core/ProgramStrings.h"
#include "app/Duve/files/FileBrowsersResource.h"
#include "platform/com/LastError.h"
#include "platform/controls/ImageApi.h"
#include "platform/drives/DriveTable.h"
#include "platform/framework/CClientDC.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWaitCursor.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>

BEGIN_MESSAGE_MAP(CBigQvtListCtrlDuve, CBigParamListCtrlDuve)
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_WM_DRAWITEM_REFLECT()
END_MESSAGE_MAP()

namespace {

constexpr int kIndent = 20;
// The least step that still shows a child under its parent.
constexpr int kMinIndent = 8;
// Where the text starts, counted from the entry's indent. The icon is drawn in the space before
// it.
constexpr int kTextOffset = 35;
constexpr int kTextMargin = 8;
constexpr DWORD kDeviceNotReady = 21;

HICON programIcon(UINT id)
{
    return ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    // Compares byte by byte. The casts are needed because tolower isn't defined for negative char
    // values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The drive whose mount point holds the path the most closely.
STRUCTDIRECTORY* driveHolding(STRUCTDIRECTORY& root, const std::string& path)
{
    STRUCTDIRECTORY* best = nullptr;
    for (auto& drive : root.children) {
        const std::string& mount = drive->root;
        // The character after the mount point must be a slash, so /media/usb doesn't hold
        // /media/usb2/x. Where both / and /media/usb hold a path, the longer one wins below.
        const bool holds = mount == "/" || path == mount || (path.starts_with(mount) && path[mount.size()] == '/');
        if (holds && (!best || mount.size() > best->root.size()))
            best = drive.get();
    }
    return best;
}

} // namespace

CBigQvtListCtrlDuve::CBigQvtListCtrlDuve()
{
    m_root.type = STRUCTDIRECTORY::Root;
}

CBigQvtListCtrlDuve::~CBigQvtListCtrlDuve() = default;

void CBigQvtListCtrlDuve::Start()
{
    m_strColumnTitle = CString(ProgramString(2001, "Name"));
    m_root.name = CString(ProgramString(2002, "My Computer"));
    m_crText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crSelectedText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_crBack = ::GetSysColor(COLOR_WINDOW);
    m_crSelectedBack = ::GetSysColor(COLOR_HIGHLIGHT);
    m_crSelectedBackNoFocus = (GetStyle() & LVS_SHOWSELALWAYS) ? ::GetSysColor(COLOR_BTNFACE) : m_crSelectedBack;
    // The order is the one imageOf counts on: open folder, closed folder, file, computer, then the
    // kinds of drive.
    const UINT icons[] = {IDI_FOLDER_OPEN, IDI_FOLDER_CLOSED, IDI_FILE, IDI_MY_COMPUTER, IDI_DRIVE_REMOVABLE,
        IDI_DRIVE_FIXED, IDI_DRIVE_NETWORK, IDI_DRIVE_CDROM, IDI_DRIVE_RAMDISK};
    for (size_t i = 0; i < m_icons.size(); ++i)
        m_icons[i] = programIcon(icons[i]);
    CRect client;
    GetClientRect(&client);
    InsertColumn(0, m_strColumnTitle, LVCFMT_LEFT, client.Width());
    m_bStarted = true;
    Refresh();
}

// Reads everything anew and returns to the last path, which Clear leaves in m_strPath. All entry
// pointers taken before this call are invalid after it.
void CBigQvtListCtrlDuve::Refresh()
{
    Clear();
    Insert(0, &m_root);
    open(0);
    Navigate(m_strPath);
}

void CBigQvtListCtrlDuve::Clear()
{
    CBigParamListCtrlDuve::Clear();
    // The rows are gone by now, so nothing in the list points to the entries freed here. Resetting
    // the flags lets open(0) scan the drives again.
    m_root.children.clear();
    m_root.flags = 0;
}

void CBigQvtListCtrlDuve::OnDestroy()
{
    Clear();
    Default();
}

int CBigQvtListCtrlDuve::RowOf(const STRUCTDIRECTORY* entry) const
{
    for (int row = 0; row < GetRowCount(); ++row)
        if (GetEntry(row) == entry)
            return row;
    return -1;
}

// Climbs the parents up to the drive. A file a.sor in the folder data on a drive at /media/usb
// gives /media/usb/data/a.sor, and the folder itself gives /media/usb/data/ with its slash. The
// root and a null entry give an empty path.
std::string CBigQvtListCtrlDuve::PathOf(const STRUCTDIRECTORY* entry)
{
    if (!entry || entry->type == STRUCTDIRECTORY::Root)
        return {};
    if (entry->isDrive())
        return entry->root.ends_with('/') ? entry->root : entry->root + "/";
    std::string path = PathOf(entry->parent) + entry->name.str();
    return entry->type == STRUCTDIRECTORY::Folder ? path + "/" : path;
}

CString CBigQvtListCtrlDuve::EntryPath(int row) const
{
    return CString(PathOf(GetEntry(row)));
}

CString CBigQvtListCtrlDuve::CurrentFolderPath() const
{
    const STRUCTDIRECTORY* entry = GetCurrentEntry();
    if (entry && entry->type == STRUCTDIRECTORY::File)
        entry = entry->parent;
    return CString(PathOf(entry));
}

void CBigQvtListCtrlDuve::OnRowTapped(int row)
{
    // Toggling adds or removes only rows below this one, so the index still means the same entry
    // on the next line.
    toggle(row);
    m_strPath = EntryPath(row);
}

void CBigQvtListCtrlDuve::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // Return does the same as a tap: it opens or closes the row and tells the parent.
    if (key == VK_RETURN && GetCurrentRow() >= 0) {
        OnRowTapped(GetCurrentRow());
        if (CWnd* parent = GetParent())
            parent->PostMessage(kRowTapped, static_cast<WPARAM>(GetCurrentRow()), 0);
        return;
    }
    CBigParamListCtrlDuve::OnKeyDown(key, repeat, flags);
}

void CBigQvtListCtrlDuve::toggle(int row)
{
    STRUCTDIRECTORY* entry = GetEntry(row);
    if (!entry || entry->type == STRUCTDIRECTORY::File)
        return;
    if (entry->isOpen())
        close(row);
    else
        open(row);
}

void CBigQvtListCtrlDuve::open(int row)
{
    STRUCTDIRECTORY* entry = GetEntry(row);
    if (!entry || entry->isOpen() || entry->type == STRUCTDIRECTORY::File)
        return;
    // Set before the content is read and kept if reading fails. A folder that can't be listed then
    // shows as open and empty, and the next tap closes it.
    entry->flags |= STRUCTDIRECTORY::kOpen;
    if (entry->type == STRUCTDIRECTORY::Root) {
        entry->children = folder_entries::ScanDrives();
        for (auto& drive : entry->children)
            drive->parent = entry;
    } else {
        CWaitCursor wait;
        const auto content = folder_entries::ListFolder(PathOf(entry), m_strFilter.str(), m_bShowFiles);
        if (content) {
            // The level one above the parent's is what close and findChild go by to tell which
            // rows belong to an entry.
            auto add = [&](const std::string& name, int type) {
                auto child = std::make_unique<STRUCTDIRECTORY>();
                child->name = CString(name);
                child->type = type;
                child->level = entry->level + 1;
                child->parent = entry;
                entry->children.push_back(std::move(child));
            };
            for (const auto& name : content->folders)
                add(name, STRUCTDIRECTORY::Folder);
            for (const auto& name : content->files)
                add(name, STRUCTDIRECTORY::File);
        }
    }
    // The rows can keep plain pointers because each child is allocated on its own and doesn't move
    // when the vector grows.
    insertChildren(row, *entry);
}

void CBigQvtListCtrlDuve::insertChildren(int row, STRUCTDIRECTORY& entry)
{
    // Redrawing is off during the inserts, so a large folder doesn't repaint the list for each
    // row.
    SetRedraw(FALSE);
    int at = row + 1;
    for (auto& child : entry.children)
        Insert(at++, child.get());
    SetRedraw(TRUE);
    fitColumn();
    Invalidate();
}

void CBigQvtListCtrlDuve::close(int row)
{
    STRUCTDIRECTORY* entry = GetEntry(row);
    if (!entry || !entry->isOpen())
        return;
    SetRedraw(FALSE);
    int last = row;
    // The descendants are the rows that follow with a deeper level. With levels 1, 2, 3, 2, 1,
    // closing the first row takes the three after it.
    while (last + 1 < GetRowCount() && GetEntry(last + 1)->level > entry->level)
        ++last;
    // From the bottom up, so the indexes still to be deleted stay right, and before
    // children.clear(), which frees what these rows point to.
    for (int r = last; r > row; --r)
        Delete(r);
    entry->children.clear();
    entry->flags &= ~STRUCTDIRECTORY::kOpen;
    SetRedraw(TRUE);
    fitColumn();
    Invalidate();
}

void CBigQvtListCtrlDuve::fitColumn()
{
    // The column fills the view first (less its bar, once the rows need it), then a name still
    // too long for it widens the column: the bar across reaches the name's end.
    SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    // The indent is settled against the view's width before the rows are measured, because
    // widestRow uses it.
    fitIndent(GetColumnWidth(0));
    if (const int widest = widestRow(); widest > GetColumnWidth(0))
        SetColumnWidth(0, widest);
}

int CBigQvtListCtrlDuve::widestRow()
{
    CClientDC dc(this);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    int widest = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        const STRUCTDIRECTORY* entry = GetEntry(row);
        // The same sum as in DrawItem and GetTextRect. If one changes, the others must too, or
        // names get cut or the text rectangle misses the drawn text.
        widest = std::max(widest, m_nIndent * entry->level + kTextOffset + dc.GetTextExtent(entry->name).cx + kTextMargin);
    }
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    return widest;
}

// A deep folder (the home folder is many levels down on this platform) would push the names out
// of the column: the levels then step in less than their 20 pixels, all by the same amount, so
// that every name shows whole and the tree keeps its shape. A name too long for the column cuts
// the step no further than a child still shows under its parent.
void CBigQvtListCtrlDuve::fitIndent(int width)
{
    m_nIndent = kIndent;
    CClientDC dc(this);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    for (int row = 0; row < GetRowCount(); ++row) {
        const STRUCTDIRECTORY* entry = GetEntry(row);
        if (!entry || entry->level <= 0)
            continue;
        const int room = width - kTextOffset - dc.GetTextExtent(entry->name).cx - kTextMargin;
        // The step can only shrink from row to row, so the tightest row decides for all. In a
        // column of 300, a name 150 wide at level 8 leaves 300 - 35 - 150 - 8 = 107, and 107 / 8
        // makes the step 13.
        m_nIndent = std::clamp(room / entry->level, kMinIndent, m_nIndent);
    }
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}

// The rectangle of the name as DrawItem paints it, without the icon. A row that has no entry or no
// item rectangle gives an empty one.
CRect CBigQvtListCtrlDuve::GetTextRect(int row)
{
    const STRUCTDIRECTORY* entry = GetEntry(row);
    CRect item;
    if (!entry || !GetItemRect(row, &item, LVIR_BOUNDS))
        return CRect();
    CClientDC dc(this);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    const int x = item.left + m_nIndent * entry->level + kTextOffset;
    const CRect text(x, item.top, x + dc.GetTextExtent(entry->name).cx + kTextMargin, item.bottom);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    return text;
}

int CBigQvtListCtrlDuve::findChild(int row, const std::string& name) const
{
    const STRUCTDIRECTORY* entry = GetEntry(row);
    int caseless = -1;
    // Walks all rows below the entry that lie deeper, skipping grandchildren. The row passed in
    // must be valid and open, as only unfolded children can be found.
    for (int r = row + 1; r < GetRowCount() && GetEntry(r)->level > entry->level; ++r) {
        const STRUCTDIRECTORY* child = GetEntry(r);
        if (child->level != entry->level + 1)
            continue;
        // The system's names differ by case too: the exact name wins.
        if (child->name.str() == name)
            return r;
        if (caseless < 0 && equalNoCase(child->name.str(), name))
            caseless = r;
    }
    return caseless;
}

// Returns the row reached, or -1 for an empty path, no drive or a part that isn't found. On -1 the
// current row isn't set to the target, though folders opened on the way stay open.
int CBigQvtListCtrlDuve::Navigate(const CString& path)
{
    const std::string text = path.str();
    if (text.empty() || GetRowCount() == 0)
        return -1;
    int row = 0;
    // A lone backslash means the root row itself, so the walk is skipped.
    if (text != "\\") {
        // The drives exist as entries only while the root is open, and driveHolding searches them.
        open(0);
        const std::string native = folder_entries::NativeFolderPath(text);
        STRUCTDIRECTORY* drive = driveHolding(m_root, native);
        if (!drive)
            return -1;
        row = RowOf(drive);
        // For /media/usb/data/a.sor on a drive at /media/usb this leaves /data/a.sor. The walk
        // skips the empty part before the first slash, then looks for data and a.sor in turn. The
        // min keeps substr from throwing when the mount point is longer than the path.
        std::string rest = native.substr(std::min(native.size(), drive->root.size()));
        size_t start = 0;
        while (start < rest.size()) {
            const auto end = std::min(rest.find('/', start), rest.size());
            const std::string part = rest.substr(start, end - start);
            start = end + 1;
            if (part.empty())
                continue;
            // A file has nothing below it, so whatever follows in the path is ignored.
            if (GetEntry(row)->type == STRUCTDIRECTORY::File)
                break;
            open(row);
            row = findChild(row, part);
            if (row < 0)
                return -1;
        }
    }
    // A path naming a folder (ending with its separator) shows what the folder holds.
    if (text.size() > 1 && (text.back() == '/' || text.back() == '\\'))
        open(row);
    showWithItsFolder(row);
    SetCurrentRow(row);
    return row;
}

// The folders on the way to a deep folder fill the list above it (all of a temporary folder's
// neighbours, on this platform): what the entry's folder holds is what the user came for. As much
// of it as the list has room for is shown, the folder at the top when it holds more.
void CBigQvtListCtrlDuve::showWithItsFolder(int row)
{
    const STRUCTDIRECTORY* entry = GetEntry(row);
    const STRUCTDIRECTORY* folder = entry->type == STRUCTDIRECTORY::File && entry->parent ? entry->parent : entry;
    const int folderRow = RowOf(folder);
    int last = folderRow;
    while (last + 1 < GetRowCount() && GetEntry(last + 1)->level > folder->level)
        ++last;
    // Each call may scroll away what the one before brought in, so the order ranks them: the
    // folder's last row gives way to the folder, and the folder to the entry itself.
    EnsureVisible(last, FALSE);
    EnsureVisible(folderRow, FALSE);
    EnsureVisible(row, FALSE);
}

void CBigQvtListCtrlDuve::Up()
{
    STRUCTDIRECTORY* entry = GetCurrentEntry();
    if (!entry)
        return;
    // An open entry is folded before the move, so going up leaves the branch closed. At the root,
    // which has no parent, folding is all that happens.
    if (entry->isOpen())
        close(GetCurrentRow());
    if (entry->parent) {
        const int row = RowOf(entry->parent);
        SetCurrentRow(row);
        EnsureVisible(row, FALSE);
        m_strPath = CString(PathOf(entry->parent));
    }
    SetFocus();
}

CString CBigQvtListCtrlDuve::FreeSpace(const std::string& drivePath)
{
    const std::string native = folder_entries::NativeFolderPath(drivePath);
    // Tries to open the folder until it answers or the user gives up. Retry in the box runs the
    // probe again; with the other answers the list moves up to the parent and the result is empty.
    for (;;) {
        std::error_code error;
        std::filesystem::directory_iterator probe(native, error);
        if (!error)
            break;
        // A listed medium that does not answer (its mount point gone, a disc missing) is not ready.
        SetLastError(error.value() == EACCES ? ERROR_ACCESS_DENIED : kDeviceNotReady);
        // The box in the list's own font.
        CFont font;
        LOGFONTW face{};
        // The font is a copy made from the list's own. It is declared before the message and so
        // outlives it. If no copy could be made, null is passed.
        if (HFONT handle = GetFontHandle(); handle && ::GetObjectW(handle, sizeof face, &face))
            font.CreateFontIndirect(&face);
        CLastErrorMessage message(font.GetSafeHandle() ? &font : nullptr, true);
        message.Report();
        if (message.GetResult() == IDRETRY)
            continue;
        Up();
        return {};
    }
    // The drive can answer and still give no figures, and then the text is empty as well.
    const auto space = drives::SpaceOf(native);
    return space ? folder_entries::FormatFreeSpace(space->free) : CString();
}

int CBigQvtListCtrlDuve::imageOf(const STRUCTDIRECTORY& entry) const
{
    switch (entry.type) {
    case STRUCTDIRECTORY::Root: return 3;
    case STRUCTDIRECTORY::File: return 2;
    case STRUCTDIRECTORY::Folder: return entry.isOpen() ? 0 : 1;
    // The drive types must follow each other in the order of their icons from 4 on: Removable
    // itself gives 4, the type after it 5.
    default: return 4 + entry.type - STRUCTDIRECTORY::Removable;
    }
}

void CBigQvtListCtrlDuve::DrawItem(DRAWITEMSTRUCT* item)
{
    const STRUCTDIRECTORY* entry = GetEntry(static_cast<int>(item->itemID));
    if (!entry)
        return;
    CDC& dc = *duveTemporaryDC(item->hDC);
    const CRect row(item->rcItem);
    // The whole row is wiped first, because the highlight below covers only the name and not the
    // icon or the indent.
    dc.FillSolidRect(&row, m_crBack);
    const int x = row.left + m_nIndent * entry->level;
    ::DrawIconEx(dc.GetSafeHdc(), x, row.top, m_icons[static_cast<size_t>(imageOf(*entry))], 0, 0, 0, nullptr,
        DI_NORMAL);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    const CSize extent = dc.GetTextExtent(entry->name);
    CRect text(x + kTextOffset, row.top, x + kTextOffset + extent.cx + kTextMargin, row.bottom);
    const bool listFocused = ::GetFocus() == GetSafeHwnd();
    const bool selected = (item->itemState & ODS_SELECTED) != 0;
    COLORREF back = m_crBack;
    COLORREF fore = m_crText;
    if (selected) {
        // Without the focus the selected row keeps the normal text colour and changes only its
        // background.
        back = listFocused ? m_crSelectedBack : m_crSelectedBackNoFocus;
        fore = listFocused ? m_crSelectedText : m_crText;
    }
    dc.FillSolidRect(&text, back);
    if (listFocused && (item->itemState & ODS_FOCUS))
        dc.DrawFocusRect(&text);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(fore);
    CRect inset = text;
    // Taking 4 pixels from each side uses up the margin of 8, which leaves exactly the measured
    // width for the name.
    inset.DeflateRect(4, 0);
    // DT_NOPREFIX shows an ampersand in a file name as it is and doesn't turn it into an
    // underline.
    dc.DrawText(entry->name, &inset, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    // The colour, mode and font go back as they were, since the device context belongs to the
    // caller.
    dc.SetTextColor(oldColour);
    dc.SetBkMode(oldMode);
    ::SelectObject(dc.GetSafeHdc(), oldFont);
}
