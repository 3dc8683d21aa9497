/*
 * Parses the limits of a linearity check and judges a trace against them window by window.
 * JudgeLinearity converts a window's metres to sample indexes, has FitLine lay a straight line
 * through those samples and adds one section to the table for the result. A window can fail in two
 * independent ways, by its slope and by its largest departure from the line.
 */
#include "LinearityCheck.h"

#include "print/qvtpr16/CLinearTable.h"
#include "print/qvtpr16/CPrintDistanceUnit.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace legacy_print {
namespace {

// This bit and the type number below are the ones TraceDocument.cpp writes for a span's end and
// the end of analysis, so they must change together.
constexpr unsigned short kSpanEnd = 0x1000;
constexpr short kEndOfAnalysis = 6;
constexpr std::uint16_t kLinearityFailed = 0x4000;
// A sample is 1/1024 dB of the trace's level.
constexpr double kDbPerStep = 1.0 / 1024.0;

struct Fit {
    double m_slope = 0.0; // dB per km
    double m_worst = 0.0; // dB, the largest departure from the line
};

// Least squares over the samples first to last, at their distances in km.
Fit FitLine(const std::vector<std::uint16_t>& samples, long first, long last, double kmPerSample)
{
    // Needs first <= last, both inside samples. Samples 2048 and 1024 one km apart are 2 dB and 1
    // dB: d = 2 * 1 - 1 * 1 = 1, the slope is (2 * 1 - 1 * 3) / 1 = -1 dB/km and the intercept 2
    // dB.
    const double n = double(last - first + 1);
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (long i = first; i <= last; ++i) {
        const double x = double(i - first) * kmPerSample;
        const double y = samples[std::size_t(i)] * kDbPerStep;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    Fit fit;
    // Zero when the distances coincide, as with a single sample; the fit then stays at zero
    // instead of dividing by it.
    const double d = n * sxx - sx * sx;
    if (d == 0.0)
        return fit;
    fit.m_slope = (n * sxy - sx * sy) / d;
    const double intercept = (sy - fit.m_slope * sx) / n;
    for (long i = first; i <= last; ++i) {
        const double x = double(i - first) * kmPerSample;
        fit.m_worst = std::max(fit.m_worst, std::fabs(samples[std::size_t(i)] * kDbPerStep - (intercept + fit.m_slope * x)));
    }
    return fit;
}

} // namespace

std::optional<dockeeper::Linearity> ParseLinearity(const std::string& text)
{
    std::vector<double> values;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) {
        try {
            std::size_t used = 0;
            values.push_back(std::stod(item, &used));
            // stod stops at the first character it cannot use and accepts "inf" and "nan". The
            // length check turns away "12m", the finite check the other two.
            if (used != item.size() || !std::isfinite(values.back()))
                return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (values.size() != 6 || values[0] < 0.0 || !(values[1] > 0.0) || !(values[2] > 0.0) || values[3] > values[4] || values[5] < 0.0)
        return std::nullopt;
    dockeeper::Linearity check;
    check.m_windowStart = float(values[0]);
    check.m_windowWidth = float(values[1]);
    check.m_windowStep = float(values[2]);
    check.m_attenuationMin = float(values[3]);
    check.m_attenuationMax = float(values[4]);
    check.m_boundary = float(values[5]);
    return check;
}

std::unique_ptr<qvtp::CLinearTable> JudgeLinearity(const dockeeper::Acquisition& acquisition, const dockeeper::Linearity& check,
    qvtp::CPrintDistanceUnit* unit)
{
    auto table = std::make_unique<qvtp::CLinearTable>();
    table->SetUnit(unit);
    table->SetTrace(acquisition.m_deltaT, acquisition.m_ior, acquisition.m_helixFactor, acquisition.m_acquisitionOffset);
    const auto& samples = acquisition.m_samples;
    const auto distance = [&](long sample) {
        return qvtp::SampleToDistance(sample, acquisition.m_deltaT, acquisition.m_ior, acquisition.m_helixFactor,
            acquisition.m_acquisitionOffset);
    };
    const double metresPerSample = distance(1) - distance(0);
    // Too few samples or no usable spacing give a table without sections, not a null pointer.
    if (samples.size() < 2 || !(metresPerSample > 0.0))
        return table;
    // The earliest end event wins, and starting from the last sample keeps FitLine's indexes
    // inside the samples.
    long end = long(samples.size()) - 1;
    for (const auto& event : acquisition.m_events) {
        if ((event.m_status & kSpanEnd) || event.m_type == kEndOfAnalysis)
            end = std::min(end, long(event.m_position));
    }
    const auto sampleAt = [&](double metres) { return long(std::lround((metres - distance(0)) / metresPerSample)); };
    // At 0.5 m per sample from distance 0, an offset of 1000, a width of 500 and a step of 250
    // give samples 2000 to 3000, then 2500 to 3500: a step below the width makes windows overlap.
    for (double start = check.m_windowStart;; start += check.m_windowStep) {
        const long first = std::max(0L, sampleAt(start));
        const long last = sampleAt(start + check.m_windowWidth);
        if (last > end || last <= first)
            break;
        const Fit fit = FitLine(samples, first, last, metresPerSample / 1000.0);
        // The level falls with distance, so a slope of -0.2 dB/km is an attenuation of 0.2. A
        // value equal to a limit passes.
        const float attenuation = float(-fit.m_slope);
        const int outOfLimits = attenuation < check.m_attenuationMin || attenuation > check.m_attenuationMax;
        const std::uint16_t flags = fit.m_worst > check.m_boundary ? kLinearityFailed : 0;
        table->AddSection(qvtp::CLinearSection(qvtp::kMeasuredSection, flags, std::int32_t(first), std::int32_t(last), attenuation, outOfLimits));
    }
    return table;
}

} // namespace legacy_print
