/*
 * Keeps one record per list item and paints the items entirely from those records; the control
 * itself holds only blank items, the selection and the column widths. The record vector and the
 * control's items must stay in step, so rows are added and removed only through the row methods
 * here, which change both. Setters store a value in a record and invalidate the part of the row it
 * affects, and DrawItem later reads it back. Mouse and keyboard input goes to the control first,
 * then may flip a check box and tell the callback.
 */
#include "app/Duve/results/CResultListCtrl.h"

#include "app/Duve/results/ResultsResource.h"
#include "platform/controls/ImageApi.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CRect.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CResultListCtrl, CXListCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_KEYDOWN()
    ON_WM_DESTROY()
    ON_WM_DRAWITEM_REFLECT()
    ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

namespace {

// LoadIconW returns shared icons, so the handles kept by the list are not destroyed anywhere.
HICON ProgramIcon(UINT id)
{
    return ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
}

} // namespace

CResultListCtrl::CResultListCtrl() = default;

CResultListCtrl::~CResultListCtrl() = default;

void CResultListCtrl::PreSubclassWindow()
{
    CXListCtrl::PreSubclassWindow();
    // Needs the attached window: it reads the style and the font and sets the image list.
    loadResources();
    // The list measured its rows before it was bound: again, now that this class answers.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetFontHandle()), FALSE);
}

void CResultListCtrl::MeasureItem(MEASUREITEMSTRUCT* item)
{
    item->itemHeight = kRowHeight;
}

void CResultListCtrl::loadResources()
{
    // The order is the check state itself: 0 off, 1 on, 2 partly.
    const UINT checks[3] = {IDI_CHECK_OFF, IDI_CHECK_ON, IDI_CHECK_PARTLY};
    for (int i = 0; i < 3; ++i)
        m_checkIcons[i] = ProgramIcon(checks[i]);
    // Slot 0 of the status and marker arrays stays null, because 0 in a record means no icon.
    m_statusIcons[1] = ProgramIcon(IDI_STATUS_PASS);
    m_statusIcons[2] = ProgramIcon(IDI_STATUS_FAIL);
    m_statusIcons[3] = ProgramIcon(IDI_STATUS_WARNING);
    m_markerIcons[1] = ProgramIcon(IDI_MARKER_CURRENT);
    m_markerIcons[2] = ProgramIcon(IDI_MARKER_REFERENCE);
    m_images.Create(24, 24, ILC_COLOR32 | ILC_MASK, 2, 2);
    m_images.Add(ProgramIcon(IDI_RESULT_LIST));
    SetImageList(&m_images, LVSIL_NORMAL);
    m_crHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_crWindow = ::GetSysColor(COLOR_WINDOW);
    m_crHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    // This colour fills a selected row that is not active. Without LVS_SHOWSELALWAYS it equals the
    // normal highlight.
    m_crSelectedNoFocus = (GetStyle() & LVS_SHOWSELALWAYS) ? ::GetSysColor(COLOR_BTNFACE) : m_crHighlight;
    // The bold font is a copy of the list's own font with only the weight changed. If the font
    // can't be read, m_boldFont stays empty and DrawItem keeps the normal font for bold rows.
    LOGFONTW font{};
    if (HFONT handle = GetFontHandle(); handle && ::GetObjectW(handle, sizeof font, &font)) {
        font.lfWeight = FW_BOLD;
        m_boldFont.CreateFontIndirect(&font);
    }
}

// The range check that the other methods rely on: an index of -1 from HitTest or GetNextItem ends
// here as null.
CResultListCtrl::Row* CResultListCtrl::row(int index)
{
    return index >= 0 && index < GetRowCount() ? m_rows[index].get() : nullptr;
}

const CResultListCtrl::Row* CResultListCtrl::row(int index) const
{
    return index >= 0 && index < GetRowCount() ? m_rows[index].get() : nullptr;
}

