/*
 * Keeps the rows in m_rows and mirrors them into a child list window, where item i stands for row
 * i. Text, order and tags flow from the rows to the window; the check boxes also flow back,
 * because the user changes them there. Code that rebuilds or reorders therefore calls readChecks
 * first and fillList last. The rows work without a window as well: what was set before it exists
 * is shown when OnCreateControlWindow runs.
 */
#include "controls/OuterControls/CListView.h"

#include "platform/activex/ControlErrors.h"
#include "platform/activex/PropertyOut.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/ControlTypes.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

#include <algorithm>

namespace {

// With LVS_EX_CHECKBOXES the list view draws state image 1 as an empty box and 2 as a ticked one.
constexpr UINT kChecked = INDEXTOSTATEIMAGEMASK(2);
constexpr UINT kUnchecked = INDEXTOSTATEIMAGEMASK(1);
constexpr int kColumnWidth = 140;

// A null BSTR has length 0 and gives an empty text; the explicit length keeps embedded null
// characters.
std::u16string textOf(BSTR text) { return std::u16string(text ? text : u"", SysStringLen(text)); }

// Rows sort by their texts without regard to case, as the list view compares them.
std::u16string folded(const std::u16string& text)
{
    std::u16string result = text;
    for (char16_t& c : result) {
        // Only A to Z are folded: "B" equals "b", but accented capitals stay apart from their
        // small letters.
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return result;
}

} // namespace

CListView::CListView() : m_columns{u"", u""} { }

// VARIANT has no destructor, so each tag must be cleared by hand wherever rows are dropped, here
// and in ClearRows.
CListView::~CListView()
{
    for (Row& row : m_rows)
        VariantClear(&row.tag);
}

// Takes a position from 1 and gives null outside the range. The row's check mark is fresh on
// return; the pointer holds only until m_rows grows, is sorted or is cleared.
CListView::Row* CListView::rowAt(LONG index)
{
    if (index < 1 || index > static_cast<LONG>(m_rows.size()))
        return nullptr;
    readChecks();
    return &m_rows[static_cast<size_t>(index - 1)];
}

// The user ticks boxes in the window; the rows learn of it when they are read.
void CListView::readChecks()
{
    // Without a window the stored marks are the only ones and stay as they are.
    if (!m_list.m_hWnd)
        return;
    for (size_t i = 0; i < m_rows.size(); ++i)
        m_rows[i].checked = m_list.GetItemState(static_cast<int>(i), LVIS_STATEIMAGEMASK) == kChecked;
}

// Rebuilds the window from the rows. Deleting the items also deletes their ticks, so a caller must
// have run readChecks before it changed the order of the rows, or the user's latest ticks are
// lost.
void CListView::fillList()
{
    if (!m_list.m_hWnd)
        return;
    m_list.DeleteAllItems();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const auto index = static_cast<int>(i);
        m_list.InsertItem(index, CString(m_rows[i].texts[0]));
        m_list.SetItemText(index, 1, CString(m_rows[i].texts[1]));
        m_list.SetItemState(index, m_rows[i].checked ? kChecked : kUnchecked, LVIS_STATEIMAGEMASK);
    }
}

void CListView::showColumns()
{
    if (!m_list.m_hWnd)
        return;
    // The last column goes first: deleting column 0 would move column 1 into its place, and the
    // second call would miss it. On the first run there is nothing to delete.
    m_list.DeleteColumn(1);
    m_list.DeleteColumn(0);
    m_list.InsertColumn(0, CString(m_columns[0]), LVCFMT_LEFT, kColumnWidth);
    m_list.InsertColumn(1, CString(m_columns[1]), LVCFMT_LEFT, kColumnWidth, 1);
}

void CListView::sort()
{
    // The ticks are matched by position, so they must be read while rows and window still have the
    // same order.
    readChecks();
    // put_SortKey admits only 0 and 1, which keeps this inside the two texts.
    const size_t column = static_cast<size_t>(m_sortKey);
    const bool descending = m_sortOrder == 1;
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        const std::u16string left = folded(a.texts[column]);
        const std::u16string right = folded(b.texts[column]);
        // Descending swaps the operands rather than negating the result, so equal texts still
        // compare as not less, as stable_sort requires, and keep their order: "b", "A", "a"
        // becomes "A", "a", "b" ascending and stays "b", "A", "a" descending.
        return descending ? right < left : left < right;
    });
    fillList();
}

HRESULT CListView::get_ColumnHeader(SHORT Index, BSTR* pVal)
{
    if (Index < 1 || Index > 2)
        return kIndexOutOfBounds;
    return textOut(m_columns[static_cast<size_t>(Index - 1)], pVal);
}

HRESULT CListView::put_ColumnHeader(SHORT Index, BSTR newVal)
{
    if (Index < 1 || Index > 2)
        return kIndexOutOfBounds;
    m_columns[static_cast<size_t>(Index - 1)] = textOf(newVal);
    showColumns();
    return S_OK;
}

