/*
 * Keeps a two-state button whose value changes go through setValue(), whether they come from a
 * click or from put_Value; loading writes the fields directly and raises no events. Pressing a
 * grouped button makes releaseGroup() walk the sibling windows and put False to the others through
 * their COM interface.
 */
#include "controls/OuterControls/CSSRibbon.h"

#include "platform/activex/CControlHost.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"

HRESULT CSSRibbon::get_Value(VARIANT_BOOL* pVal) { return flagOut(m_value, pVal); }

HRESULT CSSRibbon::put_Value(VARIANT_BOOL newVal)
{
    setValue(newVal != VARIANT_FALSE);
    return S_OK;
}

HRESULT CSSRibbon::get_Enabled(VARIANT_BOOL* pVal) { return flagOut(m_enabled, pVal); }

HRESULT CSSRibbon::put_Enabled(VARIANT_BOOL newVal)
{
    SetEnabledState(m_enabled, newVal);
    PropertyChanged("Enabled");
    InvalidateControl();
    return S_OK;
}

void CSSRibbon::DoPropExchange(CPropExchange* px)
{
    BOOL value = m_value, enabled = m_enabled;
    PX_Bool(px, "Value", value, FALSE);
    PX_Short(px, "GroupNumber", m_group, 0);
    PX_Bool(px, "Enabled", enabled, TRUE);
    PX_Picture(px, "Picture", m_picture);
    if (px->IsLoading()) {
        m_value = value != FALSE;
        m_enabled = enabled != FALSE;
    }
}

void CSSRibbon::OnDraw(CDC* dc, const CRect& bounds)
{
    DrawButtonFace3D(dc->GetSafeHdc(), bounds, m_value, m_enabled, {}, nullptr, m_picture.get());
}

void CSSRibbon::setValue(bool value)
{
    // An unchanged value stops here, so clicking the pressed button of a group raises no second
    // Click.
    if (value == m_value)
        return;
    m_value = value;
    // The others are released before this button's own events. With A pressed, a click on B in the
    // same group gives A's Click(0), then B's Click(-1). Releasing never enters releaseGroup(), so
    // the calls don't bounce between buttons.
    if (m_value)
        releaseGroup();
    PropertyChanged("Value");
    InvalidateControl();
    Fire_Click(m_value ? -1 : 0);
}

// The group is the ribbon buttons with the same number among the window's siblings.
void CSSRibbon::releaseGroup()
{
    if (m_group <= 0 || !m_window.m_hWnd)
        return;
    HWND parent = ::GetParent(m_window.m_hWnd);
    for (HWND sibling = ::GetWindow(parent, GW_CHILD); sibling; sibling = ::GetWindow(sibling, GW_HWNDNEXT)) {
        // Siblings that aren't ribbon buttons yield no interface here and are skipped below.
        auto other = comQuery<_SSRibbon>(CControlHost::GetControlUnknown(sibling));
        SHORT group = 0;
        if (sibling == m_window.m_hWnd || !other || FAILED(other->get_GroupNumber(&group)) || group != m_group)
            continue;
        other->put_Value(VARIANT_FALSE);
    }
}

bool CSSRibbon::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    if (message != WM_LBUTTONDOWN)
        return false;
    result = 0;
    if (m_enabled)
        setValue(m_group > 0 || !m_value);
    return true;
}