void CResultListCtrl::InsertRow(int index)
{
    // An index out of range appends: with 3 rows, both -1 and 7 become 3.
    const int at = index < 0 || index > GetRowCount() ? GetRowCount() : index;
    auto record = std::make_unique<Row>();
    record->textColor = ::GetSysColor(COLOR_WINDOWTEXT);
    // The record goes in before the item, so a draw of the new item already finds it.
    m_rows.insert(m_rows.begin() + at, std::move(record));
    InsertItem(at, "");
}

void CResultListCtrl::ResetRow(int index)
{
    // The item stays in the list; its record returns to the defaults, with a check box, unchecked,
    // and all three indexes -1.
    if (Row* record = row(index)) {
        *record = Row{};
        record->textColor = ::GetSysColor(COLOR_WINDOWTEXT);
        repaint(index);
    }
}

void CResultListCtrl::DeleteRow(int index)
{
    if (!row(index))
        return;
    m_rows.erase(m_rows.begin() + index);
    DeleteItem(index);
}

void CResultListCtrl::DeleteAllRows()
{
    m_rows.clear();
    // The records can be cleared without a window; the control's items only while one exists.
    if (GetSafeHwnd())
        DeleteAllItems();
}

void CResultListCtrl::OnDestroy()
{
    // Runs while the window handle is still valid, so records and items go together before the
    // default handling.
    DeleteAllRows();
    Default();
}

void CResultListCtrl::repaint(int index)
{
    // With repainting switched off the setters still store their values, but the caller has to
    // invalidate the list afterwards. No background erase is requested, since DrawItem fills the
    // whole row.
    CRect rect;
    if (m_bRepaint && GetSafeHwnd() && GetItemRect(index, &rect, LVIR_BOUNDS))
        InvalidateRect(&rect, FALSE);
}

void CResultListCtrl::repaintCheckArea(int index)
{
    CRect rect;
    const Row* record = row(index);
    if (!m_bRepaint || !record || !GetSafeHwnd() || !GetItemRect(index, &rect, LVIR_BOUNDS))
        return;
    // Only the strip from the row's left edge to the end of the check area is redrawn: with column
    // 0 at 24 and no indent, 24 + 0 + 28 = 52 pixels.
    rect.right = rect.left + m_nColumnZeroWidth + record->indent + kCheckAreaWidth;
    InvalidateRect(&rect, FALSE);
}

// Each expansion returns false for a missing row. The repaint argument is pasted in as an
// expression and uses the parameter name index; the three data indexes pass (void)0 because they
// are not drawn. Values are stored unchecked, and DrawItem clamps or tests them.
#define DUVE_ROW_SETTER(name, field, type, repaintFn)                                                             \
    bool CResultListCtrl::name(int index, type value)                                                             \
    {                                                                                                              \
        Row* record = row(index);                                                                                  \
        if (!record)                                                                                               \
            return false;                                                                                          \
        record->field = value;                                                                                     \
        repaintFn;                                                                                                 \
        return true;                                                                                               \
    }

// Setting a check state from code does not reach the callback; only toggle calls it.
DUVE_ROW_SETTER(SetHasCheckBox, hasCheckBox, BYTE, repaint(index))
DUVE_ROW_SETTER(SetCheckState, checkState, int, repaintCheckArea(index))
DUVE_ROW_SETTER(SetIndent, indent, int, repaint(index))
DUVE_ROW_SETTER(SetBold, bold, BYTE, repaint(index))
DUVE_ROW_SETTER(SetTextColor, textColor, COLORREF, repaint(index))
DUVE_ROW_SETTER(SetStatusIcon, statusIcon, int, repaint(index))
DUVE_ROW_SETTER(SetMarkerIcon, markerIcon, int, repaint(index))
DUVE_ROW_SETTER(SetDocumentIndex, documentIndex, int, (void)0)
DUVE_ROW_SETTER(SetFiberIndex, fiberIndex, int, (void)0)
DUVE_ROW_SETTER(SetTraceIndex, traceIndex, int, (void)0)
#undef DUVE_ROW_SETTER

