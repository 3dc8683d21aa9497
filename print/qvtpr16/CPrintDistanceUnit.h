#pragma once
// The distance unit system of the DUVE reports: metres into kilometres, miles or kilofeet, and
// the printed forms of distances and losses; and the report value functions beside it.

#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/EventTableLayout.h"

#include <string>

namespace qvtp {

// Metres of a sample index; the speed of light is the float 2.998e8 of the instrument.
double SampleToDistance(long index, float secondsPerSample, float groupIndex, float helixPercent, long offset);
double SampleToDistanceOrZero(long index, float secondsPerSample, float groupIndex, float helixPercent, long offset);
float BackscatterCoefficient(float wavelength, int laserMode);
float ExpectedLaunchLevel(float backscatterAt1ns, float wavelength, int laserMode, float injectionLevel);
int IsYqFamily(unsigned short modelNumber, const char* modelName);
double PulseWidthToMeters(double nanoseconds);
std::string DurationText(int seconds);

class CPrintDistanceUnit : public CUnit {
public:
    explicit CPrintDistanceUnit(const std::string& systemName);

    void SetSystem(const std::string& name);
    double FromMeters(double metres) const;
    std::string FormatDistance(double value, bool forceKilo, bool fromMetres) const;
    std::string FormatDistanceWithUnit(double value, bool forceKilo, bool fromMetres) const;
    const std::string& GetUnitText() const { return m_display; }
    double PerKmToDisplay(double perKm) const;
    // The event tables' attenuation column: per display unit.
    AttenuationUnit AttenuationColumn() const { return { m_display, 1000.0 * PerKmToDisplay(1.0) }; }
    double MetersToDisplay(float metres) const;
    void SetInstrument(unsigned short modelNumber, const char* modelName);
    void GetLossPrecision(int& width, int& decimals) const;
    void GetDistancePrecision(int& width, int& decimals) const;
    std::string FormatLossValue(double value) const;
    std::string FormatDistanceValue(float value) const;

private:
    long DisplayCode() const;
    double Rounded(double value, bool fromMetres) const;

    std::string m_name;
    int m_system = 1;
    int m_quantity = 10;
    int m_unit = 100;
    std::string m_base = "m";
    std::string m_display = "km";
    int m_family = 0;
    unsigned short m_model = 0;
};

} // namespace qvtp
