#pragma once
// The etched separator line: two pixels thick, horizontal or vertical, whatever size the container
// gives it along the other direction.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/Rera3DCtrl/Rera3DModule.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"

class CSeparatorLine : public StockProperties<COleControl<CSeparatorLine, rera3d::_SeparatorLine, rera3d::__SeparatorLine>>,
                       public Rera3DObject {
public:
    static constexpr const CLSID& kClassId = rera3d::CLSID_SeparatorLine;

    HRESULT get_Orientation(rera3d::RERA_3D_ORIENTATION* pVal) override;
    HRESULT put_Orientation(rera3d::RERA_3D_ORIENTATION newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    void keepThickness();

    LONG m_orientation = 0;
};
