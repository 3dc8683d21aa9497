/*
 * Prepares a memory device context for the caller to draw in and copies the result to the screen
 * at the end. Each Begin call must be followed by its End call, since all modes share m_dcMemory,
 * m_rcDraw and m_pOldBitmap. InitDraw has to run before BeginFullDraw, and a partial draw builds
 * on the frame the last full draw left in m_bmpFull.
 */
#include "ruro/Ruro/CSmoothDraw.h"

#include "platform/framework/CClientDC.h"

CSmoothDraw::CSmoothDraw() : m_rgbBack(::GetSysColor(COLOR_WINDOW)) { }

CSmoothDraw::~CSmoothDraw()
{
    // Applies only when a Begin call had no matching End; the bitmap must be deselected before it
    // is deleted.
    if (m_dcMemory.GetSafeHdc() && m_pOldBitmap)
        m_dcMemory.SelectObject(m_pOldBitmap);
}

void CSmoothDraw::InitDraw(CWnd* pWnd)
{
    CClientDC dc(pWnd);
    CRect client;
    pWnd->GetClientRect(&client);
    m_bmpFull.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
}

// The new bitmap holds no frame, so a full draw is needed before the next partial one.
void CSmoothDraw::ProcessResize(CWnd* pWnd)
{
    m_bmpFull.DeleteObject();
    InitDraw(pWnd);
}

CDC* CSmoothDraw::BeginFullDraw(CDC* pDC)
{
    m_dcMemory.CreateCompatibleDC(pDC);
    m_pOldBitmap = m_dcMemory.SelectObject(&m_bmpFull);
    pDC->GetClipBox(&m_rcDraw);
    m_dcMemory.FillSolidRect(&m_rcDraw, m_rgbBack);
    return &m_dcMemory;
}

void CSmoothDraw::copyToScreen(CDC* pDC)
{
    pDC->BitBlt(m_rcDraw.left, m_rcDraw.top, m_rcDraw.Width(), m_rcDraw.Height(), &m_dcMemory, m_rcDraw.left,
        m_rcDraw.top, SRCCOPY);
}

void CSmoothDraw::EndFullDraw(CDC* pDC)
{
    copyToScreen(pDC);
    m_dcMemory.SelectObject(m_pOldBitmap);
    m_pOldBitmap = nullptr;
    m_dcMemory.DeleteDC();
}

CDC* CSmoothDraw::BeginPartialDraw(CDC* pDC)
{
    pDC->GetClipBox(&m_rcDraw);
    // The partial bitmap is kept while the clip box has the same size, which saves creating one
    // per overlay.
    if (!m_bmpPartial.GetSafeHandle() || m_rcDraw.Width() != m_nPartialWidth || m_rcDraw.Height() != m_nPartialHeight) {
        m_bmpPartial.DeleteObject();
        m_bmpPartial.CreateCompatibleBitmap(pDC, m_rcDraw.Width(), m_rcDraw.Height());
        m_nPartialWidth = m_rcDraw.Width();
        m_nPartialHeight = m_rcDraw.Height();
    }
    CDC full;
    full.CreateCompatibleDC(pDC);
    CBitmap* previousFull = full.SelectObject(&m_bmpFull);
    m_dcMemory.CreateCompatibleDC(pDC);
    m_pOldBitmap = m_dcMemory.SelectObject(&m_bmpPartial);
    m_dcMemory.BitBlt(0, 0, m_rcDraw.Width(), m_rcDraw.Height(), &full, m_rcDraw.left, m_rcDraw.top, SRCCOPY);
    full.SelectObject(previousFull);
    // Lets the caller keep using window coordinates. With a clip box starting at (40, 30), the
    // origin (-40, -30) maps that point to the bitmap's corner.
    m_dcMemory.SetViewportOrg(-m_rcDraw.left, -m_rcDraw.top);
    return &m_dcMemory;
}

CDC* CSmoothDraw::BeginFullDrawDynamic(CDC* pDC)
{
    pDC->GetClipBox(&m_rcDraw);
    m_bmpFull.DeleteObject();
    // Made from pDC, because a fresh memory context would yield a monochrome bitmap.
    m_bmpFull.CreateCompatibleBitmap(pDC, m_rcDraw.Width(), m_rcDraw.Height());
    m_dcMemory.CreateCompatibleDC(pDC);
    m_pOldBitmap = m_dcMemory.SelectObject(&m_bmpFull);
    m_dcMemory.SetViewportOrg(-m_rcDraw.left, -m_rcDraw.top);
    m_dcMemory.FillSolidRect(&m_rcDraw, m_rgbBack);
    return &m_dcMemory;
}

void CSmoothDraw::EndFullDrawDynamic(CDC* pDC)
{
    EndFullDraw(pDC);
    m_bmpFull.DeleteObject();
}
