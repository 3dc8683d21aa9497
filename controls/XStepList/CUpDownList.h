#pragma once
// The standalone up-down list: the up-down list of Rera3DCtrl with the outside 3-D command
// buttons as its step buttons. Its buttons may repeat their click while held (AutoRepeat); a
// button at an end of the list loses its repeat with its enabled state. There is no wheel; the
// focus colours do not depend on the enabled state; a paint redraws; a new list loops; and a
// List put selects the first item when none is current.

#include "controls/UpDownCommon/CValueArea.h"
#include "controls/UpDownCommon/UpDownItems.h"
#include "controls/XStepList/XStepList.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/com/ServerModule.h"
#include "platform/dispatch/DispatchSink.h"

#include <array>

namespace xsteplist {

class CUpDownList : public COleControl<CUpDownList, _UpDownList, __UpDownList> {
public:
    static constexpr const CLSID& kClassId = CLSID_UpDownList;
    // The command button's auto-repeat setting.
    static constexpr DISPID kAutoRepeat = 55;
    static ServerModule& serverModule();

    CUpDownList();
    ~CUpDownList();

    HRESULT get_Enabled(VARIANT_BOOL* pVal) override;
    HRESULT put_Enabled(VARIANT_BOOL newVal) override;
    HRESULT get_Font(IFontDisp** pVal) override;
    HRESULT putref_Font(IFontDisp* newVal) override;
    HRESULT Refresh() override;
    HRESULT get_ActiveControl(IDispatch** pVal) override;
    HRESULT get_List(SHORT Index, BSTR* pVal) override;
    HRESULT put_List(SHORT Index, BSTR newVal) override;
    HRESULT get_Text(BSTR* pVal) override;
    HRESULT put_Text(BSTR newVal) override;
    HRESULT get_ListIndex(SHORT* pVal) override;
    HRESULT put_ListIndex(SHORT newVal) override;
    HRESULT get_ListCount(SHORT* pVal) override;
    HRESULT get_AutoRepeat(VARIANT_BOOL* pVal) override;
    HRESULT put_AutoRepeat(VARIANT_BOOL newVal) override;
    HRESULT get_ButtonStyle(UDL_BUTTONSTYLE* pVal) override;
    HRESULT put_ButtonStyle(UDL_BUTTONSTYLE newVal) override;
    HRESULT ClearList() override;
    HRESULT AddItem(BSTR sItem, SHORT iIndex) override;
    HRESULT get_Alignment(AlignmentConstants* pVal) override;
    HRESULT put_Alignment(AlignmentConstants newVal) override;
    HRESULT SelectByName(BSTR sName) override;
    HRESULT get_ContinuousLoop(VARIANT_BOOL* pVal) override;
    HRESULT put_ContinuousLoop(VARIANT_BOOL newVal) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The step button of the index (0 previous, 1 next) as the command button's object.
    IDispatch* StepButton(int index) const { return m_buttons[index].get(); }

private:
    void layout();
    void redraw();
    HRESULT setAutoRepeat(int index, bool repeat);
    void enableButton(int index, bool enabled);
    void step(int index);
    void stepIfEnabled(int index);
    void applyButtonStyle();
    void focusChanged(bool focused);
    void onButtonMouseUp();

    CControlSurface m_surface;
    CValueArea m_valueArea;
    UpDownItems m_items;
    std::array<ComPtr<CControlSite>, 2> m_sites;
    std::array<ComPtr<IDispatch>, 2> m_buttons;
    std::array<ComPtr<DispatchSink<StepButtonEvents>>, 2> m_sinks;
    std::array<DWORD, 2> m_cookies{};
    std::u16string m_text;
    LONG m_buttonStyle = BS_Arrows;
    OLE_COLOR m_boxColor = 0x80000005;
    OLE_COLOR m_textColor = 0;
    LONG m_alignment = vbLeftJustify;
    bool m_loop = false;
    bool m_autoRepeat = false;
    bool m_redrawBusy = false;
};

} // namespace xsteplist
