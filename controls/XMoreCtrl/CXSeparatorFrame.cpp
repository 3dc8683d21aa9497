#include "controls/XMoreCtrl/CXSeparatorFrame.h"

#include "controls/XMoreCtrl/SeparatorDrawing.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"
#include "platform/vbrt/Strings.h"

#include <cstdint>
#include <optional>

namespace {

constexpr OLE_COLOR kFrameFace = 0x8000000F;

std::optional<ScaleMode> unitOf(LONG mode)
{
    switch (mode) {
    case esmTwips:
    case esmPoints:
    case esmPixels:
    case esmCharacters:
    case esmInches:
    case esmMillimeters:
    case esmCentimeters:
    case esmHimetric:
        return static_cast<ScaleMode>(mode);
    default:
        // The container's own units and the user scale have no conversion from here.
        return std::nullopt;
    }
}

LONG modeOfUnits(std::u16string_view text)
{
    const std::u16string units = vb::LCase(text);
    const std::pair<const char16_t*, LONG> names[] = {{u"centimeter", esmCentimeters}, {u"character", esmCharacters},
        {u"containerposition", esmContainerPosition}, {u"containersize", esmContainerSize}, {u"himetric", esmHimetric},
        {u"inch", esmInches}, {u"millimeter", esmMillimeters}, {u"point", esmPoints}, {u"twip", esmTwips}};
    for (const auto& [name, mode] : names) {
        if (units == name)
            return mode;
    }
    return esmPixels;
}

} // namespace

void CXSeparatorFrame::takeContainerUnits()
{
    VARIANT units;
    if (!GetAmbientProperty(DISPID_AMBIENT_SCALEUNITS, units) || units.vt != VT_BSTR) {
        m_scaleMode = esmPixels;
        return;
    }
    m_scaleMode = modeOfUnits(std::u16string(units.bstrVal ? units.bstrVal : u"", SysStringLen(units.bstrVal)));
    VariantClear(&units);
}

// Window handles are small numbers here; one that is not gives 0.
HRESULT CXSeparatorFrame::get_hWnd(LONG* pVal)
{
    if (!pVal)
        return E_POINTER;
    const auto value = reinterpret_cast<std::uintptr_t>(m_window.m_hWnd);
    *pVal = value <= 0x7FFFFFFF ? static_cast<LONG>(value) : 0;
    return S_OK;
}

double CXSeparatorFrame::stripHeight() const { return m_surface.TextHeight(m_caption) + 2; }

HRESULT CXSeparatorFrame::scaled(double pixels, Axis axis, float* pVal) const
{
    if (!pVal)
        return E_POINTER;
    auto unit = unitOf(m_scaleMode);
    *pVal = unit ? static_cast<float>(ScaleLength(pixels, ScaleMode::Pixels, *unit, axis)) : 0.0f;
    return S_OK;
}

HRESULT CXSeparatorFrame::get_ScaleLeft(float* pVal) { return scaled(0, Axis::Horizontal, pVal); }

HRESULT CXSeparatorFrame::get_ScaleTop(float* pVal) { return scaled(stripHeight(), Axis::Vertical, pVal); }

HRESULT CXSeparatorFrame::get_ScaleWidth(float* pVal)
{
    CRect bounds;
    if (m_window.m_hWnd)
        m_window.GetClientRect(&bounds);
    return scaled(bounds.Width(), Axis::Horizontal, pVal);
}

// The strip is added to the height, as to the top.
HRESULT CXSeparatorFrame::get_ScaleHeight(float* pVal)
{
    CRect bounds;
    if (m_window.m_hWnd)
        m_window.GetClientRect(&bounds);
    return scaled(bounds.Height() + stripHeight(), Axis::Vertical, pVal);
}

HRESULT CXSeparatorFrame::InitNew()
{
    HRESULT hr = SeparatorControl::InitNew();
    takeContainerUnits();
    return hr;
}

void CXSeparatorFrame::DoPropExchange(CPropExchange* px)
{
    PX_Long(px, "ScaleMode", m_scaleMode, esmPixels);
    PX_Enabled(px, m_surface);
    exchangeLook(px);
    if (!px->IsLoading())
        return;
    repaint();
    updateAccessKey();
}

void CXSeparatorFrame::OnDraw(CDC* dc, const CRect& bounds)
{
    CControlSurface::Drawing drawing(m_surface, dc->GetSafeHdc(), SIZE{bounds.Width(), bounds.Height()});
    FillSolidRect(dc->GetSafeHdc(), &bounds, TranslateColor(kFrameFace));
    DrawSeparator(m_surface, m_caption, std::nullopt);
}

// The window-text messages read and set the caption; a design-mode container keeps them.
bool CXSeparatorFrame::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    if (!AmbientUserMode())
        return false;
    switch (message) {
    case WM_SETTEXT: {
        const auto* text = reinterpret_cast<const char16_t*>(lParam);
        m_caption = text ? std::u16string(text) : std::u16string();
        result = 1;
        return true;
    }
    case WM_GETTEXT:
        result = CopyWindowText(m_caption, wParam, lParam);
        return true;
    case WM_GETTEXTLENGTH:
        result = static_cast<LRESULT>(m_caption.size());
        return true;
    default:
        return false;
    }
}

void CXSeparatorFrame::OnAmbientPropertyChange(DISPID dispid)
{
    if (dispid == DISPID_AMBIENT_SCALEUNITS)
        takeContainerUnits();
}

// The frame takes no focus: its access key hands it to the second control it contains.
void CXSeparatorFrame::OnMnemonicKey(char16_t)
{
    HWND first = m_window.m_hWnd ? ::GetWindow(m_window.m_hWnd, GW_CHILD) : nullptr;
    HWND second = first ? ::GetWindow(first, GW_HWNDNEXT) : nullptr;
    if (second)
        ::SetFocus(second);
}
