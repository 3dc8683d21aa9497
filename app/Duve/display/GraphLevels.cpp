/*
 * Converts a trace's raw 16-bit samples into graph levels and gathers the distances and display
 * range that go with them. ReadGraphTrace fetches everything over COM and passes the samples to
 * ToGraphLevels, which does the scaling and reversing; LevelRangeTop works on the finished levels.
 */
#include "app/Duve/display/GraphLevels.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/CTraceInfo.h"
#include "platform/server/ObjectCalls.h"
#include "model/TraceStore/TraceStore.h"
#include "platform/com/SafeArrayValue.h"

#include <algorithm>
#include <cmath>

double GraphScaleFactor(double scaleFactor)
{
    if (!std::isfinite(scaleFactor) || scaleFactor == 0.0)
        return 1024.0;
    return scaleFactor;
}

std::vector<std::int32_t> ToGraphLevels(std::span<const std::uint16_t> raw, long numberOfSamples, double scaleFactor,
    bool reversed)
{
    // The clamp to zero comes before the cast, as a negative count would otherwise become a huge
    // size and let the whole array through.
    const size_t count = std::min(raw.size(), static_cast<size_t>(std::max(0L, numberOfSamples)));
    const double factor = GraphScaleFactor(scaleFactor);
    std::vector<std::int32_t> levels(count);
    for (size_t i = 0; i < count; ++i) {
        // The reversal runs within the shown count, not the whole array: with 6 raw samples and a
        // count of 4, level 0 comes from sample 3.
        const size_t from = reversed ? count - 1 - i : i;
        // At 1024 the samples pass unchanged. With a factor of 2048 a raw 3000 becomes 3000 / 2 =
        // 1500; fractions are cut off, not rounded.
        levels[i] = factor == 1024.0 ? raw[from] : static_cast<std::int32_t>(raw[from] / (factor / 1024.0));
    }
    return levels;
}

double LevelRangeTop(std::span<const std::int32_t> levels, double displayRange)
{
    const auto highest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
    // A highest level of 30800 is 30.08 dB, so top is 31: a display range of 30 gives 31, and one
    // of 40 stays 40.
    const double top = std::ceil(highest / 1024.0);
    return std::isfinite(displayRange) && displayRange >= top ? displayRange : top;
}

GraphTrace ReadGraphTrace(const CTraceInfo& record, ITraceMeasurements* measurements)
{
    GraphTrace result;
    ITrace* trace = record.GetTrace();
    auto rawSamples = object_calls::Require<IRawSamples>(trace);
    SAFEARRAY* array = nullptr;
    throwIfFailed(rawSamples->get_RawSamples(&array), rawSamples.get());
    const auto raw = SafeArrayValue(array).toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>{});
    // Without samples the result keeps its zero defaults and the measurements object is left
    // untouched.
    if (raw.empty())
        return result;
    auto pulse = object_calls::Require<ISinglePulseTrace>(trace);
    LONG count = 0;
    throwIfFailed(pulse->get_NumberOfSamples(&count), pulse.get());
    double scale = 1024.0;
    // A trace without this interface keeps the factor of 1024 set above.
    if (auto pulse2 = object_calls::Query<ISinglePulseTrace2>(trace))
        throwIfFailed(pulse2->get_ScaleFactor(&scale), pulse2.get());
    // The measurements object must hold this trace before IndexToDistance is asked, and it keeps
    // it after the return.
    throwIfFailed(measurements->put_Trace(trace), measurements);
    throwIfFailed(measurements->IndexToDistance(0, &result.firstMetres), measurements);
    throwIfFailed(trace->get_DisplayRange(&result.displayRange), trace);
    result.levels = ToGraphLevels(raw, count, scale, record.GetFlag() != 0);
    // A count of zero leaves no levels, and the last index would be -1.
    if (!result.levels.empty()) {
        throwIfFailed(measurements->IndexToDistance(static_cast<long>(result.levels.size()) - 1, &result.lastMetres),
            measurements);
    }
    return result;
}
