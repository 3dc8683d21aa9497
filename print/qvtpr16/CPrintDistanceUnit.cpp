/*
 * Turns raw instrument values into the distances, levels and durations printed in a report. The
 * free functions calculate from their arguments alone, while the class holds one unit system
 * chosen by name. SetSystem stores the conversion codes and labels, FromMeters converts with those
 * codes, and the formatters take scale and label from the same choice. Loss precision depends on
 * the instrument family instead, so SetInstrument has to run before losses are formatted; until
 * then they get two decimals.
 */
#include "print/qvtpr16/CPrintDistanceUnit.h"

#include "print/qvtpr16/Build.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>

namespace qvtp {
namespace {

constexpr int kMileUnit = 105;

// The pattern must hold a %s exactly when a unit is given. Text beyond 63 characters is cut by
// snprintf and does not overrun the buffer.
std::string formatted(const char* pattern, double value, const char* unit = nullptr)
{
    char buffer[64];
    if (unit)
        std::snprintf(buffer, sizeof buffer, pattern, value, unit);
    else
        std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

} // namespace

double SampleToDistance(long index, float secondsPerSample, float groupIndex, float helixPercent, long offset)
{
    // A file without a group index would otherwise cause a division by zero below.
    if (groupIndex == 0.0f)
        return 0.0;
    const auto samples = static_cast<std::int32_t>(index) + static_cast<std::int32_t>(offset);
    // The divisor 200 removes the percent scale and halves the path, since light travels out and
    // back. 1000 samples of 1e-8 s at index 1.5 and helix 0 give about 999.33 m.
    return double(samples) * (100.0f - helixPercent) * secondsPerSample * 2.998e8f / (groupIndex * 200.0f);
}

double SampleToDistanceOrZero(long index, float secondsPerSample, float groupIndex, float helixPercent, long offset)
{
    return index == 0 ? 0.0 : SampleToDistance(index, secondsPerSample, groupIndex, helixPercent, offset);
}

float BackscatterCoefficient(float wavelength, int laserMode)
{
    struct Row {
        int m_wavelength;
        int m_mode;
        double m_k;
    };
    static constexpr Row kRows[] = {
        { 850, 1, 158.49 }, { 850, 2, 199.53 }, { 1300, 1, 25.12 }, { 1300, 2, 39.81 },
        { 1310, 0, 11.3 }, { 1410, 0, 8.89 }, { 1550, 0, 6.45 }, { 1625, 0, 5.45 },
    };
    // A damaged file's wavelength beyond any int matches no row.
    const int nm = std::abs(wavelength) < 1e6f ? static_cast<int>(wavelength) : 0;
    double k = 50.0;
    for (const auto& row : kRows) {
        // The wavelength was truncated, so 1310.7 matches the 1310 row but 1309.9 does not and
        // keeps the default of 50.
        if (row.m_wavelength == nm && row.m_mode == laserMode)
            k = row.m_k;
    }
    return float(10.0 * std::log10(k * 1e-9));
}

float ExpectedLaunchLevel(float backscatterAt1ns, float wavelength, int laserMode, float injectionLevel)
{
    return (backscatterAt1ns - BackscatterCoefficient(wavelength, laserMode)) * 0.5f + injectionLevel - 2.5f;
}

int IsYqFamily(unsigned short modelNumber, const char* modelName)
{
    if ((modelNumber >= 75 && modelNumber <= 80) || (modelNumber >= 130 && modelNumber <= 135))
        return 1;
    // Here the number alone does not decide: the name must start with "YQ" and have at least one
    // more character. Models 98 and 99 lie in neither range and give 0.
    if ((modelNumber >= 81 && modelNumber <= 97) || (modelNumber >= 100 && modelNumber <= 129))
        return modelName && std::strlen(modelName) >= 3 && std::strncmp(modelName, "YQ", 2) == 0 ? 1 : 0;
    return 0;
}

double PulseWidthToMeters(double nanoseconds) { return nanoseconds * 0.10204082; }

std::string DurationText(int seconds)
{
    std::string text;
    char buffer[32];
    // 59 gives " 59 s" and 125 gives " 2 min 5 s"; minutes are not carried into hours, so 3600
    // gives " 60 min 0 s".
    if (seconds >= 60) {
        std::snprintf(buffer, sizeof buffer, " %d min", seconds / 60);
        text += buffer;
    }
    // Build 14 writes the unit out.
    std::snprintf(buffer, sizeof buffer, kBuild14 ? " %d sec" : " %d s", seconds % 60);
    return text + buffer;
}

CPrintDistanceUnit::CPrintDistanceUnit(const std::string& systemName) : CUnit(kMetre) { SetSystem(systemName); }

void CPrintDistanceUnit::SetSystem(const std::string& name)
{
    m_name = name;
    m_quantity = 10;
    if (name == "Kilofeet") {
        m_system = 2;
        m_unit = 104;
        m_base = "ft";
        m_display = "kf";
    } else if (name == "Miles") {
        m_system = 2;
        m_unit = kMileUnit;
        m_base = "mi";
        m_display = "mi";
    } else {
        // A name that matches neither spelling exactly, the empty one included, selects the metric
        // system.
        m_system = 1;
        m_unit = 100;
        m_base = "m";
        m_display = "km";
    }
}

double CPrintDistanceUnit::FromMeters(double metres) const
{
    double out = metres;
    Convert(metres, m_system, m_quantity, m_unit, &out);
    return out;
}

double CPrintDistanceUnit::Rounded(double value, bool fromMetres) const
{
    if (fromMetres)
        value = FromMeters(value);
    // Keeps a tiny negative such as -0.004 from printing as "-0.00". The test runs in the base
    // unit, before any scaling by 0.001.
    return (value > -0.01f && value < 0.01f) ? 0.0 : value;
}

std::string CPrintDistanceUnit::FormatDistance(double value, bool forceKilo, bool fromMetres) const
{
    value = Rounded(value, fromMetres);
    if (m_unit == kMileUnit)
        return formatted("%-.2f", value);
    // Without forceKilo, 999.5 prints as "999.50" and 1000 as "1.000". The negated test also sends
    // a NaN to this branch.
    if (forceKilo || !(value > -1000.0 && value < 1000.0))
        return formatted("%-.3f", value * 0.001);
    return formatted("%-.2f", value);
}

std::string CPrintDistanceUnit::FormatDistanceWithUnit(double value, bool forceKilo, bool fromMetres) const
{
    value = Rounded(value, fromMetres);
    if (m_unit == kMileUnit)
        return formatted("%-.2f %s", value, m_display.c_str());
    if (!forceKilo && value > -1000.0 && value < 1000.0)
        return formatted("%-.2f %s", value, m_base.c_str());
    return formatted("%-.3f %s", value * 0.001, m_display.c_str());
}

long CPrintDistanceUnit::DisplayCode() const
{
    if (m_display == "kf")
        return kKilofoot;
    return m_display == "mi" ? kMile : kKilometre;
}

double CPrintDistanceUnit::PerKmToDisplay(double perKm) const
{
    // One kilometre is about 0.6214 miles, so 0.2 per km becomes about 0.32 per mile.
    double length = 1.0;
    CUnit(kKilometre).Convert(1.0, DisplayCode(), &length);
    return length != 0.0 ? perKm / length : perKm;
}

double CPrintDistanceUnit::MetersToDisplay(float metres) const
{
    double out = metres;
    CUnit(kMetre).Convert(metres, DisplayCode(), &out);
    return out;
}

void CPrintDistanceUnit::SetInstrument(unsigned short modelNumber, const char* modelName)
{
    m_model = modelNumber;
    m_family = IsYqFamily(modelNumber, modelName);
}

void CPrintDistanceUnit::GetLossPrecision(int& width, int& decimals) const
{
    width = 2;
    decimals = m_family ? 3 : 2;
}

void CPrintDistanceUnit::GetDistancePrecision(int& width, int& decimals) const
{
    width = 4;
    decimals = m_display == "mi" ? 2 : 3;
}

std::string CPrintDistanceUnit::FormatLossValue(double value) const
{
    int width = 0;
    int decimals = 0;
    GetLossPrecision(width, decimals);
    return formatted(("%." + std::to_string(decimals) + "f").c_str(), value);
}

std::string CPrintDistanceUnit::FormatDistanceValue(float value) const
{
    int width = 0;
    int decimals = 0;
    GetDistancePrecision(width, decimals);
    return formatted(("%." + std::to_string(decimals) + "f").c_str(), value);
}

} // namespace qvtp
