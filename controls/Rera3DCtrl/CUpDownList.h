#pragma once
// The up-down list: the current item of a list of texts in a value area between two step buttons
// (push buttons of this library, previous at the left, next at the right). The buttons, the
// arrow and page keys and, while the control has the focus, the mouse wheel step through the
// items, stopping at the ends or wrapping around with ContinuousLoop; every step raises Scroll.
// The wheel reaches it through the subclassing service, attached while it has the focus.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/Rera3DCtrl/Rera3DModule.h"
#include "controls/UpDownCommon/UpDownListControl.h"
#include "platform/activex/SubclassManager.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/activex/StoredProperty.h"

#include <array>

class CUpDownList
    : public UpDownListControl<CUpDownList, rera3d::_UpDownList, rera3d::__UpDownList, rera3d::_PushButton>,
      public Rera3DObject,
      public ISubclass {
public:
    using Interfaces = WithInterfaces<COleControl::Interfaces, ISubclass>::type;
    static constexpr const CLSID& kClassId = rera3d::CLSID_UpDownList;
    static constexpr UINT kWheelMessage = 522;

    HRESULT put_List(SHORT Index, BSTR newVal) override;
    DUVE_STORED_PROPERTY(_UpDownList, Alignment, m_alignment, redraw())
    DUVE_STORED_PROPERTY(_UpDownList, ButtonStyle, m_buttonStyle, applyButtonStyle(), PropertyChanged("ButtonStyle"))

    HRESULT get_MsgResponse(EMsgResponse* response) override;
    HRESULT put_MsgResponse(EMsgResponse response) override;
    HRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The step button of the index (0 previous, 1 next).
    rera3d::_PushButton* StepButton(int index) const { return m_buttons[index].get(); }

private:
    void enableButton(int index, bool enabled) override;
    bool buttonEnabled(int index) override;
    void focusChanged(bool focused) override;
    void applyButtonStyle();

    std::array<ComPtr<DispatchSink<rera3d::__PushButton>>, 2> m_sinks;
    bool m_wheelAttached = false;
};
