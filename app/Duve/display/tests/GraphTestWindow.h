/*
 * Opens a popup with a graph window in it and feeds the graph's engine one falling curve, ready
 * for zoom and marker tests. The graph, its managers and its level range are set up before the
 * curve is added and made current; on destruction the graph goes before its parent.
 */
#pragma once
// A graph window on a popup of its own, with one fibre-like curve fed straight to its engine.

#include "app/Duve/display/CGraphWnd.h"
#include "platform/framework/CRect.h"

#include <cstdint>
#include <vector>

struct GraphTestWindow {
    explicit GraphTestWindow(int samples = 1000, int width = 640, int height = 400)
        : curve(static_cast<size_t>(samples))
    {
        // Whole-number division makes 20 flat steps: 1000 samples run from 30 * 1024 down to 11 *
        // 1024.
        for (int i = 0; i < samples; ++i)
            curve[static_cast<size_t>(i)] = (30 - 20 * i / samples) * 1024;
        parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr);
        graph.Create(&parent, CRect(0, 0, width, height), 1);
        graph.CreateGraph({30, 5, 5, 17}, 3, 3, 0);
        graph.CreateMarkerManager(2);
        graph.CreateTickManager();
        engine().SetLevelRange(0.0, 40.0, TRUE);
        engine().AddCurve(curve.data(), samples, 0.0, 0.001 * (samples - 1), 0.0);
        graph.SetCurrentTrace(0);
    }
    ~GraphTestWindow()
    {
        graph.DestroyWindow();
        parent.DestroyWindow();
    }
    CL_GRAPHIC_DUVE& engine() { return *graph.GetEngine(); }

    std::vector<std::int32_t> curve;
    CWnd parent;
    CGraphWnd graph;
};
