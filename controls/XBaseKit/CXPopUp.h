#pragma once
// The drop-down field: an optional icon, the text and an arrow button. Opening asks the host for
// a window (OpenPopUp) and shows it directly below the field, or above it; the pop-up closes when
// it loses activation, on Escape anywhere in the thread, and on ClosePopUp. A host window with a
// parent is taken into a container window for the time; an unowned one is restyled and is closed
// and destroyed at the end. Destroying the field while open closes the pop-up first.

#include "controls/XBaseKit/CHook.h"
#include "controls/XBaseKit/CSubclass.h"
#include "controls/XBaseKit/XBaseKit.h"
#include "controls/XBaseKit/XBaseKitModule.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/com/VariantValue.h"
#include "platform/activex/StoredProperty.h"

class PopUpCallbacks;

class CXPopUp : public StockProperties<COleControl<CXPopUp, _XPopUp, __XPopUp>> {
public:
    static constexpr const CLSID& kClassId = CLSID_XPopUp;
    static ServerModule& serverModule() { return XBaseKitObject::serverModule(); }

    CXPopUp();
    ~CXPopUp();

    HRESULT About() override;
    HRESULT ClosePopUp() override;
    HRESULT OpenPopUp() override;
    HRESULT get_BorderStyle(EBorderStyles* pVal) override;
    HRESULT put_BorderStyle(EBorderStyles newVal) override;
    HRESULT get_ScaleMode(EScaleMode* pVal) override;
    HRESULT put_ScaleMode(EScaleMode newVal) override;
    HRESULT get_PopUpWidth(float* pVal) override;
    HRESULT put_PopUpWidth(float newVal) override;
    HRESULT get_PopUpHeight(float* pVal) override;
    HRESULT put_PopUpHeight(float newVal) override;
    HRESULT get_Text(BSTR* pVal) override;
    HRESULT put_Text(BSTR newVal) override;
    DUVE_STORED_PROPERTY(_XPopUp, TextIndent, m_textIndent, PropertyChanged("TextIndent"), layout())
    HRESULT get_ItemData(VARIANT* pVal) override;
    HRESULT put_ItemData(VARIANT newVal) override;
    DUVE_STORED_PROPERTY(_XPopUp, TextChangedEvent, m_textChangedEvent, PropertyChanged("TextChangedEvent"))
    HRESULT get_Icon(IPictureDisp** pVal) override;
    HRESULT putref_Icon(IPictureDisp* newVal) override;
    HRESULT get_ShowIcon(VARIANT_BOOL* pVal) override;
    HRESULT put_ShowIcon(VARIANT_BOOL newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // The callbacks of the subclassed pop-up and the keyboard hook.
    void popUpActivation(UINT message, WPARAM wParam);
    bool escapeKey(int code, WPARAM key);

    bool isOpen() const { return m_popUp != nullptr; }
    HWND popUpWindow() const { return m_popUp; }

private:
    // Pixels in the current scale mode, horizontally or vertically.
    double fromPixelsX(double pixels) const;
    double fromPixelsY(double pixels) const;
    double toPixelsX(double units) const;
    double toPixelsY(double units) const;
    void layout();
    void closeWithoutEvent();

    ComPtr<IPictureDisp> m_icon;
    ComPtr<ComObject<CSubclass>> m_subclass;
    ComPtr<ComObject<CHook>> m_hook;
    ComPtr<PopUpCallbacks> m_callbacks;
    HWND m_topLevel = nullptr;
    HWND m_popUp = nullptr;
    HWND m_client = nullptr;
    HWND m_clientParent = nullptr;
    bool m_autoWidth = true;
    float m_popUpWidth = 0;
    float m_popUpHeight = 0;
    Variant m_itemData;
    std::u16string m_text;
    float m_textIndent = 0;
    bool m_showIcon = false;
    bool m_textChangedEvent = true;
    EBorderStyles m_borderStyle = bsFixedSingle;
    bool m_closing = false;
    bool m_pressed = false;
};
