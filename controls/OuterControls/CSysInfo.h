#pragma once
// The system-information control: invisible while the program runs, it tells the width of a
// vertical scroll bar in twips.

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "platform/activex/COleControl.h"

class CSysInfo : public COleControl<CSysInfo, _SysInfo, __SysInfo>, public OuterObject {
public:
    static constexpr const CLSID& kClassId = CLSID_SysInfo;

    HRESULT get_ScrollBarSize(float* pVal) override;

    void DoPropExchange(CPropExchange*) override { }
    void OnDraw(CDC* dc, const CRect& bounds) override;
    void OnCreateControlWindow() override;
};
