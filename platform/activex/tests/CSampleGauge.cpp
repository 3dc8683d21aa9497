/*
 * Keeps a level from 0 to 100 and a caption, and draws the level as a bar. Clicks and property
 * writes both end in put_Level, which checks the range, stores the value and only then tells the
 * container, the screen and the event sinks. DoPropExchange fixes the order of the two values in a
 * stream, Level before Caption.
 */
#include "CSampleGauge.h"

#include "platform/framework/CDC.h"

#include <algorithm>

HRESULT CSampleGauge::get_Level(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_level;
    return S_OK;
}

HRESULT CSampleGauge::put_Level(LONG newVal)
{
    if (newVal < 0 || newVal > 100)
        return E_INVALIDARG;
    if (newVal == m_level)
        return S_OK;
    m_level = newVal;
    PropertyChanged("Level");
    InvalidateControl();
    Fire_LevelChanged(newVal);
    return S_OK;
}

HRESULT CSampleGauge::get_Caption(BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = m_caption.AllocSysString();
    return S_OK;
}

HRESULT CSampleGauge::put_Caption(BSTR newVal)
{
    // SysStringLen of a null BSTR is 0, so null gives an empty caption.
    m_caption = CString(std::u16string_view(newVal ? newVal : u"", SysStringLen(newVal)));
    SetModifiedFlag();
    InvalidateControl();
    return S_OK;
}

void CSampleGauge::DoPropExchange(CPropExchange* px)
{
    PX_Long(px, "Level", m_level, 25);
    PX_String(px, "Caption", m_caption, "Gauge");
}

void CSampleGauge::OnDraw(CDC* dc, const CRect& bounds)
{
    dc->FillSolidRect(&bounds, AmbientBackColor(RGB(255, 255, 255)));
    CRect bar = bounds;
    bar.right = bar.left + bounds.Width() * m_level / 100;
    dc->FillSolidRect(&bar, kGaugeBar);
}

bool CSampleGauge::OnMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result)
{
    if (message != WM_LBUTTONDOWN)
        return false;
    CRect bounds;
    m_window.GetClientRect(&bounds);
    // At a width of 200 a click at x 50 gives 50 * 100 / 200 = 25.
    if (bounds.Width() > 0)
        put_Level(std::clamp(static_cast<LONG>(GET_X_LPARAM(lParam) * 100 / bounds.Width()), LONG(0), LONG(100)));
    result = 0;
    return true;
}
