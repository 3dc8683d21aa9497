#include "files/TraceTranscoder/SorUnits.h"

#include "platform/physics/Units.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace transcoder {

std::int64_t truncateToInt64(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    if (x <= -9.2e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

std::int64_t roundHalfUp(double x)
{
    return truncateToInt64(x + 0.5);
}

std::int64_t roundNearest(double x)
{
    return truncateToInt64(std::floor(x + 0.5));
}

int EventTypeFromCode(std::string_view code)
{
    if (code.size() > 1 && code[1] == 'O')
        return 4;
    if (!code.empty() && code[0] == '0')
        return 2;
    return 3;
}

int EventStatusFromCode(std::string_view code, bool first, bool end)
{
    int status = 0;
    if (first)
        status |= 64;
    if (end)
        status |= 132;
    if (!code.empty() && code[0] == '2')
        status |= 16;
    return status;
}

std::int64_t IndexToSorTime(double index, double samplingPeriod)
{
    return roundNearest(samplingPeriod * index * 5e9);
}

// The factor is held in single precision, as the files were written with it.
std::int64_t SorTimeToIndex(double time, double samplingPeriod)
{
    constexpr double kFactor = static_cast<double>(2e-10f);
    return roundNearest(time * kFactor / samplingPeriod);
}

std::int64_t DistanceToSampleIndex(double distance, double samplingPeriod, double groupIndex, double helixFactor,
    double offset)
{
    return roundNearest(distance * physics::secondsPerMetre(groupIndex, helixFactor) / samplingPeriod - offset);
}

double SampleToDistance(double index, double samplingPeriod, double groupIndex, double helixFactor, double offset)
{
    return (index + offset) * samplingPeriod * physics::metresPerSecond(groupIndex, helixFactor);
}

// A SOR time is a one-way time in 100 ps, that is half the round trip SampleToDistance takes.
std::int64_t DistanceToSorTime(double distance, double groupIndex, double helixFactor)
{
    return roundNearest(distance * physics::secondsPerMetre(groupIndex, helixFactor) * 5e9);
}

double SorTimeToDistance(double time, double groupIndex, double helixFactor)
{
    return time * 2e-10 * physics::metresPerSecond(groupIndex, helixFactor);
}

std::int64_t KeyEventOrigin(std::int64_t userOffset, std::int64_t acquisitionOffset)
{
    return userOffset == acquisitionOffset ? 0 : userOffset;
}

double SamplingPeriodFromDataSpacing(double dataSpacing)
{
    return dataSpacing * static_cast<double>(0.0002f) * static_cast<double>(1e-10f);
}

std::int64_t SamplingPeriodToDataSpacing(double samplingPeriod)
{
    return roundHalfUp(samplingPeriod * 0.5 * 1e10 * 10000.0);
}

// Values from 2000 on are tenths of a nanometre.
double WavelengthFromNominal(int wavelength)
{
    return wavelength >= 2000 ? (wavelength / 10) * 1e-9 : wavelength * 1e-9;
}

double WavelengthToMetres(double wavelength)
{
    return wavelength >= 2000 ? wavelength * 1e-10 : wavelength * 1e-9;
}

std::int64_t PhasesFromSamplingPeriod(double samplingPeriod)
{
    return std::max<std::int64_t>(1, roundHalfUp(5e-8 / samplingPeriod));
}

std::int64_t DecimationFromSamplingPeriod(double samplingPeriod)
{
    return std::max<std::int64_t>(1, roundHalfUp(samplingPeriod / 5e-8));
}

int SorFiberTypeFromCode(int fiberCode)
{
    return fiberCode == 1 || fiberCode == 2 ? 651 : 652;
}

std::int64_t GroupIndexToSor(double groupIndex, double helixFactor)
{
    return roundHalfUp(groupIndex * 100.0 / (100.0 - helixFactor) * 100000.0);
}

std::int64_t NoiseToNoiseFloor(double noise)
{
    return roundHalfUp((noise - 50.0) * -1000.0);
}

double NoiseFromNoiseFloor(double noiseFloor)
{
    return 50.0 - noiseFloor * 0.001;
}

std::int64_t ToMilliSymmetric(double x)
{
    return x > 0 ? truncateToInt64(x * 1000.0 + 0.5) : truncateToInt64(x * 1000.0 - 0.5);
}

} // namespace transcoder
