#pragma once
// The push button with an optional icon at its left edge and a one-line caption beside it, cut
// with "..." when too long; it raises Click only.

#include "controls/X3DExtras/X3DExtras.h"
#include "platform/activex/CBackImage.h"
#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/com/ServerModule.h"

#include <string>

class CPushSidePict : public StockProperties<COleControl<CPushSidePict, _PushSidePict, __PushSidePict>> {
public:
    static constexpr const CLSID& kClassId = CLSID_PushSidePict;
    static ServerModule& serverModule();

    CPushSidePict();

    HRESULT get_Icon(IPictureDisp** pVal) override;
    HRESULT putref_Icon(IPictureDisp* newVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    HRESULT redraw();
    HRESULT drawIcon(int x, int y);
    void press();
    void release(int x, int y);

    CBackImage m_back;
    ClickTracker m_click;
    std::u16string m_caption;
    ComPtr<IPictureDisp> m_icon;
    bool m_hasFocus = false;
    bool m_pressed = false;
};
