#pragma once
// The application button list: one row of large push buttons, one per entry of ListButtons, on a
// strip that slides inside a viewport between a left and a right arrow button, one button pitch
// per click. Geometry is kept in twips, as the layout rules are written.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/ReraButtonList/ButtonListModule.h"
#include "controls/ReraButtonList/ReraButtonList.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/CPictureBox.h"
#include "platform/activex/EventConnection.h"
#include "platform/framework/CWnd.h"
#include "platform/activex/StoredProperty.h"

#include <functional>
#include <vector>

namespace rerabuttonlist {

class CButtonList : public StockProperties<COleControl<CButtonList, _ButtonList, __ButtonList>>,
                    public ButtonListObject,
                    private CPictureBoxEvents {
public:
    static constexpr const CLSID& kClassId = CLSID_ButtonList;

    CButtonList();

    DUVE_STORED_PROPERTY_REF(_ButtonList, ListButtons, m_list)
    HRESULT RefreshButtons() override;
    HRESULT get_NbButtons(LONG* pVal) override;
    HRESULT get_HelpFile(BSTR* pVal) override;
    HRESULT put_HelpFile(BSTR newVal) override;
    DUVE_STORED_PROPERTY(_ButtonList, HelpID, m_helpId, PropertyChanged("HelpID"), applyHelpId())

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The parts' windows, for the tests and the gallery.
    HWND ScrollLeftWindow() const { return windowOf(m_scrollLeft.site); }
    HWND ScrollRightWindow() const { return windowOf(m_scrollRight.site); }
    HWND ViewportWindow() const { return m_viewport.m_hWnd; }
    HWND StripWindow() const { return m_strip.m_hWnd; }
    size_t ButtonCount() const { return m_buttons.size(); }
    HWND ButtonWindow(size_t index) const { return index < m_buttons.size() ? windowOf(m_buttons[index].site) : nullptr; }

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    struct Part {
        ComPtr<CControlSite> site;
        ComPtr<rera3d::_PushButton> button;
        ComPtr<IUnknown> sink;
        EventConnection connection;
    };

    static HWND windowOf(const ComPtr<CControlSite>& site) { return site ? site->GetControlHwnd() : nullptr; }
    bool makeButton(Part& part, HWND parent, const RECT& pixels, UINT id, std::function<void()> onClick);
    bool addEntryButton();
    void arrangeControls();
    void sizeStrip(double heightTwips);
    void moveStrip(double leftTwips);
    void updateScrollButtons();
    void applyFont();
    void applyBackColor();
    void applyHelpId();
    void fireMouse(UINT message, WPARAM wParam, LPARAM lParam);

    ComPtr<_colButtons> m_list;
    std::u16string m_helpFile;
    LONG m_helpId = 0;
    Part m_scrollLeft;
    Part m_scrollRight;
    // Picture boxes in the list's back colour: what the row uncovers as it scrolls is cleared.
    CPictureBox m_viewport {*this};
    CPictureBox m_strip {*this};
    std::vector<Part> m_buttons;
    // The strip's place in the viewport, in twips.
    double m_stripLeft = 0;
    double m_stripWidth = 2325;
};

} // namespace rerabuttonlist
