#pragma once
// The push button with an optional icon at its left edge and a one-line caption beside it, cut
// with "..." when too long; it raises Click only.

#include "controls/X3DExtras/X3DExtras.h"
#include "controls/common/ButtonControl.h"
#include "platform/activex/COleControl.h"
#include "platform/com/ServerModule.h"

class CPushSidePict : public ButtonControl<COleControl<CPushSidePict, _PushSidePict, __PushSidePict>> {
public:
    static constexpr const CLSID& kClassId = CLSID_PushSidePict;
    static ServerModule& serverModule();

    HRESULT get_Icon(IPictureDisp** pVal) override;
    HRESULT putref_Icon(IPictureDisp* newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HRESULT Redraw() override;
    HRESULT drawIcon(int x, int y);
    void press();
    void release(int x, int y);

    ComPtr<IPictureDisp> m_icon;
};