bool CResultListCtrl::SetText(int index, int column, const CString& text)
{
    Row* record = row(index);
    if (!record || column < 0 || column >= kTextCount)
        return false;
    record->texts[column] = text;
    repaint(index);
    return true;
}

BYTE CResultListCtrl::GetHasCheckBox(int index) const
{
    const Row* record = row(index);
    return record ? record->hasCheckBox : 0;
}

int CResultListCtrl::GetCheckState(int index) const
{
    const Row* record = row(index);
    return record ? record->checkState : 0;
}

int CResultListCtrl::GetIndent(int index) const
{
    const Row* record = row(index);
    return record ? record->indent : 0;
}

CString CResultListCtrl::GetText(int index, int column) const
{
    const Row* record = row(index);
    return record && column >= 0 && column < kTextCount ? record->texts[column] : CString();
}

BYTE CResultListCtrl::GetBold(int index) const
{
    const Row* record = row(index);
    return record ? record->bold : 0;
}

int CResultListCtrl::GetStatusIcon(int index) const
{
    const Row* record = row(index);
    return record ? record->statusIcon : 0;
}

int CResultListCtrl::GetMarkerIcon(int index) const
{
    const Row* record = row(index);
    return record ? record->markerIcon : 0;
}

// -1 is also the value of a fresh row, so a missing row and an unassigned index look the same to
// the caller.
int CResultListCtrl::GetDocumentIndex(int index) const
{
    const Row* record = row(index);
    return record ? record->documentIndex : -1;
}

int CResultListCtrl::GetFiberIndex(int index) const
{
    const Row* record = row(index);
    return record ? record->fiberIndex : -1;
}

int CResultListCtrl::GetTraceIndex(int index) const
{
    const Row* record = row(index);
    return record ? record->traceIndex : -1;
}

void CResultListCtrl::SetColumnWidths(int minimumNameWidth)
{
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int e = w / 8;
    // The first seven widths add up to 7 * e and the last column takes the rest, including the
    // division remainder. With w = 800 and column 0 at 24: 24, 180, 76, 120, 100, 100, 100, 100.
    // Below the minimum the last column grows instead: w = 400 and a minimum of 500 give 213, a
    // total of 563, wider than the client area.
    const int widths[8] = {m_nColumnZeroWidth, 2 * e - 20, e - m_nColumnZeroWidth, e + 20, e, e, e,
        w < minimumNameWidth ? m_nColumnZeroWidth + minimumNameWidth - 7 * e + 39 : w - 7 * e};
    for (int column = 0; column < 8; ++column)
        SetColumnWidth(column, static_cast<SHORT>(widths[column]));
}

void CResultListCtrl::toggle(int index)
{
    Row* record = row(index);
    if (!record || !record->hasCheckBox)
        return;
    // Partly checked (2) becomes checked, as does 0; a click never produces state 2.
    record->checkState = record->checkState == 1 ? 0 : 1;
    repaintCheckArea(index);
    // Called last, after the new state is stored, so the owner can read it back; the record is not
    // touched afterwards.
    if (m_pCallback)
        m_pCallback->OnCheckStateChanged(index);
}

// A click within 28 pixels right of column 0 and the row's indent toggles the check box.
void CResultListCtrl::toggleAt(CPoint point)
{
    const int index = HitTest(point);
    const Row* record = row(index);
    if (!record)
        return;
    CRect bounds;
    GetItemRect(index, &bounds, LVIR_BOUNDS);
    // With bounds.left 0, column 0 at 24 and an indent of 16, x from 40 to 67 toggles.
    const int offset = point.x - bounds.left - m_nColumnZeroWidth - record->indent;
    if (offset >= 0 && offset < kCheckAreaWidth)
        toggle(index);
}

void CResultListCtrl::OnLButtonDown(UINT, CPoint point)
{
    // The control handles the click first, so the selection is already updated when the callback
    // runs.
    Default();
    toggleAt(point);
}

