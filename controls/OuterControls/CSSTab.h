#pragma once
// The tab strip: Tabs tabs in rows of TabsPerRow from the top, each row TabHeight high, and the
// body below them. A click on a tab makes it the current one (Tab) and raises Click with the tab
// that was current before; a put of Tab raises it too. Captions are kept per tab.

#include "controls/OuterControls/OuterControls.h"
#include "controls/OuterControls/OuterModule.h"
#include "platform/activex/COleControl.h"

#include <string>
#include <vector>

class CSSTab : public COleControl<CSSTab, _SSTab, __SSTab>, public OuterObject {
public:
    static constexpr const CLSID& kClassId = CLSID_SSTab;

    CSSTab();

    HRESULT get_TabsPerRow(SHORT* pVal) override;
    HRESULT put_TabsPerRow(SHORT newVal) override;
    HRESULT get_Tabs(SHORT* pVal) override;
    HRESULT put_Tabs(SHORT newVal) override;
    HRESULT get_Tab(SHORT* pVal) override;
    HRESULT put_Tab(SHORT newVal) override;
    HRESULT get_TabHeight(float* pVal) override;
    HRESULT get_TabCaption(SHORT Index, BSTR* pVal) override;
    HRESULT put_TabCaption(SHORT Index, BSTR newVal) override;
    HRESULT get_Font(IFontDisp** pVal) override;
    HRESULT putref_Font(IFontDisp* newVal) override;

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    // A tab's rectangle in pixels of the control, and the tab at a point (-1 for none).
    RECT TabRect(int index);
    int TabAt(POINT point);

private:
    int rowHeight();
    void select(int index);

    std::vector<std::u16string> m_captions;
    ComPtr<IFontDisp> m_font;
    SHORT m_tabsPerRow = 3;
    SHORT m_current = 0;
};
