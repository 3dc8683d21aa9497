#pragma once
// The tuning list: a titled panel with a list of numeric values, a captioned edit box for a new
// value and Add and Delete buttons. The values live in a ColListItem the host may fill directly;
// the list view is rebuilt from it whenever it changes. The panel, its title and the caption are
// painted by the control; the list, the edit box and the buttons are the platform's windows.

#include "controls/XTrimmer/ColListItem.h"
#include "controls/XTrimmer/TrimmerModule.h"
#include "controls/XTrimmer/TuningLayout.h"
#include "controls/XTrimmer/XTrimmer.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/EventConnection.h"
#include "platform/activex/OleColor.h"
#include "platform/com/ComObject.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/framework/CEdit.h"
#include "platform/activex/StoredProperty.h"

#include <string>

namespace xtrimmer {

class CXObjectTuning;

// txtNewValue: typed characters pass the numeric filter, Enter adds, a key release updates Add.
class TuningEdit : public CEdit {
public:
    explicit TuningEdit(CXObjectTuning& owner) : m_owner(owner) { }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CXObjectTuning& m_owner;
};

class CXObjectTuning : public StockProperties<COleControl<CXObjectTuning, _XObjectTuning, __XObjectTuning>>,
                       public TrimmerObject {
public:
    static constexpr const CLSID& kClassId = CLSID_XObjectTuning;
    static constexpr int kAddId = 3;
    static constexpr int kDeleteId = 4;

    CXObjectTuning();
    ~CXObjectTuning();

    DUVE_STORED_PROPERTY(_XObjectTuning, ShowOutOfRangeMsg, m_showOutOfRangeMsg, changed("ShowOutOfRangeMsg"))
    DUVE_STORED_PROPERTY(_XObjectTuning, TitleColor, m_titleColor, InvalidateControl(), changed("TitleColor"))
    DUVE_STORED_PROPERTY_REF(_XObjectTuning, TitleFont, m_titleFont, ApplyTitleFont(), ArrangeControls(), changed("TitleFont"))
    DUVE_STORED_PROPERTY(_XObjectTuning, TitleText, m_titleText, InvalidateControl(), changed("TitleText"))
    DUVE_STORED_PROPERTY(_XObjectTuning, BorderStyle, m_borderStyle, InvalidateControl(), changed("BorderStyle"))
    HRESULT get_ListItem(_ColListItem** pVal) override;
    DUVE_STORED_PROPERTY(_XObjectTuning, ShowTitleBevel, m_showTitleBevel, InvalidateControl(), changed("ShowTitleBevel"))
    DUVE_STORED_PROPERTY(_XObjectTuning, EditBoxLabel, m_editBoxLabel, InvalidateControl(), changed("EditBoxLabel"))
    DUVE_STORED_PROPERTY(_XObjectTuning, DecimalPrecision, m_decimalPrecision, changed("DecimalPrecision"), BuildNumberFormat(), RefreshList())
    HRESULT RefreshList() override;
    HRESULT get_Sorted(VARIANT_BOOL* pVal) override;
    HRESULT put_Sorted(VARIANT_BOOL newVal) override;
    HRESULT get_FieldValue(BSTR* pVal) override;
    HRESULT put_FieldValue(BSTR newVal) override;
    HRESULT get_ListIndex(SHORT* pVal) override;
    HRESULT put_ListIndex(SHORT newVal) override;
    DUVE_STORED_PROPERTY(_XObjectTuning, MaxValue, m_maxValue, changed("MaxValue"))
    DUVE_STORED_PROPERTY(_XObjectTuning, MinValue, m_minValue, changed("MinValue"))
    DUVE_STORED_PROPERTY(_XObjectTuning, MinItemCount, m_minItemCount, changed("MinItemCount"))

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The constituents, for tests that drive them as a user does.
    HWND ListWindow() const { return m_list; }
    HWND EditWindow() const { return m_edit.m_hWnd; }
    HWND AddButton() const { return m_add; }
    HWND DeleteButton() const { return m_delete; }
    const std::u16string& NumberFormat() const { return m_sNumberFormat; }

private:
    friend class TuningEdit;

    HRESULT changed(LPCTSTR name);
    // Enabled reaches the box and the list; the control's own window stays enabled.
    bool EnabledGoesToWindow() const override { return false; }
    HRESULT StockPropertyChanged(StockProperty property) override;
    void applyAll();
    void ApplyEnabled();
    void ApplyListIndex();
    void ApplyFont();
    void ApplyTitleFont();
    void BuildNumberFormat();
    void ArrangeControls();

    void AddItem();
    void DeleteItem();
    void SelectListItem(int row, bool raiseEvents);
    void rebuildList();

    bool onEditKeyPress(char16_t character);
    void onEditKeyUp();
    void onAddClick();
    void onDeleteClick();
    void failAdd(HRESULT number, std::u16string_view description);

    std::u16string editText() const;
    void setEditText(const std::u16string& text);
    int rowCount() const;
    // 1-based; 0 for none.
    int selectedRow() const;
    void selectRow(int row);
    std::u16string rowText(int row) const;
    std::u16string valueText(const VARIANT& value) const;
    void enableWindow(HWND window, bool enabled);
    HFONT fontOf(IFontDisp* font) const;

    ComPtr<ComObject<ColListItem>> m_colListItem;
    ComPtr<DispatchSink<__ColListItem>> m_collectionSink;
    EventConnection m_collectionConnection;
    TuningEdit m_edit;
    HWND m_list = nullptr;
    HWND m_add = nullptr;
    HWND m_delete = nullptr;
    HFONT m_hfont = nullptr;
    HFONT m_symbols = nullptr;
    TuningLayout m_layout;

    OLE_COLOR m_titleColor = 0;
    ComPtr<IFontDisp> m_titleFont;
    LONG m_borderStyle = 1;
    std::u16string m_titleText = u"Title";
    std::u16string m_editBoxLabel = u"New Value:";
    bool m_showTitleBevel = true;
    std::u16string m_selectedValue;
    SHORT m_decimalPrecision = 3;
    std::u16string m_sNumberFormat = u"0.000";
    SHORT m_listIndex = -1;
    double m_minValue = 0;
    double m_maxValue = 100;
    bool m_showOutOfRangeMsg = false;
    SHORT m_minItemCount = 0;
};

} // namespace xtrimmer
