#pragma once
// The folder tree of the browsers in a one-column list: "My Computer", the drives, their folders
// and (when shown) the files the filter admits, as rows that open and close in place under a tap.
// The list keeps the path of the entry tapped last for its browser to read.

#include "app/Duve/files/CBigParamListCtrlDuve.h"
#include "app/Duve/files/FolderEntries.h"

#include "platform/framework/CFont.h"

#include <array>
#include <string>

class CBigQvtListCtrlDuve : public CBigParamListCtrlDuve {
public:
    CBigQvtListCtrlDuve();
    ~CBigQvtListCtrlDuve() override;

    // Texts, colours, icons and the column, then the tree opened along the path.
    void Start();
    void SetPath(const CString& path) { m_strPath = path; }
    const CString& GetPath() const { return m_strPath; }
    void SetFilter(const CString& filter) { m_strFilter = filter; }
    const CString& GetFilter() const { return m_strFilter; }
    void SetShowFiles(bool show) { m_bShowFiles = show; }

    // Every row again: the root, its drives and the tree opened along the path.
    void Refresh();
    // Opens the tree along the path and makes the entry found current: its row, or -1 when a part
    // is not there ("\\" is the root, an empty path finds nothing).
    int Navigate(const CString& path);
    // The file-system path of the entry of a row: a folder's or a drive's ends with "/"; the
    // root's is empty.
    CString EntryPath(int row) const;
    static std::string PathOf(const STRUCTDIRECTORY* entry);
    STRUCTDIRECTORY* GetEntry(int row) const { return static_cast<STRUCTDIRECTORY*>(GetRowData(row)); }
    STRUCTDIRECTORY* GetCurrentEntry() const { return GetEntry(GetCurrentRow()); }
    // The folder of the current entry: itself for a folder or drive, its folder for a file.
    CString CurrentFolderPath() const;
    int RowOf(const STRUCTDIRECTORY* entry) const;
    // Closes the current entry when open, else moves to its parent.
    void Up();
    // The free space of a drive as text; empty when the drive does not answer (the user was
    // offered to retry; giving up moved the list one level up).
    CString FreeSpace(const std::string& drivePath);

    void Clear() override;
    void DrawItem(DRAWITEMSTRUCT* item) override;
    // Where a row's name is drawn, in the list's client coordinates.
    CRect GetTextRect(int row);

protected:
    void OnRowTapped(int row) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    void toggle(int row);
    void open(int row);
    void close(int row);
    void insertChildren(int row, STRUCTDIRECTORY& entry);
    void fitColumn();
    void fitIndent(int width);
    int widestRow();
    void showWithItsFolder(int row);
    int imageOf(const STRUCTDIRECTORY& entry) const;
    int findChild(int row, const std::string& name) const;

    STRUCTDIRECTORY m_root;
    CString m_strPath;
    CString m_strFilter = "*.*";
    bool m_bShowFiles = true;
    CString m_strColumnTitle;
    COLORREF m_crText = 0;
    COLORREF m_crSelectedText = 0;
    COLORREF m_crBack = 0;
    COLORREF m_crSelectedBack = 0;
    COLORREF m_crSelectedBackNoFocus = 0;
    // Open folder, closed folder, file, root, then one per drive type from removable to RAM disk.
    std::array<HICON, 9> m_icons{};
    bool m_bStarted = false;
    // Pixels a level steps in.
    int m_nIndent = 20;
};
