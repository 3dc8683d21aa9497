// The spectrum analyser's trace: the main file's spectrum with, for a job with a second file, the
// second one in light grey, in the view the instrument showed, with the channel numbers and the
// two markers when asked.

#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/CPrintOsa.h"
#include "print/qvtpr16/GraphSteps.h"
#include "print/qvtpr16/ReportBlocks.h"
#include "print/qvtpr16/TracePlot.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/framework/CDC.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qvtp {
namespace {

struct Spectrum {
    std::vector<double> m_nm;
    std::vector<double> m_db;
    std::vector<int> m_levels;
};

// The current file's trace with its offsets: levels in hundredths of a dB, the power offset added
// truncated toward zero.
Spectrum ReadSpectrum()
{
    double offP = 0.0;
    double offWL = 0.0;
    if (data_GetOffsetActive() == 0) {
        offP = data_GetOffsetPower();
        offWL = data_GetOffsetWaveLength();
    }
    Spectrum spectrum;
    const int n = data_GetNumberOfSamples();
    const int* samples = data_GetSamplesPTR();
    if (!samples)
        return spectrum;
    const double first = data_GetFirstLambdaValue() + offWL;
    const double last = data_GetLastLambdaValue() + offWL;
    const int shift = int(std::trunc(offP * -100.0));
    for (int i = 0; i < n; ++i) {
        spectrum.m_levels.push_back(samples[i] - shift);
        spectrum.m_db.push_back(spectrum.m_levels.back() * 0.01);
        spectrum.m_nm.push_back(n > 1 ? first + (last - first) * i / (n - 1) : first);
    }
    return spectrum;
}

} // namespace

void CPrintOsa::DrawSpectrum(int withMarkers, RECT page)
{
    CDC* dc = m_engine->GetPrinterDC();
    if (!dc)
        return;
    file_SetCurrentIndex(m_mainSlot);
    const Spectrum main = ReadSpectrum();
    Spectrum second;
    if (m_printReference) {
        file_SetCurrentIndex(m_refSlot);
        second = ReadSpectrum();
        file_SetCurrentIndex(m_mainSlot);
    }
    std::vector<int> all = main.m_levels;
    all.insert(all.end(), second.m_levels.begin(), second.m_levels.end());
    const auto range = SampleRange(all.data(), int(all.size()));
    TracePlot plot(*dc, RECT { m_engine->PageToDeviceX(page.left), m_engine->PageToDeviceY(page.top),
                            m_engine->PageToDeviceX(page.right), m_engine->PageToDeviceY(page.bottom) });
    m_engine->SelectFont(kBodyFontSlot);
    plot.DrawFrame();
    if (range && !main.m_nm.empty()) {
        const double low = (range->first - 500) * 0.01;
        const double high = (range->second + 500) * 0.01;
        const double x0 = main.m_nm.front();
        const double x1 = main.m_nm.back();
        const double hZoom = data_GetHorizontalZoom() > 0.0 ? data_GetHorizontalZoom() : 1.0;
        const double vZoom = data_GetVerticalZoom() > 0.0 ? data_GetVerticalZoom() : 1.0;
        const double hOffset = data_GetHorizontalOffset();
        const double vOffset = data_GetVerticalOffset();
        plot.SetRanges(hOffset, hOffset + (x1 - x0) / hZoom, vOffset, vOffset + (high - low) / vZoom);
        if (!plot.HasRange())
            plot.SetRanges(x0, x1, low, high);
        const bool grid = data_GetGrid() == 0;
        plot.DrawXTicks(NiceStep(x1 - x0 > 0 ? (x1 - x0) / hZoom : 1.0), "%.2f", grid);
        plot.DrawYTicks(NiceStep((high - low) / vZoom), "%.0f", grid);
        if (!second.m_nm.empty())
            plot.DrawCurve(second.m_nm, second.m_db, RGB(200, 200, 200));
        plot.DrawCurve(main.m_nm, main.m_db, RGB(0, 0, 0));
        if (withMarkers) {
            const int count = data_GetNbOfEvent();
            for (int i = 0; i < count; ++i) {
                data_SetEventIndex(i);
                plot.DrawMarker(data_GetEventChanWlength(0), Printf("%d", data_GetEventChanNumberDisplay()).c_str());
            }
            const int n = int(main.m_nm.size());
            plot.DrawMarker(main.m_nm[std::size_t(std::clamp(data_GetMarkerA(), 0, n - 1))], "A");
            plot.DrawMarker(main.m_nm[std::size_t(std::clamp(data_GetMarkerB(), 0, n - 1))], "B");
        }
    }
    plot.DrawUnits("nm", "dBm");
}

} // namespace qvtp
