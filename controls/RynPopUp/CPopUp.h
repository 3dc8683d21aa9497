#pragma once
// A drop-down field that shows another control of its form (named by CtrlName) in a borderless
// pop-up below it, or above it when the screen has no room below. The pop-up closes when it loses
// activation, on ClosePopUp and when the focus enters the field; the borrowed control goes back
// to the form, hidden. A close while closed does nothing, and opening while open closes first.

#include "controls/RynPopUp/RynPopUp.h"
#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/com/ServerModule.h"
#include "platform/win/ProcedureSlots.h"
#include "platform/activex/StoredProperty.h"

#include <string>

class CPopUp : public StockProperties<COleControl<CPopUp, _PopUp, __PopUp>> {
public:
    static constexpr const CLSID& kClassId = CLSID_PopUp;
    static ServerModule& serverModule();

    CPopUp();
    ~CPopUp();

    HRESULT ClosePopUp() override;
    DUVE_STORED_PROPERTY(_PopUp, CtrlName, m_ctrlName, PropertyChanged("CtrlName"))
    DUVE_STORED_PROPERTY(_PopUp, ItemData, m_itemData, PropertyChanged("ItemData"))
    HRESULT get_PopWidth(LONG* pVal) override;
    HRESULT put_PopWidth(LONG newVal) override;
    HRESULT get_PopHeight(LONG* pVal) override;
    HRESULT put_PopHeight(LONG newVal) override;
    HRESULT ShowPopUp() override;
    DUVE_STORED_PROPERTY(_PopUp, Text, m_text, PropertyChanged("Text"), InvalidateControl(), Fire_Change())
    HRESULT UserControl_EnterFocus() override;
    HRESULT About() override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    HWND popUpWindow() const { return m_popUp; }

    static constexpr LONG kSmallestSide = 240; // twips

private:
    HWND form() const;
    HWND hostedWindow() const;
    LRESULT popUpProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    void closeForFocus();

    std::u16string m_text;
    std::u16string m_ctrlName;
    LONG m_itemData = 0;
    LONG m_popWidth = kSmallestSide;
    LONG m_popHeight = kSmallestSide;
    HWND m_popUp = nullptr;
    HWND m_hosted = nullptr;
    WNDPROC m_popUpPrevious = nullptr;
    bool m_closingForFocus = false;
    bool m_buttonEnabled = true;
    ClickTracker m_click;
    procedureslots::WindowSlot m_slot;
};
