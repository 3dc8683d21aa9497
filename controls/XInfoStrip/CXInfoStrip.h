#pragma once
// The panel status bar: one row of panels drawn on the bar's own surface, one of them (the
// auto-fit panel) taking the room the others leave. It tells the host which panel was clicked,
// shows the tooltip of the panel under the mouse and moves sibling controls of its form into the
// panels named after them. In its standard mode it builds the status, battery, lockout, date and
// time panels itself and keeps the date and time current every second.

#include "controls/XInfoStrip/CEvents.h"
#include "controls/XInfoStrip/CPanel.h"
#include "controls/XInfoStrip/XInfoStrip.h"
#include "controls/XInfoStrip/XInfoStripModule.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/ItemCollection.h"

#include <string>

namespace xinfostrip {

class CXInfoStrip : public StockProperties<COleControl<CXInfoStrip, _XInfoStrip, __XInfoStrip>>,
                    public XInfoStripObject,
                    private CEvents::BarListener {
    using Stock = StockProperties<COleControl<CXInfoStrip, _XInfoStrip, __XInfoStrip>>;

public:
    static constexpr const CLSID& kClassId = CLSID_XInfoStrip;
    using XInfoStripObject::serverModule;

    CXInfoStrip();
    ~CXInfoStrip();

    HRESULT get_ScaleMode(SHORT* pVal) override;
    HRESULT put_ScaleMode(SHORT newVal) override;
    HRESULT get_QvtStatusBar(VARIANT_BOOL* pVal) override;
    HRESULT put_QvtStatusBar(VARIANT_BOOL newVal) override;
    HRESULT PanelAdd(BSTR Key, VARIANT Value, float PanelWidth, VARIANT IndexBefore, _CPanel** pVal) override;
    HRESULT get_PanelExists(VARIANT Index, VARIANT_BOOL* pVal) override;
    HRESULT get_Item(VARIANT Index, _CPanel** pVal) override;
    HRESULT get_PanelCount(LONG* pVal) override;
    HRESULT PanelRemove(VARIANT Index) override;
    HRESULT get_NewEnum(IUnknown** pVal) override;
    // Panels that showed the bar's colour or font follow it; the others keep their own.
    HRESULT put_ForeColor(ULONG newVal) override;
    HRESULT putref_Font(IFontDisp* newVal) override;
    HRESULT Refresh() override;
    HRESULT CorrectAutoFit() override;
    HRESULT get_StatusText(BSTR* pVal) override;
    HRESULT put_StatusText(BSTR newVal) override;
    HRESULT get_LockoutModeText(BSTR* pVal) override;
    HRESULT put_LockoutModeText(BSTR newVal) override;
    HRESULT Draw() override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;
    void OnAmbientPropertyChange(DISPID dispid) override;

    // The clock's tick, as the timer calls it every second.
    void Tick();
    bool ClockRunning() const { return m_clockRunning; }

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    void OnPanelDirty(const std::u16string& key, const std::u16string& propertyName) override;
    void OnPanelSetSize(const std::u16string& key) override;
    void OnPanelSetBound(const std::u16string& key, bool boundValue) override;
    void OnVisible(const std::u16string& key, bool visible) override;

    CPanel* panelAt(size_t position) const;
    CPanel* panelOf(const VARIANT& index) const;
    CPanel* panelOfKey(std::u16string_view key) const;
    size_t PanelIndexOfKey(std::u16string_view key) const;
    SIZE surfaceSize() const;
    void scaleModeFromContainer();
    void broadcastScaleRatios();
    LONG MeasureTextWidth(std::u16string_view text) const;
    void relayout();
    void onResize();
    void DrawPanel(HDC dc, CPanel& panel, bool fill);
    void DrawPanelParts(HDC dc, const CPanel& panel, bool fill) const;
    void redrawPanel(CPanel& panel);
    void drawRow(HDC dc);
    void UpdateHoverPanel();
    void ArrangeBoundControls();
    void BuildStandardPanels();
    void setClock(bool running);
    HRESULT addPanel(const char16_t* key, const VARIANT& value, float width, CPanel** panel);
    HRESULT textOfPanel(const char16_t* key, BSTR* pVal) const;
    HRESULT setTextOfPanel(const char16_t* key, BSTR newVal);
    void onMouse(UINT message, LPARAM lParam);
    void onClick(bool doubleClick);

    ItemCollection m_panels;
    // The font put on the bar; drawing leaves the surface with the last panel's.
    ComPtr<IFontDisp> m_controlFont;
    EventsRef m_relay;
    bool m_standard = true;
    bool m_bounding = false;
    RECT m_hoverRect{};
    std::u16string m_hoverKey;
    POINT m_lastMouse{};
    bool m_clockRunning = false;
    bool m_buttonDown = false;
    bool m_arranging = false;
};

} // namespace xinfostrip
