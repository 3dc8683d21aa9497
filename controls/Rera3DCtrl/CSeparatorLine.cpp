/*
 * Draws an etched line from a dark and a light stroke side by side, and holds the window two
 * pixels thick across its direction. m_orientation decides both which side is held and which way
 * the strokes run. The thickness is applied when the window is created and again after each
 * WM_SIZE.
 */
#include "controls/Rera3DCtrl/CSeparatorLine.h"

#include "controls/common/StockPropExchange.h"
#include "platform/activex/PropertyOut.h"
#include "platform/framework/CDC.h"

using namespace rera3d;

namespace {

constexpr OLE_COLOR kLineShadow = 0x80000010;
constexpr OLE_COLOR kLineHighlight = 0x80000014;
constexpr int kThickness = 2;

} // namespace

// The line looks the same either way.
HRESULT CSeparatorLine::StockPropertyChanged(StockProperty property)
{
    PropertyChanged(StockPropertyName(property));
    return S_OK;
}

void CSeparatorLine::DoPropExchange(CPropExchange* px)
{
    PX_Enabled(px, m_surface);
    PX_Long(px, "Orientation", m_orientation, 0);
    if (!px->IsLoading())
        return;
    InvalidateControl();
}

void CSeparatorLine::keepThickness()
{
    CRect bounds;
    m_window.GetClientRect(&bounds);
    // Only the side across the line is forced: a horizontal line given 100 x 30 becomes 100 x 2, a
    // vertical one 2 x 30.
    const int width = m_orientation != 0 ? kThickness : bounds.Width();
    const int height = m_orientation != 0 ? bounds.Height() : kThickness;
    // SetWindowPos causes another WM_SIZE and so another call; the second finds the size right and
    // stops.
    if (width != bounds.Width() || height != bounds.Height())
        m_window.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CSeparatorLine::OnCreateControlWindow() { keepThickness(); }

void CSeparatorLine::OnDraw(CDC* dc, const CRect& bounds)
{
    CControlSurface::Drawing drawing(m_surface, dc->GetSafeHdc(), SIZE{bounds.Width(), bounds.Height()});
    m_surface.m_scaleMode = ScaleMode::Pixels;
    m_surface.Cls();
    const double w = bounds.Width();
    const double h = bounds.Height();
    if (m_orientation == OrientHorizontal) {
        m_surface.Line(0, 0, w, 0, kLineShadow);
        m_surface.Line(0, 1, w, 1, kLineHighlight);
    } else {
        m_surface.Line(0, 0, 0, h, kLineShadow);
        m_surface.Line(1, 0, 1, h, kLineHighlight);
    }
}

bool CSeparatorLine::OnMessage(UINT message, WPARAM, LPARAM, LRESULT&)
{
    if (message == WM_SIZE) {
        InvalidateControl();
        keepThickness();
    }
    // WM_SIZE is reported as not handled too, so its usual processing still follows.
    return false;
}
