#pragma once
// A container for exactly one control chosen at run time: CreateControl makes it from its
// ProgID as the container's child named "Monitor", stretched over the whole client area;
// HostedControl hands out its object for late-bound calls; RemoveControl frees the place.

#include "controls/XHostBox/XHostBox.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/com/ServerModule.h"

class CXContainer : public COleControl<CXContainer, _XContainer, __XContainer> {
public:
    static constexpr const CLSID& kClassId = CLSID_XContainer;
    static ServerModule& serverModule();

    HRESULT CreateControl(BSTR ProgID) override;
    HRESULT RemoveControl() override;
    HRESULT get_HostedControl(IDispatch** pVal) override;
    HRESULT ShowAbout() override;
    std::vector<CLSID> PropertyPages() const override;

    void DoPropExchange(CPropExchange*) override { }
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HWND childWindow() const { return m_child ? m_child->GetControlHwnd() : nullptr; }
    void layout();

    ComPtr<CControlSite> m_child;
};
