#pragma once
// Flicker-free painting: a frame is drawn off-screen and reaches the window in one copy; a light
// overlay is drawn over the last full frame without spoiling it.

#include "platform/framework/CBitmap.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CObject.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"

class CSmoothDraw : public CObject {
public:
    CSmoothDraw();
    ~CSmoothDraw() override;
    CSmoothDraw(const CSmoothDraw&) = delete;
    CSmoothDraw& operator=(const CSmoothDraw&) = delete;

    void InitDraw(CWnd* pWnd);
    void ProcessResize(CWnd* pWnd);
    CDC* BeginFullDraw(CDC* pDC);
    void EndFullDraw(CDC* pDC);
    CDC* BeginPartialDraw(CDC* pDC);
    void EndPartialDraw(CDC* pDC) { EndFullDraw(pDC); }
    CDC* BeginFullDrawDynamic(CDC* pDC);
    void EndFullDrawDynamic(CDC* pDC);
    void ChangeBkColor(COLORREF color) { m_rgbBack = color; }

    // The partial bitmap, for telling whether it was made again.
    HBITMAP partialBitmap() const { return m_bmpPartial; }

private:
    void copyToScreen(CDC* pDC);

    CGdiObject* m_pOldBitmap = nullptr;
    CBitmap m_bmpFull;
    CBitmap m_bmpPartial;
    int m_nPartialWidth = 0;
    int m_nPartialHeight = 0;
    CDC m_dcMemory;
    COLORREF m_rgbBack;
    CRect m_rcDraw;
};
