#pragma once
// The separator: a caption and an etched line to the right edge, optionally after a check box
// of three states that a click steps (2 and 0 to 1, 1 to 0). Every click raises Click.

#include "controls/XMoreCtrl/XMoreCtrl.h"
#include "controls/XMoreCtrl/XMoreModule.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"

#include <string>

class CXSeparator : public StockProperties<COleControl<CXSeparator, _XSeparator, __XSeparator>>, public XMoreObject {
public:
    static constexpr const CLSID& kClassId = CLSID_XSeparator;

    CXSeparator();

    HRESULT get_Value(LONG* pVal) override;
    HRESULT put_Value(LONG newVal) override;
    HRESULT get_Appearance(EAppearance* pVal) override;
    HRESULT put_Appearance(EAppearance newVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    HRESULT get_Checkbox(VARIANT_BOOL* pVal) override;
    HRESULT put_Checkbox(VARIANT_BOOL newVal) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnMnemonicKey(char16_t code) override;

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    void repaint();
    void updateAccessKey();
    void click();
    void keepOneLineHigh();

    std::u16string m_caption;
    LONG m_value = 0;
    LONG m_appearance = App_3D;
    bool m_checkbox = false;
};
