/*
 * Counts steps and finds extremes in short windows for the detector's checks. The window isn't
 * compared with the trace's length here: the two-step tests read as far as start + n + 1, so that
 * margin is up to the caller. A window without samples counts 0.
 */
#include "analysis/LegacySolver/engine/SampleCounters.h"

#include "analysis/LegacySolver/engine/EngineMath.h"

#include <algorithm>
#include <array>
#include <functional>

namespace legacy_solver {

int RiseCount(const SampleView& s, int start, double x, int n)
{
    const int one = CeilingOf(x);
    const int two = TwiceRounded(x);
    int count = 0;
    for (int k = start; k < start + n; ++k) {
        // With x = 0 a level step counts as a rise, so a count of 0 over one position means a real
        // fall; the tail walk relies on this.
        if (s[k + 1] - s[k] >= one || (x != 0.0 && k != start && s[k + 2] - s[k] >= two))
            ++count;
    }
    return count;
}

int FallCount(const SampleView& s, int start, double x, int n)
{
    const int one = CeilingOf(x);
    const int two = TwiceRounded(x);
    int count = 0;
    for (int k = start; k < start + n; ++k) {
        const bool oneStep = s[k] - s[k + 1] >= one;
        // The two-step test also applies for x = 0 here, unlike in RiseCount.
        if (oneStep || (k != start && s[k] - s[k + 2] >= two))
            ++count;
    }
    return count;
}

int WeightedFallCount(const SampleView& s, int start, double x1, double x2, int n)
{
    int count = 0;
    for (int k = start; k < start + n; ++k) {
        const int oneStep = s[k] - s[k + 1];
        const bool twoStepAllowed = x1 != 0.0 && k != start;
        const int twoStep = s[k] - s[k + 2];
        // The larger threshold is tested first, so a position adds 2 or 1 but not both, and the
        // result is at most 2n.
        if (oneStep >= CeilingOf(x2) || (twoStepAllowed && twoStep >= TwiceRounded(x2)))
            count += 2;
        else if (oneStep >= CeilingOf(x1) || (twoStepAllowed && twoStep >= TwiceRounded(x1)))
            count += 1;
    }
    return count;
}

int AboveCount(const SampleView& s, int start, double x, int n)
{
    int count = 0;
    for (int k = start + 1; k <= start + n; ++k) {
        if (s[k] - s[start] >= x)
            ++count;
    }
    return count;
}

int BelowCount(const SampleView& s, int start, double x, int n)
{
    int count = 0;
    for (int k = start; k < start + n; ++k) {
        if (s[k] <= x)
            ++count;
    }
    return count;
}

int StepDownCount(const SampleView& s, int start, int n)
{
    int count = 0;
    for (int k = start; k < start + n; ++k) {
        if (s[k] >= s[k + 1])
            ++count;
    }
    return count;
}

Extreme WindowMinimum(const SampleView& s, int start, int n)
{
    Extreme result{0xFFFF, 0};
    for (int k = 0; k < n; ++k) {
        if (s[start + k] < result.value)
            result = {s[start + k], k};
    }
    return result;
}

Extreme WindowMaximum(const SampleView& s, int start, int n)
{
    Extreme result{0, 0};
    for (int k = 0; k < n; ++k) {
        // The strict comparison keeps the first of equal samples.
        if (s[start + k] > result.value)
            result = {s[start + k], k};
    }
    return result;
}

int MedianOf64(const SampleView& s, int start)
{
    std::array<int, 64> values{};
    for (int k = 0; k < 64; ++k)
        values[k] = s[start + k];
    // Only index 32 needs its sorted place, so a full sort is spared. In falling order it is the
    // lower of the two middle values.
    std::nth_element(values.begin(), values.begin() + 32, values.end(), std::greater<>());
    return values[32];
}

} // namespace legacy_solver
