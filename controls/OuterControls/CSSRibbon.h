#pragma once
// The ribbon toggle button: a picture on a face that stays pushed while Value is True. A click
// presses a released button or releases a pressed one; in a group (GroupNumber above 0) a click
// only presses, and pressing one button releases the others of its group among its siblings.
// Click carries the new Value whenever it changes, by the user or by a put.

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

class CSSRibbon : public COleControl<CSSRibbon, _SSRibbon, __SSRibbon>, public OuterObject {
public:
    static constexpr const CLSID& kClassId = CLSID_SSRibbon;

    HRESULT get_Value(VARIANT_BOOL* pVal) override;
    HRESULT put_Value(VARIANT_BOOL newVal) override;
    DUVE_STORED_PROPERTY(_SSRibbon, GroupNumber, m_group, PropertyChanged("GroupNumber"))
    DUVE_STORED_PROPERTY_REF(_SSRibbon, Picture, m_picture, PropertyChanged("Picture"), InvalidateControl())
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
