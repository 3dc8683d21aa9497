#pragma once
// The 3-D command button: a caption, a picture, a font and Enabled; Click when the left button is
// released over it (or Space is released). With AutoRepeat, Click comes at once when the button
// goes down and again on a timer while it stays down over the button, and not at the release.

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "controls/common/ClickTracker.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

#include <string>

class CSSCommand : public COleControl<CSSCommand, _SSCommand, __SSCommand>, public OuterObject {
public:
    static constexpr const CLSID& kClassId = CLSID_SSCommand;
    // The timer of the repeated click: a first delay, then the rate.
    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr UINT kFirstDelay = 400;
    static constexpr UINT kRepeatRate = 100;

    DUVE_STORED_PROPERTY(_SSCommand, Caption, m_caption, changed("Caption"))
    HRESULT get_Font(IFontDisp** pVal) override;
    HRESULT putref_Font(IFontDisp* newVal) override;
    HRESULT get_Enabled(VARIANT_BOOL* pVal) override;
    HRESULT put_Enabled(VARIANT_BOOL newVal) override;
    HRESULT get_AutoRepeat(VARIANT_BOOL* pVal) override;
    HRESULT put_AutoRepeat(VARIANT_BOOL newVal) override;
    DUVE_STORED_PROPERTY_REF(_SSCommand, Picture, m_picture, changed("Picture"))

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    HRESULT changed(LPCTSTR name);
    bool inside(LPARAM lParam) const;
    void press(UINT message, WPARAM wParam, LPARAM lParam);
    void release(UINT message, WPARAM wParam, LPARAM lParam);
    void repeat();

    std::u16string m_caption;
    ComPtr<IFontDisp> m_font;
    ComPtr<IPictureDisp> m_picture;
    bool m_enabled = true;
    bool m_autoRepeat = false;
    ClickTracker m_click;
    bool m_pushed = false;
};
