#pragma once
// The etched separator line: two pixels thick, horizontal or vertical, whatever size the container
// gives it along the other direction.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/Rera3DCtrl/Rera3DModule.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

class CSeparatorLine : public StockProperties<COleControl<CSeparatorLine, rera3d::_SeparatorLine, rera3d::__SeparatorLine>>,
                       public Rera3DObject {
public:
    static constexpr const CLSID& kClassId = rera3d::CLSID_SeparatorLine;

    DUVE_STORED_PROPERTY(_SeparatorLine, Orientation, m_orientation, PropertyChanged("Orientation"), Refresh())

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    void keepThickness();

    LONG m_orientation = 0;
};
