/*
 * Keeps a strip control at its fixed width and paints its three pieces into an off-screen image. A
 * colour change or WM_SIZE calls Draw, which corrects the width first, paints at the resulting
 * size and invalidates the control; OnDraw then paints from the image. Loading only sets the
 * colour and leaves the painting to a later Draw.
 */
#include "controls/ReraTabCtrl/CVertTabFrame.h"

#include "controls/ReraTabCtrl/TabPieces.h"
#include "controls/common/BackImagePaint.h"
#include "platform/activex/PropertyOut.h"
#include "platform/activex/ScaleUnits.h"
#include "platform/activex/ScopedFlag.h"
#include "platform/framework/CDC.h"
#include "platform/gdi/GdiApi.h"

HRESULT CVertTabFrame::Refresh() { return RefreshControl(); }

void CVertTabFrame::DoPropExchange(CPropExchange* px) { PX_Long(px, "Color", m_color, 0); }

// The width goes through the container, which moves the control; that resize draws again.
HRESULT CVertTabFrame::Draw()
{
    if (m_drawBusy || !m_window.m_hWnd)
        return S_OK;
    // A WM_SIZE that arrives while the width is being corrected finds the flag set and returns;
    // the outer call finishes the painting.
    ScopedFlag guard(m_drawBusy);
    CRect client;
    m_window.GetClientRect(&client);
    if (client.Width() != kWidth) {
        // The extender takes twips, so at 15 twips a pixel the width is 12 * 15 = 180. Without one
        // the window is resized directly, keeping its position and height.
        if (auto extender = Extender())
            extender->put_Width(static_cast<float>(kWidth * TwipsPerPixelX()));
        else
            m_window.SetWindowPos(nullptr, 0, 0, kWidth, client.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Read again because the resize may have changed the client area.
        m_window.GetClientRect(&client);
    }
    const int h = client.Height();
    HDC dc = m_back.Prepare(SIZE{client.Width(), h});
    if (!dc)
        return S_OK;
    // Two rows each for top and bottom, the rest for the middle: height 100 gives 0 to 2, 2 to 98
    // and 98 to 100.
    const RECT places[3] = {{0, 0, kWidth, 2}, {0, 2, kWidth, h - 2}, {0, h - 2, kWidth, h}};
    for (int k = 1; k <= 3; ++k) {
        const RECT& place = places[k - 1];
        // Strip ids start at 11001: colour 3, middle piece gives 14002.
        HRESULT hr = DrawTabPiece(dc, 1000 * m_color + 11000 + k, place.left, place.top, place.right - place.left,
            place.bottom - place.top);
        if (FAILED(hr))
            return hr;
    }
    InvalidateControl();
    return S_OK;
}

void CVertTabFrame::OnDraw(CDC* dc, const CRect& bounds)
{
    PaintBackImage(dc->GetSafeHdc(), bounds, m_back, GetSysColor(COLOR_BTNFACE));
}

bool CVertTabFrame::OnMessage(UINT message, WPARAM, LPARAM, LRESULT&)
{
    if (message == WM_SIZE)
        Draw();
    return false;
}
