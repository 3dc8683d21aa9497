#pragma once
// The graph pane of the preview: the plotting engine drawing up to four curves, black, red, blue
// and (a fourth) the engine's own black, on white.

#include "app/Duve/display/CL_GRAPHIC_DUVE.h"

#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

#include <cstdint>
#include <memory>

class CPreviewGraphDuve : public CWnd {
public:
    CPreviewGraphDuve();
    ~CPreviewGraphDuve() override;

    void ResetCurves(int levelScale);
    // Distances in metres, levels in dB.
    void AddPreviewCurve(const std::int32_t* samples, int count, double start, double end, float levelMinimum,
        float levelMaximum);
    void ClearDistanceRange();
    const CL_GRAPHIC_DUVE& Engine() const { return *m_pEngine; }

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CL_GRAPHIC_DUVE> m_pEngine;
};
