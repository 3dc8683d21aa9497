#pragma once
// The titled panel: its background, its border (0 none, 1 raised, 2 sunken) and a title band at
// the top: the title text centred in its font and colour between the band's top and bottom
// margins (pixels), with a bevel line under the band when asked.

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/OleColor.h"
#include "platform/activex/StoredProperty.h"

#include <string>

class CiPanelX : public COleControl<CiPanelX, _iPanelX, __iPanelX>, public OuterObject {
public:
    static constexpr const CLSID& kClassId = CLSID_iPanelX;

    DUVE_STORED_PROPERTY(_iPanelX, BackGroundColor, m_backColor, changed("BackGroundColor"))
    HRESULT get_BorderStyle(LONG* pVal) override;
    HRESULT put_BorderStyle(LONG newVal) override;
    DUVE_STORED_PROPERTY(_iPanelX, TitleText, m_title, changed("TitleText"))
    HRESULT get_TitleFont(IFontDisp** pVal) override;
    HRESULT putref_TitleFont(IFontDisp* newVal) override;
    HRESULT get_TitleMarginTop(LONG* pVal) override;
    HRESULT put_TitleMarginTop(LONG newVal) override;
    HRESULT get_TitleMarginBottom(LONG* pVal) override;
    HRESULT put_TitleMarginBottom(LONG newVal) override;
    DUVE_STORED_PROPERTY(_iPanelX, ShowTitleBevel, m_titleBevel, changed("ShowTitleBevel"))
    DUVE_STORED_PROPERTY(_iPanelX, TitleFontColor, m_titleColor, changed("TitleFontColor"))

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;

    // The title band's height in pixels: the margins and the title font's line.
    int TitleBandHeight();

private:
    HRESULT changed(LPCTSTR name);
    IFontDisp* titleFont();

    OLE_COLOR m_backColor = 0x8000000F;
    LONG m_borderStyle = 1;
    std::u16string m_title;
    ComPtr<IFontDisp> m_titleFont;
    LONG m_marginTop = 2;
    LONG m_marginBottom = 2;
    bool m_titleBevel = true;
    OLE_COLOR m_titleColor = 0;
};
