#include "controls/OuterControls/CiPanelX.h"

#include "platform/activex/CPropExchange.h"
#include "platform/activex/ControlErrors.h"
#include "platform/activex/OleObjects.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

HRESULT CiPanelX::changed(LPCTSTR name)
{
    PropertyChanged(name);
    InvalidateControl();
    return S_OK;
}

HRESULT CiPanelX::get_BorderStyle(LONG* pVal) { return valueOut(m_borderStyle, pVal); }

HRESULT CiPanelX::put_BorderStyle(LONG newVal)
{
    if (newVal < 0 || newVal > 2)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_borderStyle = newVal;
    return changed("BorderStyle");
}

HRESULT CiPanelX::get_TitleFont(IFontDisp** pVal) { return objectOut(m_titleFont, pVal); }

HRESULT CiPanelX::putref_TitleFont(IFontDisp* newVal)
{
    if (!newVal)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_titleFont = newVal;
    return changed("TitleFont");
}

HRESULT CiPanelX::get_TitleMarginTop(LONG* pVal) { return valueOut(m_marginTop, pVal); }

HRESULT CiPanelX::put_TitleMarginTop(LONG newVal)
{
    if (newVal < 0)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_marginTop = newVal;
    return changed("TitleMarginTop");
}

HRESULT CiPanelX::get_TitleMarginBottom(LONG* pVal) { return valueOut(m_marginBottom, pVal); }

HRESULT CiPanelX::put_TitleMarginBottom(LONG newVal)
{
    if (newVal < 0)
        return CTL_E_INVALIDPROPERTYVALUE;
    m_marginBottom = newVal;
    return changed("TitleMarginBottom");
}

void CiPanelX::DoPropExchange(CPropExchange* px)
{
    DWORD back = m_backColor, titleColor = m_titleColor;
    PX_Color(px, "BackGroundColor", back, 0x8000000F);
    PX_Long(px, "BorderStyle", m_borderStyle, 1);
    CString title{std::u16string_view(m_title)};
    PX_String(px, "TitleText", title, "");
    PX_Font(px, "TitleFont", m_titleFont, AmbientFontObject().get());
    PX_Long(px, "TitleMarginTop", m_marginTop, 2);
    PX_Long(px, "TitleMarginBottom", m_marginBottom, 2);
    BOOL bevel = m_titleBevel;
    PX_Bool(px, "ShowTitleBevel", bevel, TRUE);
    PX_Color(px, "TitleFontColor", titleColor, 0);
    if (px->IsLoading()) {
        m_backColor = back;
        m_titleColor = titleColor;
        m_title = title.toUtf16();
        m_titleBevel = bevel != FALSE;
    }
}

IFontDisp* CiPanelX::titleFont()
{
    if (!m_titleFont)
        m_titleFont = AmbientFontObject();
    return m_titleFont.get();
}

int CiPanelX::TitleBandHeight()
{
    HDC screen = ::GetDC(nullptr);
    HFONT font = titleFont() ? CreateFontFromDisp(titleFont()) : nullptr;
    HGDIOBJ old = ::SelectObject(screen, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(screen, &metrics);
    ::SelectObject(screen, old);
    if (font)
        ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return static_cast<int>(m_marginTop + metrics.tmHeight + m_marginBottom);
}

void CiPanelX::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    HBRUSH back = ::CreateSolidBrush(TranslateColor(m_backColor));
    RECT area = bounds;
    ::FillRect(hdc, &area, back);
    ::DeleteObject(back);
    if (m_borderStyle != 0)
        ::DrawEdge(hdc, &area, m_borderStyle == 1 ? EDGE_RAISED : EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    const int band = TitleBandHeight();
    RECT title{area.left, area.top + m_marginTop, area.right, area.top + band - m_marginBottom};
    HFONT font = titleFont() ? CreateFontFromDisp(titleFont()) : nullptr;
    HGDIOBJ old = ::SelectObject(hdc, font ? static_cast<HGDIOBJ>(font) : ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, TranslateColor(m_titleColor));
    ::DrawTextW(hdc, m_title.c_str(), static_cast<int>(m_title.size()), &title, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    ::SelectObject(hdc, old);
    if (font)
        ::DeleteObject(font);
    if (m_titleBevel) {
        RECT bevel{area.left + 2, area.top + band, area.right - 2, area.top + band + 2};
        ::DrawEdge(hdc, &bevel, EDGE_ETCHED, BF_TOP);
    }
}
