#pragma once
// The header bar: 20 pixels high, painted from the left end, body and right end bitmaps of one of
// seven colours, with a one-line caption near its left end.

#include "controls/Rera3DCtrl/Rera3DCtrl.h"
#include "controls/Rera3DCtrl/Rera3DModule.h"
#include "controls/common/ClickTracker.h"
#include "controls/common/StockProperties.h"
#include "platform/activex/COleControl.h"
#include "platform/activex/StoredProperty.h"

#include <optional>
#include <string>

class CHorzHeader : public StockProperties<COleControl<CHorzHeader, rera3d::_HorzHeader, rera3d::__HorzHeader>>,
                    public Rera3DObject {
public:
    static constexpr const CLSID& kClassId = rera3d::CLSID_HorzHeader;

    CHorzHeader();

    DUVE_STORED_PROPERTY(_HorzHeader, Caption, m_caption, PropertyChanged("Caption"), Refresh())
    HRESULT get_Color(rera3d::RERA_FRAME_COLOR* pVal) override;
    HRESULT put_Color(rera3d::RERA_FRAME_COLOR newVal) override;

    HRESULT InitNew() override;
    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnCreateControlWindow() override;

    // The first bitmap of a colour's set: (colour + 1) x 1000; none when that overflows.
    static std::optional<LONG> BitmapBase(LONG colour);

private:
    HRESULT StockPropertyChanged(StockProperty property) override;
    void keepHeight();

    std::u16string m_caption;
    LONG m_color = 0;
    ClickTracker m_click;
};
