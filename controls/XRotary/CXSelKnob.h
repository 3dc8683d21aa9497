#pragma once
// The knob selector: a round knob with a ring of ticks and captions, one per item of KnobItems,
// and an indicator dot on its face at the selected position. The user turns it with the pointer,
// the keys and the wheel; PositionIsChanging follows a drag, PositionChanged every turn. It draws
// into its back image when something changes; a paint copies the image.

#include "controls/XRotary/RotaryModule.h"
#include "controls/XRotary/XRotary.h"
#include "controls/XRotary/colKnobItems.h"
#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/CBackImage.h"
#include "platform/activex/COleControl.h"

namespace xrotary {

class CXSelKnob : public StockProperties<COleControl<CXSelKnob, _XSelKnob, __XSelKnob>>, public RotaryObject {
public:
    static constexpr const CLSID& kClassId = CLSID_XSelKnob;

    CXSelKnob();

    HRESULT get_IndicatorColor(ULONG* pVal) override;
    HRESULT put_IndicatorColor(ULONG newVal) override;
    HRESULT get_KnobColor(ULONG* pVal) override;
    HRESULT put_KnobColor(ULONG newVal) override;
    HRESULT get_TickPosition(SHORT* pVal) override;
    HRESULT put_TickPosition(SHORT newVal) override;
    HRESULT put_TickPositionByKey(VARIANT newVal) override;
    HRESULT get_StartAngle(float* pVal) override;
    HRESULT put_StartAngle(float newVal) override;
    HRESULT get_TicksSpacingAngle(float* pVal) override;
    HRESULT put_TicksSpacingAngle(float newVal) override;
    HRESULT get_KnobRadius(double* pVal) override;
    HRESULT put_KnobRadius(double newVal) override;
    HRESULT get_KnobItems(_colKnobItems** pVal) override;
    HRESULT get_SelectedItem(_CKnobItem** pVal) override;
    HRESULT Refresh() override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    std::vector<CLSID> PropertyPages() const override { return {CLSID_Appearance, CLSID_Ticks}; }

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    HRESULT changed(LPCTSTR name);
    SIZE clientSize() const;
    void drawKnob();
    void drawKnobPosition(int position);
    void drawCaptions(HDC dc, int cx, int cy);
    // The position a pointer at (x, y) names; -1 for none.
    int tickAt(int x, int y) const;
    bool onKnob(int x, int y) const;
    void rotate(bool forward);
    void onButtonDown(int x, int y);
    void onMouseMove(WPARAM buttons, int x, int y);
    void onButtonUp(int x, int y);
    void onFocus(bool gained);

    ComPtr<colKnobItems> m_items;
    CBackImage m_back;
    ClickTracker m_press;
    double m_knobRadius = 35;
    float m_startAngle = 270;
    float m_spacingAngle = 45;
    OLE_COLOR m_knobColor = 0;
    OLE_COLOR m_indicatorColor = 0xFFFFFF;
    SHORT m_tickPosition = 0;
    bool m_hasFocus = false;
    bool m_dragging = false;
    bool m_mouseDown = false;
};

} // namespace xrotary
