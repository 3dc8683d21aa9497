#pragma once
// The separator frame: a container control headed by its caption and an etched line to the right
// edge. It reports the area below that strip through its scale properties in a unit of the
// container's, answers the window-text messages with its caption, and hands the focus on to a
// control it contains when its access key is pressed.

#include "controls/XMoreCtrl/SeparatorControl.h"
#include "controls/XMoreCtrl/XMoreCtrl.h"
#include "controls/XMoreCtrl/XMoreModule.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

class CXSeparatorFrame : public SeparatorControl<COleControl<CXSeparatorFrame, _XSeparatorFrame, __XSeparatorFrame>>,
                         public XMoreObject {
public:
    static constexpr const CLSID& kClassId = CLSID_XSeparatorFrame;

    HRESULT get_hWnd(LONG* pVal) override;
    DUVE_STORED_PROPERTY(_XSeparatorFrame, ScaleMode, m_scaleMode, PropertyChanged("ScaleMode"))
    HRESULT get_ScaleLeft(float* pVal) override;
    HRESULT get_ScaleTop(float* pVal) override;
    HRESULT get_ScaleWidth(float* pVal) override;
    HRESULT get_ScaleHeight(float* pVal) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnAmbientPropertyChange(DISPID dispid) override;
    void OnMnemonicKey(char16_t code) override;

private:
    // The frame's window stays enabled, and with it the controls it contains.
    bool EnabledGoesToWindow() const override { return false; }
    void takeContainerUnits();
    HRESULT scaled(double pixels, Axis axis, float* pVal) const;
    double stripHeight() const;

    LONG m_scaleMode = esmPixels;
};
