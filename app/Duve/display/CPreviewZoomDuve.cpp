/*
 * Draws a small picture of the curves with a grey box marking the graph's current view. Curves,
 * level range and rectangle go to a separate drawing engine and set a dirty flag, which Draw
 * passes on and then clears. The box is kept here as distances and levels, and BoxRect converts it
 * to pixels at each drawing.
 */
#include "app/Duve/display/CPreviewZoomDuve.h"

#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

CPreviewZoomDuve::CPreviewZoomDuve(int left, int top, int width, int height, int curveLimit, int levelScale,
    int decimationMode)
    : m_pEngine(std::make_unique<CL_GRAPHIC_DUVE>(left, top, width, height, 1, 1, curveLimit, 0))
    , m_rect{left, top, left + width, top + height}
{
    m_pEngine->SetLevelScale(levelScale);
    m_pEngine->SetDecimationMode(decimationMode);
}

void CPreviewZoomDuve::AddCurve(const std::int32_t* samples, int count, double start, double end, double threshold,
    COLORREF color, int style)
{
    m_pEngine->AddCurve(samples, count, start, end, threshold);
    // The new curve is the last one, so its index is the count less one.
    m_pEngine->SetCurveStyle(m_pEngine->GetCurveCount() - 1, style, 1, color);
    m_bDirty = TRUE;
}

void CPreviewZoomDuve::SetLevelRange(double minimumDb, double maximumDb)
{
    m_pEngine->SetLevelRange(minimumDb, maximumDb, TRUE);
    m_bDirty = TRUE;
}

void CPreviewZoomDuve::RemoveAllCurves()
{
    while (m_pEngine->GetCurveCount() > 0)
        m_pEngine->RemoveLastCurve();
    m_bDirty = TRUE;
}

void CPreviewZoomDuve::RemoveLastCurve()
{
    if (m_pEngine->GetCurveCount() > 0)
        m_pEngine->RemoveLastCurve();
    m_bDirty = TRUE;
}

void CPreviewZoomDuve::SetRect(const RECT& rect)
{
    m_rect = rect;
    // One pixel on each side stays free for the frame: a rectangle from 10 to 110 gives the engine
    // 98 columns from 11, between frame lines at 10 and 109.
    m_pEngine->SetPlotRect(rect.left + 1, rect.top + 1, rect.right - rect.left - 2, rect.bottom - rect.top - 2);
    m_bDirty = TRUE;
}

void CPreviewZoomDuve::SetDarkScheme(BOOL dark)
{
    m_bDark = dark;
    m_pEngine->SetDarkScheme(dark);
}

void CPreviewZoomDuve::SetBox(double start, double end, double levelMax, double levelMin)
{
    m_dBoxStart = start;
    m_dBoxEnd = end;
    m_dBoxLevelMax = levelMax;
    m_dBoxLevelMin = levelMin;
}

RECT CPreviewZoomDuve::BoxRect() const
{
    double d0 = 0.0;
    double d1 = 0.0;
    double l0 = 0.0;
    double l1 = 0.0;
    m_pEngine->GetDistanceLimits(d0, d1);
    m_pEngine->GetLevelLimits(l0, l1);
    // An empty range gives factor 0 instead of a division by zero, and the box shrinks to its
    // minimum size at the corner. With 100 pixels for distances 0 to 50 the factor is 2, so a view
    // from 10 to 20 spans offsets 20 to 40. Levels count down from the top.
    const double kx = d1 != d0 ? (m_rect.right - m_rect.left) / (d1 - d0) : 0.0;
    const double ky = l1 != l0 ? (m_rect.bottom - m_rect.top) / (l1 - l0) : 0.0;
    RECT box{m_rect.left + static_cast<int>(kx * (m_dBoxStart - d0)), m_rect.top + static_cast<int>(ky * (l1 - m_dBoxLevelMax)),
        m_rect.left + static_cast<int>(kx * (m_dBoxEnd - d0)), m_rect.top + static_cast<int>(ky * (l1 - m_dBoxLevelMin))};
    if (box.right - box.left < 4)
        box.right = box.left + 4;
    if (box.bottom - box.top < 4)
        box.bottom = box.top + 4;
    ++box.bottom;
    return box;
}

void CPreviewZoomDuve::Draw(CDC* dc, BOOL solidGrid)
{
    HDC hdc = dc->GetSafeHdc();
    const int saved = SaveDC(hdc);
    HBRUSH back = CreateSolidBrush(m_bDark ? RGB(0, 0, 0) : RGB(255, 255, 255));
    HPEN pen = CreatePen(PS_SOLID, 1, m_bDark ? RGB(255, 255, 255) : RGB(0, 0, 0));
    IntersectClipRect(hdc, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    SelectObject(hdc, back);
    SelectObject(hdc, pen);
    Rectangle(hdc, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    if (m_pEngine->GetCurveCount() > 0) {
        // The box is painted before the curves so that they stay visible across it.
        HBRUSH grey = CreateSolidBrush(RGB(0xE0, 0xE0, 0xE0));
        SelectObject(hdc, grey);
        const RECT box = BoxRect();
        Rectangle(hdc, box.left, box.top, box.right, box.bottom);
        SelectObject(hdc, back);
        DeleteObject(grey);
        m_pEngine->Draw(hdc, !m_bDirty, solidGrid, FALSE);
        m_bDirty = FALSE;
    }
    // Restoring first takes the pen and brush out of the device context; GDI objects must not be
    // deleted while selected. It also lifts the clipping.
    RestoreDC(hdc, saved);
    DeleteObject(pen);
    DeleteObject(back);
}
