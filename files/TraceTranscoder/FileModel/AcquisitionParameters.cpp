/*
 * Range-checks acquisition parameters before narrowing them into the record's smaller types, and
 * computes an event window in samples. A refused value is dropped without a report, so a caller
 * that needs to know must read the field back.
 */
#include "files/TraceTranscoder/FileModel/AcquisitionParameters.h"

#include "files/TraceTranscoder/SorUnits.h"

namespace transcoder {

namespace {

// Within [low, high] (the bounds included when closed) and a number.
bool within(double value, double low, double high, bool closed)
{
    // Comparisons with NaN are false, so NaN is refused in both forms.
    return closed ? (value >= low && value <= high) : (value > low && value < high);
}

} // namespace

void COTDRTrace::SetDistanceRange(double value)
{
    if (within(value, 100, 260000, true))
        m_DistanceRange = static_cast<float>(value);
}

void COTDRTrace::SetPulseWidth(double value)
{
    if (within(value, 5, 20000, true))
        m_PulseWidth = static_cast<float>(value);
}

void COTDRTrace::SetWavelength(double value)
{
    // The bounds themselves are refused: 850 and 1625 pass, 849 and 1626 do not.
    if (within(value, 849, 1626, false))
        m_Wavelength = static_cast<float>(value);
}

void COTDRTrace::SetExpectedInjection(double value)
{
    if (within(value, 10, 50, false))
        m_ExpectedInjection = static_cast<float>(value);
}

void COTDRTrace::SetInjectionCorrection(double value)
{
    if (within(value, -10, 10, false))
        m_InjectionCorrection = static_cast<float>(value);
}

void COTDRTrace::SetSampleCount(std::int64_t value)
{
    // The value arrives as 64 bits so that a count too large for the field is refused here instead
    // of being wrapped by the cast.
    if (value >= 0 && value <= 0x7FFFFFFF)
        m_SampleCount = static_cast<std::int32_t>(value);
}

void COTDRTrace::SetSamplingPeriod(double value)
{
    if (within(value, 7.8125e-10, 2.0001e-7, true))
        m_SamplingPeriod = static_cast<float>(value);
}

void COTDRTrace::SetOffset(std::int64_t value)
{
    if (value >= 0 && value <= 24000)
        m_Offset = static_cast<std::uint16_t>(value);
}

void COTDRTrace::SetFiberMode(std::int64_t value)
{
    // Mode 5, which the default tables treat as single-mode, is refused and leaves the earlier
    // mode, 0 on a fresh record.
    if (value >= 0 && value <= 4)
        m_FiberMode = static_cast<std::int16_t>(value);
}

void COTDRTrace::SetNoiseLevels(double low, double normal, double high)
{
    const double values[] = { low, normal, high };
    // Each gain is checked separately, so one refused level does not hold back the other two. The
    // limits lie well inside the range of float, and infinities are refused.
    for (int i = 0; i < 3; ++i)
        if (within(values[i], -1e30, 1e30, true))
            m_NoiseLevels[i] = static_cast<float>(values[i]);
}

void COTDRTrace::SetReflectanceCorrections(double low, double normal, double high)
{
    const double values[] = { low, normal, high };
    for (int i = 0; i < 3; ++i)
        if (within(values[i], -10, 10, false))
            m_ReflectanceCorrections[i] = static_cast<float>(values[i]);
}

void COTDRTrace::SetSaturationLevels(double low, double normal, double high)
{
    const double values[] = { low, normal, high };
    for (int i = 0; i < 3; ++i)
        if (values[i] >= 0 && values[i] < 60)
            m_SaturationLevels[i] = static_cast<float>(values[i]);
}

std::int32_t PulseWindow(double pulseWidth, double samplingPeriod, double factor)
{
    // Written as a negated comparison so that NaN also ends here, before the divisions.
    if (!(pulseWidth > 0) || !(samplingPeriod > 0))
        return 0;
    const double d = pulseWidth * 1e-9 / samplingPeriod;
    // The pulse width cancels out of the first term, which is 10 ns in samples times the factor;
    // it counts through d / 3 alone. With 100 ns, 5e-9 s and factor 3, d is 20 and the sum is 6 +
    // 6.67 = 12.67 before truncation.
    return static_cast<std::int32_t>(truncateToInt64(d * (10000.0 / pulseWidth) * 0.001 * factor + d / 3.0));
}

} // namespace transcoder
