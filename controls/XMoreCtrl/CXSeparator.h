#pragma once
// The separator: a caption and an etched line to the right edge, optionally after a check box
// of three states that a click steps (2 and 0 to 1, 1 to 0). Every click raises Click.

#include "controls/XMoreCtrl/SeparatorControl.h"
#include "controls/XMoreCtrl/XMoreCtrl.h"
#include "controls/XMoreCtrl/XMoreModule.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

class CXSeparator : public SeparatorControl<COleControl<CXSeparator, _XSeparator, __XSeparator>>, public XMoreObject {
public:
    static constexpr const CLSID& kClassId = CLSID_XSeparator;

    DUVE_STORED_PROPERTY(_XSeparator, Value, m_value, PropertyChanged("Value"), repaint())
    DUVE_STORED_PROPERTY(_XSeparator, Checkbox, m_checkbox, PropertyChanged("Checkbox"), repaint())

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnMnemonicKey(char16_t code) override;

private:
    void click();
    void keepOneLineHigh();

    LONG m_value = 0;
    bool m_checkbox = false;
};
