#pragma once
// The acceleration of a held arrow: a marker moves faster the longer an arrow repeats, but only
// where a screen column holds enough samples for the speed to mean something.

class CMarkerRepeatStep {
public:
    static constexpr double kMinimumSamplesPerColumn = 0.25;
    static constexpr int kMaximumStep = 8;

    // The step of one press: 1 for a click, 1 + repeats / 50 (at most 8) while repeating.
    int Next(bool repeating, double samplesPerColumn)
    {
        if (repeating && samplesPerColumn > kMinimumSamplesPerColumn) {
            ++m_nRepeatCount;
            const int step = 1 + m_nRepeatCount / 50;
            return step < kMaximumStep ? step : kMaximumStep;
        }
        m_nRepeatCount = 0;
        return 1;
    }
    int GetRepeatCount() const { return m_nRepeatCount; }

private:
    int m_nRepeatCount = 0;
};
