#include "controls/XFrameClamp/CXLimiter.h"

#include "controls/XFrameClamp/modSubClassing.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

namespace {

constexpr int kFaceSize = 48;

LONG toTwips(LONG pixels, Axis axis) { return RoundHalfEven(pixels * TwipsPerPixel(axis)); }
LONG toPixels(LONG twips, Axis axis) { return RoundHalfEven(twips / TwipsPerPixel(axis)); }

} // namespace

CXLimiter::Limits CXLimiter::limits() const
{
    auto record = m_key.empty() ? nullptr : subclassing::Record(m_key);
    if (!record)
        return m_pending;
    Limits values;
    VARIANT_BOOL limitMin = VARIANT_FALSE;
    VARIANT_BOOL limitMax = VARIANT_FALSE;
    record->get_MinWidth(&values.minWidth);
    record->get_MinHeight(&values.minHeight);
    record->get_MaxWidth(&values.maxWidth);
    record->get_MaxHeight(&values.maxHeight);
    record->get_LimitMin(&limitMin);
    record->get_LimitMax(&limitMax);
    values.limitMin = limitMin != VARIANT_FALSE;
    values.limitMax = limitMax != VARIANT_FALSE;
    return values;
}

HRESULT CXLimiter::store(const Limits& values, LPCTSTR changed)
{
    m_pending = values;
    if (auto record = m_key.empty() ? nullptr : subclassing::Record(m_key)) {
        record->put_MinWidth(values.minWidth);
        record->put_MinHeight(values.minHeight);
        record->put_MaxWidth(values.maxWidth);
        record->put_MaxHeight(values.maxHeight);
        record->put_LimitMin(values.limitMin ? VARIANT_TRUE : VARIANT_FALSE);
        record->put_LimitMax(values.limitMax ? VARIANT_TRUE : VARIANT_FALSE);
    }
    if (changed)
        PropertyChanged(changed);
    return S_OK;
}

HRESULT CXLimiter::get_MaxWidth(LONG* pVal) { return valueOut(toTwips(limits().maxWidth, Axis::Horizontal), pVal); }

HRESULT CXLimiter::put_MaxWidth(LONG newVal)
{
    Limits values = limits();
    values.maxWidth = toPixels(newVal, Axis::Horizontal);
    return store(values, "MaxWidth");
}

HRESULT CXLimiter::get_MaxHeight(LONG* pVal) { return valueOut(toTwips(limits().maxHeight, Axis::Vertical), pVal); }

HRESULT CXLimiter::put_MaxHeight(LONG newVal)
{
    Limits values = limits();
    values.maxHeight = toPixels(newVal, Axis::Vertical);
    return store(values, "MaxHeight");
}

HRESULT CXLimiter::get_MinWidth(LONG* pVal) { return valueOut(toTwips(limits().minWidth, Axis::Horizontal), pVal); }

HRESULT CXLimiter::put_MinWidth(LONG newVal)
{
    Limits values = limits();
    values.minWidth = toPixels(newVal, Axis::Horizontal);
    return store(values, "MinWidth");
}

HRESULT CXLimiter::get_MinHeight(LONG* pVal) { return valueOut(toTwips(limits().minHeight, Axis::Vertical), pVal); }

HRESULT CXLimiter::put_MinHeight(LONG newVal)
{
    Limits values = limits();
    values.minHeight = toPixels(newVal, Axis::Vertical);
    return store(values, "MinHeight");
}

HRESULT CXLimiter::get_LimitMinSize(VARIANT_BOOL* pVal) { return flagOut(limits().limitMin, pVal); }

HRESULT CXLimiter::put_LimitMinSize(VARIANT_BOOL newVal)
{
    Limits values = limits();
    values.limitMin = newVal != VARIANT_FALSE;
    return store(values, "LimitMinSize");
}

HRESULT CXLimiter::get_LimitMaxSize(VARIANT_BOOL* pVal) { return flagOut(limits().limitMax, pVal); }

