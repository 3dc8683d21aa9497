#pragma once
// The standalone up-down list: the up-down list of Rera3DCtrl with the outside 3-D command
// buttons as its step buttons. Its buttons may repeat their click while held (AutoRepeat); a
// button at an end of the list loses its repeat with its enabled state. There is no wheel; the
// focus colours do not depend on the enabled state; a paint redraws; a new list loops; and a
// List put selects the first item when none is current.

#include "controls/OuterControls/OuterControls.h"
#include "controls/UpDownCommon/UpDownListControl.h"
#include "controls/XStepList/XStepList.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/DispatchSink.h"
#include "platform/activex/StoredProperty.h"

#include <array>

namespace xsteplist {

class CUpDownList : public UpDownListControl<CUpDownList, _UpDownList, __UpDownList, IDispatch> {
public:
    static constexpr const CLSID& kClassId = CLSID_UpDownList;
    static ServerModule& serverModule();

    HRESULT put_List(SHORT Index, BSTR newVal) override;
    HRESULT get_AutoRepeat(VARIANT_BOOL* pVal) override;
    HRESULT put_AutoRepeat(VARIANT_BOOL newVal) override;
    DUVE_STORED_PROPERTY(_UpDownList, ButtonStyle, m_buttonStyle, applyButtonStyle(), PropertyChanged("ButtonStyle"))
    DUVE_STORED_PROPERTY(_UpDownList, Alignment, m_alignment, redraw())

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    void OnCreateControlWindow() override;

    // The step button of the index (0 previous, 1 next) as the command button's object.
    IDispatch* StepButton(int index) const { return m_buttons[index].get(); }

private:
    HRESULT setAutoRepeat(int index, bool repeat);
    void enableButton(int index, bool enabled) override;
    bool buttonEnabled(int index) override;
    void focusChanged(bool focused) override;
    void applyButtonStyle();

    std::array<ComPtr<DispatchSink<__SSCommand>>, 2> m_sinks;
    bool m_autoRepeat = false;
};

} // namespace xsteplist
