#pragma once
// The push button with an optional icon at its left edge and a one-line caption beside it, cut
// with "..." when too long; it raises Click only.

#include "controls/X3DExtras/X3DExtras.h"
#include "platform/activex/CBackImage.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSurface.h"
#include "platform/com/ServerModule.h"

#include <string>

class CPushSidePict : public COleControl<CPushSidePict, _PushSidePict, __PushSidePict> {
public:
    static constexpr const CLSID& kClassId = CLSID_PushSidePict;
    static ServerModule& serverModule();

    CPushSidePict();

    HRESULT get_Enabled(VARIANT_BOOL* pVal) override;
    HRESULT put_Enabled(VARIANT_BOOL newVal) override;
    HRESULT get_Font(IFontDisp** pVal) override;
    HRESULT putref_Font(IFontDisp* newVal) override;
    HRESULT Refresh() override;
    HRESULT get_Icon(IPictureDisp** pVal) override;
    HRESULT putref_Icon(IPictureDisp* newVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HRESULT redraw();
    HRESULT drawIcon(int x, int y);
    void press();
    void release(int x, int y);

    CControlSurface m_surface;
    CBackImage m_back;
    std::u16string m_caption;
    ComPtr<IPictureDisp> m_icon;
    bool m_hasFocus = false;
    bool m_pressed = false;
};
