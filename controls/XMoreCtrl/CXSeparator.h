#pragma once
// The separator: a caption and an etched line to the right edge, optionally after a check box
// of three states that a click steps (2 and 0 to 1, 1 to 0). Every click raises Click.

#include "controls/XMoreCtrl/XMoreCtrl.h"
#include "controls/XMoreCtrl/XMoreModule.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSurface.h"

#include <string>

class CXSeparator : public COleControl<CXSeparator, _XSeparator, __XSeparator>, public XMoreObject {
public:
    static constexpr const CLSID& kClassId = CLSID_XSeparator;

    CXSeparator();

    HRESULT get_Enabled(VARIANT_BOOL* pVal) override;
    HRESULT put_Enabled(VARIANT_BOOL newVal) override;
    HRESULT get_Value(LONG* pVal) override;
    HRESULT put_Value(LONG newVal) override;
    HRESULT get_Appearance(EAppearance* pVal) override;
    HRESULT put_Appearance(EAppearance newVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    HRESULT get_Font(IFontDisp** pVal) override;
    HRESULT putref_Font(IFontDisp* newVal) override;
    HRESULT get_Checkbox(VARIANT_BOOL* pVal) override;
    HRESULT put_Checkbox(VARIANT_BOOL newVal) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnMnemonicKey(char16_t code) override;

private:
    void repaint();
    void updateAccessKey();
    void click();
    void keepOneLineHigh();

    CControlSurface m_surface;
    std::u16string m_caption;
    LONG m_value = 0;
    LONG m_appearance = App_3D;
    bool m_checkbox = false;
};
