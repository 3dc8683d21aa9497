#pragma once
// The ribbon toggle button: a picture on a face that stays pushed while Value is True. A click
// presses a released button or releases a pressed one; in a group (GroupNumber above 0) a click
// only presses, and pressing one button releases the others of its group among its siblings.
// Click carries the new Value whenever it changes, by the user or by a put.

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "platform/activex/COleControl.h"

class CSSRibbon : public COleControl<CSSRibbon, _SSRibbon, __SSRibbon>, public OuterObject {
public:
    static constexpr const CLSID& kClassId = CLSID_SSRibbon;

    HRESULT get_Value(VARIANT_BOOL* pVal) override;
    HRESULT put_Value(VARIANT_BOOL newVal) override;
    HRESULT get_GroupNumber(SHORT* pVal) override;
    HRESULT put_GroupNumber(SHORT newVal) override;
    HRESULT get_Picture(IPictureDisp** pVal) override;
    HRESULT putref_Picture(IPictureDisp* newVal) override;
    HRESULT get_Enabled(VARIANT_BOOL* pVal) override;
    HRESULT put_Enabled(VARIANT_BOOL newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void setValue(bool value);
    void releaseGroup();

    ComPtr<IPictureDisp> m_picture;
    SHORT m_group = 0;
    bool m_value = false;
    bool m_enabled = true;
};
