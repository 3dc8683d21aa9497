#include "controls/XBoardCtrl/CXPanel.h"

#include "controls/XBoardCtrl/PanelCaption.h"
#include "controls/common/PanelCaptionClip.h"
#include "controls/common/StockEvents.h"
#include "controls/common/StockPropExchange.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

#include <utility>
#include <vector>

namespace {

constexpr OLE_COLOR kDefaultBackColor = 0x8000000F;
constexpr OLE_COLOR kDefaultForeColor = 0x80000012;

std::vector<std::u16string> panelLines(const std::u16string& caption)
{
    std::vector<std::u16string> lines;
    if (caption.empty())
        return lines;
    std::u16string line;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'\r') {
            line += caption[i];
            continue;
        }
        lines.push_back(std::exchange(line, {}));
        if (i + 1 < caption.size() && caption[i + 1] == u'\n')
            ++i;
    }
    lines.push_back(line);
    return lines;
}

} // namespace

ServerModule& CXPanel::serverModule()
{
    static ServerModule module;
    return module;
}

CXPanel::CXPanel()
{
    m_surface.m_backColor = kDefaultBackColor;
    m_surface.m_foreColor = kDefaultForeColor;
    m_surface.m_scaleMode = ScaleMode::Pixels;
}

HRESULT CXPanel::Redraw()
{
    InvalidateControl();
    return S_OK;
}

void CXPanel::DoPropExchange(CPropExchange* px)
{
    const CString name(AmbientDisplayName());
    CString caption = px->IsLoading() ? name : CString(m_caption);
    PX_BackColor(px, m_surface, kDefaultBackColor);
    PX_Long(px, "BorderStyle", m_borderStyle, XBS_SunkenOuter);
    PX_Font(px, m_surface, AmbientFontObject().get());
    PX_ForeColor(px, m_surface, kDefaultForeColor);
    PX_String(px, "Caption", caption, name);
    PX_Long(px, "Alignment", m_alignment, XA_AlignLeft);
    PX_Long(px, "VerticalAlign", m_verticalAlignment, XVA_AlignMiddle);
    PX_Enabled(px, m_surface);
    PX_Long(px, "Left", m_userLeft, 2);
    PX_Long(px, "Top", m_userTop, 2);
    if (!px->IsLoading())
        return;
    m_caption = caption.toUtf16();
    ApplyEnabledToWindow();
}

void CXPanel::OnDraw(CDC* dc, const CRect& bounds)
{
    HDC hdc = dc->GetSafeHdc();
    // The caption's clip of the last redraw goes first, so that the edge is drawn whole.
    SelectClipRgn(hdc, nullptr);
    CControlSurface::Drawing drawing(m_surface, hdc, SIZE{bounds.Width(), bounds.Height()});
    const auto lines = panelLines(m_caption);
    m_surface.m_scaleMode = ScaleMode::Pixels;
    m_surface.Cls();
    const LONG w = bounds.Width();
    const LONG h = bounds.Height();
    RECT whole{0, 0, w, h};
    if (UINT edge = PanelEdgeOf(m_borderStyle))
        DrawEdge(hdc, &whole, edge, BF_RECT);
    PanelCaptionClip clip(m_surface, hdc, RECT{2, 2, w - 2, h - 2});
    std::vector<PanelLine> measures;
    for (const auto& line : lines)
        measures.push_back({m_surface.TextWidth(line), m_surface.TextHeight(line)});
    const auto points = PanelLinePositions(w, h, measures, m_surface.TextHeight(m_caption), m_alignment,
        m_verticalAlignment, m_userLeft, m_userTop);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        m_surface.m_currentX = points[i].x;
        m_surface.m_currentY = points[i].y;
        m_surface.Print(lines[i]);
    }
}

bool CXPanel::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result)
{
    result = 0;
    switch (message) {
    case WM_SIZE:
        InvalidateControl();
        m_window.UpdateWindow();
        Fire_Resize();
        return false;
    default:
        break;
    }
    return FireSurfaceMouseEvents(*this, m_click, m_window, message, wParam, lParam, [](const MouseEventArgs& args) {
        return std::pair{static_cast<float>(args.x), static_cast<float>(args.y)};
    });
}
