#pragma once
// One colour tab: a face painted from the nine pieces of its colour (a selected or an unselected
// set), an optional picture centred above a caption of one or more lines, an embossed look in the
// colour's dark and light pair while disabled, and an etched frame when it draws with the focus.
// It draws into its back image when a property or its size changes; gaining or losing the focus
// only shows at the next draw. Space and Enter released on it are a click.

#include "controls/ReraTabCtrl/ReraTabCtrl.h"
#include "controls/ReraTabCtrl/ReraTabModule.h"
#include "platform/activex/CBackImage.h"
#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

#include <string>

class CColorTab : public StockProperties<COleControl<CColorTab, _ColorTab, __ColorTab>>, public ReraTabObject {
public:
    static constexpr const CLSID& kClassId = CLSID_ColorTab;

    CColorTab();

    DUVE_STORED_PROPERTY(_ColorTab, Caption, m_caption, changed("Caption"))
    DUVE_STORED_PROPERTY_REF(_ColorTab, Picture, m_picture, changed("Picture"))
    DUVE_STORED_PROPERTY(_ColorTab, Selected, m_selected, changed("Selected"))
    DUVE_STORED_PROPERTY(_ColorTab, Color, m_color, changed("Color"))
    HRESULT put_HelpFile(BSTR newVal) override;
    HRESULT get_HelpFile(BSTR* pVal) override;
    DUVE_STORED_PROPERTY(_ColorTab, HelpID, m_helpId)

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // The face drawn again into the back image; fails when the colour has no pieces.
    HRESULT Draw();

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    HRESULT changed(LPCTSTR name);
    HRESULT paintPieces(HDC dc, SIZE size);
    HRESULT paintPicture(HDC dc, SIZE size, OLE_COLOR dark);
    void paintCaption(SIZE size, OLE_COLOR dark, OLE_COLOR light);
    void paintFocusFrame(SIZE size, OLE_COLOR dark, OLE_COLOR light);

    CBackImage m_back;
    ComPtr<IPictureDisp> m_picture;
    std::u16string m_caption;
    std::u16string m_helpFile;
    LONG m_color = ETC_BLUE;
    LONG m_helpId = 0;
    bool m_selected = true;
    bool m_hasFocus = false;
    bool m_drawBusy = false;
    ClickTracker m_click;
};
