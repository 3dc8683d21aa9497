#pragma once
// The overview in the plot's top-right corner: every curve at full range and a grey box where the
// graph's view lies. It draws into the graph window's device context with an engine of its own.

#include "app/Duve/display/CL_GRAPHIC_DUVE.h"

#include <memory>

class CDC;

class CPreviewZoomDuve {
public:
    CPreviewZoomDuve(int left, int top, int width, int height, int curveLimit, int levelScale, int decimationMode);

    void AddCurve(const std::int32_t* samples, int count, double start, double end, double threshold, COLORREF color,
        int style);
    void SetLevelRange(double minimumDb, double maximumDb);
    void RemoveAllCurves();
    void RemoveLastCurve();
    void SetRect(const RECT& rect);
    const RECT& GetRect() const { return m_rect; }
    void SetDarkScheme(BOOL dark);
    void Invalidate() { m_bDirty = TRUE; }
    BOOL IsDirty() const { return m_bDirty; }
    CL_GRAPHIC_DUVE* GetEngine() const { return m_pEngine.get(); }
    // The graph's view: distances, and levels in dB.
    void SetBox(double start, double end, double levelMax, double levelMin);
    // The box in pixels: at least 4 wide and high.
    RECT BoxRect() const;
    void Draw(CDC* dc, BOOL solidGrid);

private:
    std::unique_ptr<CL_GRAPHIC_DUVE> m_pEngine;
    RECT m_rect{0, 0, 0, 0};
    double m_dBoxStart = 0.0;
    double m_dBoxEnd = 0.0;
    double m_dBoxLevelMax = 0.0;
    double m_dBoxLevelMin = 0.0;
    BOOL m_bDirty = TRUE;
    BOOL m_bDark = FALSE;
};
