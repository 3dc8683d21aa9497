#pragma once
// The owner-drawn push button: a system button face in a black outline, an optional picture
// above a caption of one or more lines, a pressed face while the left button or Space is held,
// and Click. It draws into its back image when something changes; a paint copies the image.
// It acts like a button: a container may make it its default or cancel button.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/Rera3DCtrl/Rera3DModule.h"
#include "controls/common/ButtonControl.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/ControlInput.h"

class CPushButton : public ButtonControl<COleControl<CPushButton, rera3d::_PushButton, rera3d::__PushButton>>,
                    public Rera3DObject {
public:
    static constexpr const CLSID& kClassId = rera3d::CLSID_PushButton;

    CPushButton();

    HRESULT get_Picture(IPictureDisp** pVal) override;
    HRESULT putref_Picture(IPictureDisp* newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnMnemonicKey(char16_t code) override;
    bool ActsLikeButton() const override { return true; }

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    HRESULT Redraw() override;
    void CaptionChanged() override { updateAccessKey(); }
    HRESULT drawRaised() { return draw(false); }
    HRESULT drawPressed() { return draw(true); }
    HRESULT draw(bool pressed);
    void updateAccessKey();
    void onButtonDown(UINT message, WPARAM wParam, LPARAM lParam);
    void onMouseMove(WPARAM wParam, LPARAM lParam);
    void onButtonUp(UINT message, WPARAM wParam, LPARAM lParam);

    ComPtr<IPictureDisp> m_picture;
    bool m_raisedBusy = false;
    bool m_pressedBusy = false;
    bool m_dragPressed = false;
};
