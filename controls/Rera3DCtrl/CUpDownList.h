#pragma once
// The up-down list: the current item of a list of texts in a value area between two step buttons
// (push buttons of this library, previous at the left, next at the right). The buttons, the
// arrow and page keys and, while the control has the focus, the mouse wheel step through the
// items, stopping at the ends or wrapping around with ContinuousLoop; every step raises Scroll.
// The wheel reaches it through the subclassing service, attached while it has the focus.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/Rera3DCtrl/Rera3DModule.h"
#include "controls/UpDownCommon/CValueArea.h"
#include "controls/UpDownCommon/UpDownItems.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/SubclassManager.h"
#include "platform/dispatch/DispatchSink.h"

#include <array>

class CUpDownList : public COleControl<CUpDownList, rera3d::_UpDownList, rera3d::__UpDownList>,
                    public Rera3DObject,
                    public ISubclass {
public:
    using Interfaces = WithInterfaces<COleControl::Interfaces, ISubclass>::type;
    static constexpr const CLSID& kClassId = rera3d::CLSID_UpDownList;
    static constexpr UINT kWheelMessage = 522;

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
    HRESULT AddItem(BSTR sItem, SHORT iIndex) override;
    HRESULT get_ContinuousLoop(VARIANT_BOOL* pVal) override;
    HRESULT put_ContinuousLoop(VARIANT_BOOL newVal) override;
    HRESULT get_Alignment(rera3d::AlignmentConstants* pVal) override;
    HRESULT put_Alignment(rera3d::AlignmentConstants newVal) override;
    HRESULT ClearList() override;
    HRESULT get_ButtonStyle(rera3d::UDL_BUTTONSTYLE* pVal) override;
    HRESULT put_ButtonStyle(rera3d::UDL_BUTTONSTYLE newVal) override;
    HRESULT SelectByName(BSTR sName) override;

    HRESULT get_MsgResponse(EMsgResponse* response) override;
    HRESULT put_MsgResponse(EMsgResponse response) override;
    HRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The step button of the index (0 previous, 1 next), and the value area.
    rera3d::_PushButton* StepButton(int index) const { return m_buttons[index].get(); }
    HWND ValueAreaWindow() const { return m_valueArea.m_hWnd; }

private:
    void layout();
    void redraw();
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
    std::array<ComPtr<rera3d::_PushButton>, 2> m_buttons;
    std::array<ComPtr<DispatchSink<rera3d::__PushButton>>, 2> m_sinks;
    std::array<DWORD, 2> m_cookies{};
    std::u16string m_text;
    LONG m_buttonStyle = rera3d::BS_Arrows;
    OLE_COLOR m_boxColor = 0x80000005;
    OLE_COLOR m_textColor = 0;
    LONG m_alignment = rera3d::vbLeftJustify;
    bool m_loop = false;
    bool m_redrawBusy = false;
    bool m_wheelAttached = false;
};
