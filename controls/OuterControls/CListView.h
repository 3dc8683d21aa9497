#pragma once
// The list view: a report of keyed rows in two columns (text and one sub-item), each row with a
// check box and a tag of the host's, sorted by either column in either order when asked. A click
// on a column header raises ColumnClick with the column's position from 1.

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "platform/activex/COleControl.h"
#include "platform/framework/CListCtrl.h"

#include <array>
#include <string>
#include <vector>

class CListView : public COleControl<CListView, _ListView, __ListView>, public OuterObject {
public:
    static constexpr const CLSID& kClassId = CLSID_ListView;
    static constexpr HRESULT kIndexOutOfBounds = hresultOf(0x800A8B10);
    static constexpr HRESULT kKeyNotUnique = hresultOf(0x800A8B12);
    static constexpr UINT kListId = 1;

    CListView();
    ~CListView();

    HRESULT get_ColumnHeader(SHORT Index, BSTR* pVal) override;
    HRESULT put_ColumnHeader(SHORT Index, BSTR newVal) override;
    HRESULT AddRow(BSTR Key, BSTR Text, BSTR SubItem, VARIANT Tag) override;
    HRESULT ClearRows() override;
    HRESULT get_RowCount(LONG* pVal) override;
    HRESULT get_RowKey(LONG Index, BSTR* pVal) override;
    HRESULT get_RowText(LONG Index, BSTR* pVal) override;
    HRESULT get_RowSubItem(LONG Index, BSTR* pVal) override;
    HRESULT get_RowTag(LONG Index, VARIANT* pVal) override;
    HRESULT get_RowChecked(LONG Index, VARIANT_BOOL* pVal) override;
    HRESULT put_RowChecked(LONG Index, VARIANT_BOOL newVal) override;
    HRESULT get_SortKey(SHORT* pVal) override;
    HRESULT put_SortKey(SHORT newVal) override;
    HRESULT get_SortOrder(SHORT* pVal) override;
    HRESULT put_SortOrder(SHORT newVal) override;
    HRESULT get_Sorted(VARIANT_BOOL* pVal) override;
    HRESULT put_Sorted(VARIANT_BOOL newVal) override;

    void DoPropExchange(CPropExchange*) override { }
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    HWND ListWindow() const { return m_list.m_hWnd; }

private:
    struct Row {
        std::u16string key;
        std::array<std::u16string, 2> texts;
        VARIANT tag{};
        bool checked = false;
    };

    Row* rowAt(LONG index);
    void readChecks();
    void sort();
    void fillList();
    void showColumns();

    CListCtrl m_list;
    std::array<std::u16string, 2> m_columns;
    std::vector<Row> m_rows;
    SHORT m_sortKey = 0;
    SHORT m_sortOrder = 0;
    bool m_sorted = false;
};
