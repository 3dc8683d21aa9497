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
#include "platform/activex/StoredProperty.h"

namespace xrotary {

class CXSelKnob : public StockProperties<COleControl<CXSelKnob, _XSelKnob, __XSelKnob>>, public RotaryObject {
public:
    static constexpr const CLSID& kClassId = CLSID_XSelKnob;

    CXSelKnob();

    DUVE_STORED_PROPERTY(_XSelKnob, IndicatorColor, m_indicatorColor, changed("DivotColor"))
    DUVE_STORED_PROPERTY(_XSelKnob, KnobColor, m_knobColor, changed("KnobColor"))
    // Stored as given: a position past the items shows the indicator where it would be.
    DUVE_STORED_PROPERTY(_XSelKnob, TickPosition, m_tickPosition, PropertyChanged("TickPosition"), drawKnobPosition(m_tickPosition))
    HRESULT put_TickPositionByKey(VARIANT newVal) override;
    DUVE_STORED_PROPERTY(_XSelKnob, StartAngle, m_startAngle, changed("StartAngle"))
    HRESULT get_TicksSpacingAngle(float* pVal) override;
    HRESULT put_TicksSpacingAngle(float newVal) override;
    DUVE_STORED_PROPERTY(_XSelKnob, KnobRadius, m_knobRadius, changed("KnobRadius"))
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
