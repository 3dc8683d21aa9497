/*
 * Declares the control object behind the zoom strip, which hosts its panel, lines and buttons as
 * child controls and keeps a site and an interface pointer for each. The six modes are addressed
 * by one index from 0 to 5 in the property accessors, the site array and the button array, so the
 * three must stay in step. Property calls and button events meet here: the pressed button stands
 * for the current mode, and changes to size, orientation or the normal-size button lead to a new
 * layout from the geometry functions.
 */
#pragma once
// The graph zoom strip: a framed panel captioned "Zoom Control" holding six mutually exclusive
// mode buttons and a normal-size button, in a row or a column. It reports the chosen mode and
// requests for the full extent; the host applies them to its graph.

#include "controls/OuterControls/OuterControls.h"
#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/XBoardCtrl/XBoardCtrl.h"
#include "controls/XMagnifier/XMagnifier.h"
#include "controls/XMagnifier/ZoomStripGeometry.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/CControlSite.h"
#include "platform/activex/EventConnection.h"
#include "platform/com/ServerModule.h"
#include "platform/activex/StoredProperty.h"

#include <array>
#include <string>

namespace xmagnifier {

class CZoomControl : public COleControl<CZoomControl, _ZoomControl, __ZoomControl> {
public:
    static constexpr const CLSID& kClassId = CLSID_ZoomControl;
    static ServerModule& serverModule();

    // A number that is no mode is refused with CTL_E_ELEMENTNOTFOUND and leaves the pressed button
    // as it was; the tests pin this with 7.
    HRESULT put_ZoomMode(eZoomMode newVal) override;
    // Reads 6, one past the last index, while no button is pressed, so callers must not use the
    // result as an index unchecked.
    HRESULT get_ZoomMode(eZoomMode* pVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    // Both the minimum size and the button size depend on this flag, so a change has to reach
    // both. The change is announced as "ShowZoomNormal", not under the property's own name.
    DUVE_STORED_PROPERTY(_ZoomControl, NormalSizeButtonVisible, m_normalShown, PropertyChanged("ShowZoomNormal"), applyMinimumSize(), arrangeStrip())
    HRESULT get_Orientation(eOrientation* pVal) override;
    HRESULT put_Orientation(eOrientation newVal) override;
    HRESULT get_ZoomXYEnabled(VARIANT_BOOL* pVal) override { return modeEnabled(0, pVal); }
    HRESULT put_ZoomXYEnabled(VARIANT_BOOL newVal) override { return enableMode(0, newVal); }
    HRESULT get_ZoomXEnabled(VARIANT_BOOL* pVal) override { return modeEnabled(1, pVal); }
    HRESULT put_ZoomXEnabled(VARIANT_BOOL newVal) override { return enableMode(1, newVal); }
    HRESULT get_ZoomYEnabled(VARIANT_BOOL* pVal) override { return modeEnabled(2, pVal); }
    HRESULT put_ZoomYEnabled(VARIANT_BOOL newVal) override { return enableMode(2, newVal); }
    HRESULT get_ZoomInEnabled(VARIANT_BOOL* pVal) override { return modeEnabled(3, pVal); }
    HRESULT put_ZoomInEnabled(VARIANT_BOOL newVal) override { return enableMode(3, newVal); }
    HRESULT get_ZoomOutEnabled(VARIANT_BOOL* pVal) override { return modeEnabled(4, pVal); }
    HRESULT put_ZoomOutEnabled(VARIANT_BOOL newVal) override { return enableMode(4, newVal); }
    HRESULT get_DragEnabled(VARIANT_BOOL* pVal) override { return modeEnabled(5, pVal); }
    HRESULT put_DragEnabled(VARIANT_BOOL newVal) override { return enableMode(5, newVal); }
    HRESULT get_UnZoomEnabled(VARIANT_BOOL* pVal) override;
    HRESULT put_UnZoomEnabled(VARIANT_BOOL newVal) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The parts' windows, for the tests and the gallery.
    HWND PanelWindow() const { return windowOf(m_panelSite); }
    // An index outside 0 to 5 gives null, as does a part whose site does not exist yet.
    HWND ModeWindow(int index) const { return index >= 0 && index < 6 ? windowOf(m_modeSites[index]) : nullptr; }
    HWND SeparatorWindow() const { return windowOf(m_separatorSite); }
    HWND NormalSizeWindow() const { return windowOf(m_normalSite); }
    HWND HeaderLineWindow() const { return windowOf(m_headerSite); }

private:
    static HWND windowOf(const ComPtr<CControlSite>& site) { return site ? site->GetControlHwnd() : nullptr; }
    HRESULT modeEnabled(int index, VARIANT_BOOL* pVal);
    HRESULT enableMode(int index, VARIANT_BOOL newVal);
    bool createChildren();
    void connectEvents();
    void applyMinimumSize();
    void arrangeStrip();
    // Disabling the pressed mode leads here, and the tests expect exactly one ZoomModeChanged with
    // 5, even when the disabled mode is pan itself.
    void fallBackToPan();
    bool isPressed(int index) const;

    // A new strip is expected to save nothing to a property bag, so the starting values of
    // caption, visibility and orientation must match the defaults used for saving.
    std::u16string m_caption = u"Zoom Control";
    bool m_normalShown = true;
    eOrientation m_orientation = EOr_Horizontal;
    // While the strip presses pan itself, the button's own report is not passed on.
    bool m_fallingBack = false;
    ComPtr<CControlSite> m_panelSite;
    ComPtr<CControlSite> m_headerSite;
    ComPtr<CControlSite> m_separatorSite;
    ComPtr<CControlSite> m_normalSite;
    std::array<ComPtr<CControlSite>, 6> m_modeSites;
    ComPtr<_XPanel> m_panel;
    ComPtr<rera3d::_SeparatorLine> m_separator;
    ComPtr<rera3d::_SeparatorLine> m_header;
    ComPtr<_SSCommand> m_normal;
    std::array<ComPtr<_SSRibbon>, 6> m_modes;
    std::array<ComPtr<IUnknown>, 7> m_sinks;
    // Members are destroyed in reverse order, so the connections go first, then the sinks, then
    // the button pointers and the sites; keep this array last.
    std::array<EventConnection, 7> m_connections;
};

} // namespace xmagnifier