HRESULT CListView::AddRow(BSTR Key, BSTR Text, BSTR SubItem, VARIANT Tag)
{
    // Keys are compared exactly, so "a" and "A" may both be in use.
    const std::u16string key = textOf(Key);
    if (std::ranges::any_of(m_rows, [&](const Row& row) { return row.key == key; }))
        return kKeyNotUnique;
    readChecks();
    Row row{key, {textOf(Text), textOf(SubItem)}, {}, false};
    if (HRESULT hr = VariantCopyInd(&row.tag, &Tag); FAILED(hr))
        return hr;
    // The row is copied member by member, tag included, so the stored copy now owns what the tag
    // holds; the local one must not be cleared.
    m_rows.push_back(row);
    if (m_sorted) {
        sort();
        return S_OK;
    }
    fillList();
    return S_OK;
}

HRESULT CListView::ClearRows()
{
    for (Row& row : m_rows)
        VariantClear(&row.tag);
    m_rows.clear();
    fillList();
    return S_OK;
}

HRESULT CListView::get_RowCount(LONG* pVal) { return valueOut(static_cast<LONG>(m_rows.size()), pVal); }

HRESULT CListView::get_RowKey(LONG Index, BSTR* pVal)
{
    const Row* row = rowAt(Index);
    return row ? textOut(row->key, pVal) : kIndexOutOfBounds;
}

HRESULT CListView::get_RowText(LONG Index, BSTR* pVal)
{
    const Row* row = rowAt(Index);
    return row ? textOut(row->texts[0], pVal) : kIndexOutOfBounds;
}

HRESULT CListView::get_RowSubItem(LONG Index, BSTR* pVal)
{
    const Row* row = rowAt(Index);
    return row ? textOut(row->texts[1], pVal) : kIndexOutOfBounds;
}

HRESULT CListView::get_RowTag(LONG Index, VARIANT* pVal)
{
    if (!pVal)
        return E_POINTER;
    const Row* row = rowAt(Index);
    if (!row)
        return kIndexOutOfBounds;
    // The caller's VARIANT may be uninitialized, and VariantCopy frees its target's old content
    // first.
    VariantInit(pVal);
    return VariantCopy(pVal, &row->tag);
}

HRESULT CListView::get_RowChecked(LONG Index, VARIANT_BOOL* pVal)
{
    const Row* row = rowAt(Index);
    return row ? flagOut(row->checked, pVal) : kIndexOutOfBounds;
}

HRESULT CListView::put_RowChecked(LONG Index, VARIANT_BOOL newVal)
{
    Row* row = rowAt(Index);
    if (!row)
        return kIndexOutOfBounds;
    row->checked = newVal != VARIANT_FALSE;
    // The window must follow at once, since the next readChecks would otherwise bring the old mark
    // back.
    if (m_list.m_hWnd)
        m_list.SetItemState(static_cast<int>(Index - 1), row->checked ? kChecked : kUnchecked, LVIS_STATEIMAGEMASK);
    return S_OK;
}

HRESULT CListView::get_SortKey(SHORT* pVal) { return valueOut(m_sortKey, pVal); }

// While m_sorted is off the key is only stored; put_Sorted applies it later.
HRESULT CListView::put_SortKey(SHORT newVal)
{
    if (newVal < 0 || newVal > 1)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_sortKey = newVal;
    if (m_sorted)
        sort();
    return S_OK;
}

HRESULT CListView::get_SortOrder(SHORT* pVal) { return valueOut(m_sortOrder, pVal); }

HRESULT CListView::put_SortOrder(SHORT newVal)
{
    if (newVal < 0 || newVal > 1)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_sortOrder = newVal;
    if (m_sorted)
        sort();
    return S_OK;
}

HRESULT CListView::get_Sorted(VARIANT_BOOL* pVal) { return flagOut(m_sorted, pVal); }

// Turning sorting off leaves the rows in their present order; rows added later go to the end.
HRESULT CListView::put_Sorted(VARIANT_BOOL newVal)
{
    m_sorted = newVal != VARIANT_FALSE;
    if (m_sorted)
        sort();
    return S_OK;
}

void CListView::OnCreateControlWindow()
{
    CRect client;
    m_window.GetClientRect(&client);
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, client, &m_window, kListId))
        return;
    // The check box style and the columns come before the rows, because fillList sets state images
    // and the text of column 1.
    m_list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    showColumns();
    fillList();
}

void CListView::OnDraw(CDC* dc, const CRect& bounds) { FillSolidRect(dc->GetSafeHdc(), &bounds, ::GetSysColor(COLOR_WINDOW)); }

bool CListView::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (message == WM_SIZE && m_list.m_hWnd) {
        m_list.MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return false;
    }
    if (message != WM_NOTIFY)
        return false;
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The code is tested before the cast to NMLISTVIEW, as other notifications carry other
    // structures.
    if (!header || header->code != LVN_COLUMNCLICK)
        return false;
    const auto* click = reinterpret_cast<const NMLISTVIEW*>(lParam);
    result = 0;
    // The click only tells the host, which may answer with SortKey and SortOrder; iSubItem 0 is
    // reported as 1.
    Fire_ColumnClick(static_cast<SHORT>(click->iSubItem + 1));
    return true;
}
