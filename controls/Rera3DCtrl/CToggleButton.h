#pragma once
// The two-state button: each press of a mouse button, Space or Enter flips Value; a raised bevel
// of single lines while Value is False, a sunken one while it is True or a button is held. The
// picture and the one-line caption follow the push button's face layout.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/Rera3DCtrl/Rera3DModule.h"
#include "controls/common/ButtonControl.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

class CToggleButton : public ButtonControl<COleControl<CToggleButton, rera3d::_ToggleButton, rera3d::__ToggleButton>>,
                      public Rera3DObject {
public:
    static constexpr const CLSID& kClassId = rera3d::CLSID_ToggleButton;

    CToggleButton();

    DUVE_STORED_PROPERTY(_ToggleButton, Value, m_value, PropertyChanged("Value"), Redraw())
    DUVE_STORED_PROPERTY(_ToggleButton, DownColor, m_downColor, PropertyChanged("DownColor"), Redraw())
    HRESULT get_Picture(IPictureDisp** pVal) override;
    HRESULT putref_Picture(IPictureDisp* newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HRESULT Redraw() override;
    HRESULT draw(bool sunken);
    void drawBevel(bool sunken, double w, double h);
    void press(SHORT button, SHORT shift, float x, float y);
    void release(SHORT button, SHORT shift, float x, float y);

    ComPtr<IPictureDisp> m_picture;
    OLE_COLOR m_downColor = 0x8000000F;
    bool m_value = false;
};
