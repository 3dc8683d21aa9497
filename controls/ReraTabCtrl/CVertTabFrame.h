#pragma once
// The strip beside the colour tabs: twelve pixels wide whatever its designed width, painted from
// the three strip pieces of its colour (top, stretched middle, bottom) into its back image on
// every resize and colour change.

#include "controls/ReraTabCtrl/ReraTabCtrl.h"
#include "controls/ReraTabCtrl/ReraTabModule.h"
#include "platform/activex/CBackImage.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

class CVertTabFrame : public COleControl<CVertTabFrame, _VertTabFrame, __VertTabFrame>, public ReraTabObject {
public:
    static constexpr const CLSID& kClassId = CLSID_VertTabFrame;
    static constexpr int kWidth = 12;

    HRESULT Refresh() override;
    DUVE_STORED_PROPERTY(_VertTabFrame, Color, m_color, PropertyChanged("Color"), Draw())

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // Fails when the colour has no pieces.
    HRESULT Draw();

private:
    CBackImage m_back;
    LONG m_color = ETC_BLUE;
    bool m_drawBusy = false;
};