HRESULT CXLimiter::put_LimitMaxSize(VARIANT_BOOL newVal)
{
    Limits values = limits();
    values.limitMax = newVal != VARIANT_FALSE;
    return store(values, "LimitMaxSize");
}

HRESULT CXLimiter::ShowAbout()
{
    ::MessageBoxW(m_window.m_hWnd, u"XFrameClamp\nWindow-size limiter", u"About Resizer", MB_OK);
    return S_OK;
}

HRESULT CXLimiter::InitNew()
{
    HRESULT hr = COleControl::InitNew();
    m_pending = Limits{};
    m_loaded = false;
    return hr;
}

void CXLimiter::DoPropExchange(CPropExchange* px)
{
    Limits values = limits();
    BOOL limitMin = values.limitMin;
    BOOL limitMax = values.limitMax;
    PX_Long(px, "MinHeight", values.minHeight, 0);
    PX_Long(px, "MinWidth", values.minWidth, 0);
    PX_Long(px, "MaxHeight", values.maxHeight, 0);
    PX_Long(px, "MaxWidth", values.maxWidth, 0);
    PX_Bool(px, "LimitMinSize", limitMin, FALSE);
    PX_Bool(px, "LimitMaxSize", limitMax, FALSE);
    if (!px->IsLoading())
        return;
    values.limitMin = limitMin != FALSE;
    values.limitMax = limitMax != FALSE;
    store(values, nullptr);
    m_loaded = true;
    subclassParentForm();
}

// The record is made with the control's window, under the key of that window; what was set or
// loaded before goes into it.
void CXLimiter::OnCreateControlWindow()
{
    m_key = subclassing::KeyOf(m_window.m_hWnd);
    ComPtr<_CSpec> record;
    const Bstr key{std::u16string_view(m_key)};
    if (FAILED(subclassing::Specs()->Add(static_cast<LONG>(reinterpret_cast<LONG_PTR>(m_window.m_hWnd)), 0, 0, 0, 0,
            VARIANT_FALSE, VARIANT_FALSE, 0, key.get(), record.put()))) {
        m_key.clear();
        return;
    }
    store(m_pending, nullptr);
    m_window.SetWindowPos(nullptr, 0, 0, kFaceSize, kFaceSize, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    subclassParentForm();
}

// Only a limiter loaded from saved properties, running (not in a designer) on a form, serves
// the form.
void CXLimiter::subclassParentForm()
{
    auto record = m_key.empty() ? nullptr : subclassing::Record(m_key);
    if (!record || !m_loaded || !AmbientUserMode())
        return;
    ComPtr<IControlSite> site;
    HWND form = nullptr;
    if (FAILED(GetSite(site.put())) || !site || FAILED(site->GetContainerWindow(&form)) || !form)
        return;
    if ((::GetWindowLongW(form, GWL_STYLE) & WS_CHILD) != 0)
        return;
    record->put_hWnd(static_cast<LONG>(reinterpret_cast<LONG_PTR>(form)));
    subclassing::SubclassForm(record.get());
}

void CXLimiter::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    FillSolidRect(hdc, &bounds, ::GetSysColor(COLOR_BTNFACE));
    // A frame with the minimum and maximum corners marked.
    const RECT outer{4, 4, kFaceSize - 4, kFaceSize - 4};
    Draw3dRect(hdc, &outer, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
    const RECT inner{14, 14, kFaceSize - 14, kFaceSize - 14};
    FillSolidRect(hdc, &inner, RGB(0, 0, 128));
}

bool CXLimiter::OnMessage(UINT message, WPARAM, LPARAM, LRESULT& result)
{
    result = 0;
    if (message != WM_SIZE || !m_window.m_hWnd)
        return false;
    // The face keeps the picture's size.
    CRect client;
    m_window.GetClientRect(&client);
    if (client.Width() != kFaceSize || client.Height() != kFaceSize)
        m_window.SetWindowPos(nullptr, 0, 0, kFaceSize, kFaceSize, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return false;
}
