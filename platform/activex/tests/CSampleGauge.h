#pragma once
// The sample control: a bar as long as its level, on the container's background colour; a click
// sets the level. Level and Caption persist.

#include "platform/activex/COleControl.h"
#include "platform/activex/tests/SampleGauge.h"

inline constexpr COLORREF kGaugeBar = RGB(0, 120, 0);

class CSampleGauge : public COleControl<CSampleGauge, ISampleGauge, _ISampleGaugeEvents> {
public:
    static constexpr const CLSID& kClassId = CLSID_SampleGauge;

    HRESULT get_Level(LONG* pVal) override;
    HRESULT put_Level(LONG newVal) override;
    HRESULT get_Caption(BSTR* pVal) override;
    HRESULT put_Caption(BSTR newVal) override;
    HRESULT Reset() override { return put_Level(0); }

    void DoPropExchange(CPropExchange* px) override;
    void OnDraw(CDC* dc, const CRect& bounds) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    LONG m_level = 0;
    CString m_caption;
};