// The second press of a quick pair arrives as a double click; handling it too makes each press
// toggle.
void CResultListCtrl::OnLButtonDblClk(UINT, CPoint point)
{
    Default();
    toggleAt(point);
}

void CResultListCtrl::OnRButtonDown(UINT, CPoint point)
{
    Default();
    toggleAt(point);
}

void CResultListCtrl::OnKeyDown(UINT key, UINT, UINT)
{
    Default();
    // Only the first selected row is toggled; with no selection the index is -1 and nothing
    // happens.
    if (key == VK_SPACE)
        toggle(GetNextItem(-1, LVNI_SELECTED));
}

void CResultListCtrl::DrawItem(DRAWITEMSTRUCT* item)
{
    const int index = static_cast<int>(item->itemID);
    const Row* record = row(index);
    if (!record)
        return;
    CDC& dc = *duveTemporaryDC(item->hDC);
    CRect rect(item->rcItem);
    const bool focused = ::GetFocus() == m_hWnd;
    // The row with the item focus is painted as selected even if it is not in the selection.
    const bool selected = (item->itemState & (ODS_SELECTED | ODS_FOCUS)) != 0;
    COLORREF text = record->textColor;
    if (selected) {
        const bool active = (item->itemState & ODS_FOCUS) && focused;
        dc.FillSolidRect(&rect, active ? m_crHighlight : m_crSelectedNoFocus);
        // Only black text switches colour on a selected row; a row given another colour keeps it.
        if (record->textColor == 0)
            text = active ? m_crHighlightText : RGB(0, 0, 0);
    } else {
        dc.FillSolidRect(&rect, m_crWindow);
    }
    if (record->markerIcon >= 1 && record->markerIcon <= 2)
        ::DrawIconEx(dc.GetSafeHdc(), rect.left, rect.top, m_markerIcons[record->markerIcon], 0, 0, 0, nullptr, DI_NORMAL);
    // With column 0 at 24 and no indent, the check box is drawn at 29 and the name starts at 58,
    // or at 29 without a check box. Zero sizes without DI_DEFAULTSIZE draw the icons at their own
    // size.
    int x = rect.left + m_nColumnZeroWidth + record->indent + 5;
    if (record->hasCheckBox) {
        ::DrawIconEx(dc.GetSafeHdc(), x, rect.top, m_checkIcons[std::clamp(record->checkState, 0, 2)], 0, 0, 0, nullptr,
            DI_NORMAL);
        x += 29;
    }
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(text);
    // Null unless the bold font was selected, so it also tells whether to restore the font below.
    CFont* oldFont = record->bold && m_boldFont.GetSafeHandle() ? dc.SelectObject(&m_boldFont) : nullptr;
    CRect name(x, rect.top, rect.right, rect.bottom);
    dc.DrawText(record->texts[0], &name, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (oldFont)
        dc.SelectObject(oldFont);
    // The status icon sits 5 pixels into column 2, the same place where text 1 starts.
    const int column1 = GetColumnWidth(1);
    if (record->statusIcon >= 1 && record->statusIcon <= 3)
        ::DrawIconEx(dc.GetSafeHdc(), rect.left + m_nColumnZeroWidth + 5 + column1, rect.top,
            m_statusIcons[record->statusIcon], 0, 0, 0, nullptr, DI_NORMAL);
    // Text i (1 to 6) starts in column i + 1.
    int left = rect.left + 5 + GetColumnWidth(0);
    // Each cell reaches to the row's right edge, so a long text is not cut at its column.
    for (int i = 1; i <= 6; ++i) {
        left += GetColumnWidth(i);
        CRect cell(left, rect.top, rect.right, rect.bottom);
        dc.DrawText(record->texts[i], &cell, DT_SINGLELINE | DT_VCENTER);
    }
    dc.SetBkMode(oldMode);
    if ((item->itemState & ODS_FOCUS) && focused)
        dc.DrawFocusRect(&rect);
}
