// The trace display's speed: a curve reduced to its columns, and one full redraw of the graph
// window (a 256k-sample trace, its event ticks and markers) into its offscreen buffer.

#include "app/Duve/display/CGraphWnd.h"
#include "app/Duve/display/CL_GRAPHIC_DUVE.h"
#include "platform/framework/CClientDC.h"
#include "platform/gdi/GdiApi.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A fibre trace's shape: a falling backscatter with a few reflections and noise at its end.
std::vector<std::int32_t> fibreTrace(int count)
{
    std::vector<std::int32_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Falls from 30 to about 5 over the trace, with a step of 8 on the first 20 of every 9973
        // samples and a small ripple throughout. Nothing here is random, so each run plots the
        // same curve. Sample 0 is 30 + 8 = 38, stored as 38 * 1024 = 38912.
        const double level = 30.0 - 25.0 * i / count + ((i % 9973) < 20 ? 8.0 : 0.0) + 0.05 * std::sin(i * 0.37);
        samples[static_cast<size_t>(i)] = static_cast<std::int32_t>(level * 1024);
    }
    return samples;
}

void BM_PlotColumns(benchmark::State& state)
{
    const auto samples = fibreTrace(static_cast<int>(state.range(0)));
    CL_GRAPHIC_DUVE engine(40, 5, static_cast<int>(state.range(1)), 400, 3, 3, 0, 1);
    // The same factor of 1024 that fibreTrace puts into its samples, so that the range of 0 to 40
    // set next holds the whole curve, whose peak is about 38.
    engine.SetLevelScale(1024);
    engine.SetLevelRange(0.0, 40.0, TRUE);
    engine.AddCurve(samples.data(), static_cast<int>(samples.size()), 0.0, 50.0, 0.0);
    for (auto _ : state) {
        engine.ComputeZoomedPoints(0);
        benchmark::DoNotOptimize(engine.GetPoints(0));
    }
    // Counts the samples of the curve, not the columns made from them, so the rates at both widths
    // can be compared.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlotColumns)->ArgsProduct({{16 * 1024, 64 * 1024, 256 * 1024}, {640, 1024}})->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state)
{
    const auto samples = fibreTrace(256 * 1024);
    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, 0, 0, 1024, 600, nullptr, nullptr);
    CGraphWnd graph;
    graph.Create(&parent, CRect(0, 0, 1024, 600), 1);
    graph.CreateGraph({30, 5, 5, 17}, 3, 3, 0);
    graph.CreateMarkerManager(3);
    graph.CreateTickManager();
    graph.CreateZoomPreview();
    graph.CreateDragIcon({200, 100});
    graph.ShowDragIcon(TRUE);
    CL_GRAPHIC_DUVE* engine = graph.GetEngine();
    engine->SetLevelRange(0.0, 40.0, TRUE);
    engine->AddCurve(samples.data(), static_cast<int>(samples.size()), 0.0, 50.0, 0.0);
    graph.SetCurrentTrace(0);
    // The last mark lies at 23 * 10000 = 230000, still inside the 262144 samples.
    for (int event = 0; event < 24; ++event)
        graph.AddEventMark(0, "", event * 10000, event * 2, 0);
    graph.LabelEventMarks(0, FALSE, 1, 20, TRUE);
    graph.UpdateMarkers(false);
    CClientDC dc(&graph);
    for (auto _ : state) {
        graph.DrawGraph(&dc);
        // GDI may batch drawing calls, so flushing inside the loop charges each redraw with its
        // own work.
        GdiFlush();
    }
    graph.DestroyWindow();
    parent.DestroyWindow();
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
