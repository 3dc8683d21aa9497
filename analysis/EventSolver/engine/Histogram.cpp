#include "analysis/EventSolver/engine/Histogram.h"

#include "analysis/EventSolver/engine/SampleScans.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

CHistogram::CHistogram(const double* values, int count)
    : m_Values(values, values + std::max(count, 0))
{
    std::sort(m_Values.begin(), m_Values.end());
}

void CHistogram::Build(double minimum, double maximum, int bins)
{
    m_Min = minimum;
    m_Max = maximum;
    m_Bins.assign(static_cast<std::size_t>(std::max(bins, 0)), 0);
    if (bins <= 0)
        return;
    m_BinWidth = (maximum - minimum) / bins;
    if (!(m_BinWidth > 0.0))
        return;
    for (double value : m_Values) {
        if (!(value > minimum))
            continue;
        const double bin = std::floor((value - minimum) / m_BinWidth);
        if (bin < bins)
            ++m_Bins[static_cast<std::size_t>(bin)];
    }
}

void CHistogram::FindPeakRange(int& low, int& high, int& peak) const
{
    const int bins = static_cast<int>(m_Bins.size());
    peak = 0;
    MaxCount(m_Bins.data(), bins, peak);
    const double threshold = bins > 0 ? 0.1 * m_Bins[static_cast<std::size_t>(peak)] : 0.0;
    high = bins;
    for (int b = peak; b < bins; ++b)
        if (m_Bins[static_cast<std::size_t>(b)] < threshold) {
            high = b;
            break;
        }
    low = 0;
    for (int b = peak; b > 0; --b)
        if (m_Bins[static_cast<std::size_t>(b)] < threshold) {
            low = b;
            break;
        }
}

double CHistogram::PeakMean() const
{
    int low = 0, high = 0, peak = 0;
    FindPeakRange(low, high, peak);
    const double from = m_Min + (low + 0.5) * m_BinWidth;
    const double to = m_Min + (high + 0.5) * m_BinWidth;
    double sum = 0.0;
    int count = 0;
    for (double v : m_Values)
        if (from <= v && v <= to) {
            sum += v;
            ++count;
        }
    return count > 0 ? sum / count : BinCentre(peak);
}

double CHistogram::PeakSpread() const
{
    int low = 0, high = 0, peak = 0;
    FindPeakRange(low, high, peak);
    if (low >= high)
        return 0.0;
    const double mean = PeakMean();
    double weighted = 0.0;
    double total = 0.0;
    const int last = std::min(high, static_cast<int>(m_Bins.size()));
    for (int b = low; b < last; ++b) {
        const double count = m_Bins[static_cast<std::size_t>(b)];
        const double d = BinCentre(b) - mean;
        weighted += count * d * d;
        total += count;
    }
    return total > 0.0 ? std::sqrt(weighted / total) : 0.0;
}

} // namespace DuveSignalProcessing
