#pragma once
// A wavelength axis labelled in air wavelengths when the measurement was made in air, while its
// mapper works in vacuum wavelengths.

#include "print/qvtpr16/CDivision.h"

namespace qvtp {

constexpr double kAirHumidity = 0.5;
constexpr long kMediumAir = 1;
constexpr long kMediumVacuum = 2;

class CSpectrumDivision : public qpg::CDivision {
public:
    CSpectrumDivision();
    // Only wavelength codes, and an unchanged one marks nothing.
    HRESULT SetUnit(long unit) override;
    // 1 air, 2 vacuum; anything else is ignored.
    void SetMedium(long medium);
    // Torr.
    void SetPressure(double pressure);
    // °C.
    void SetTemperature(double temperature);

protected:
    void AdjustRange() override;
    double PositionValue(double v, bool zero) override;

private:
    bool InAir() const;

    long m_medium = kMediumVacuum;
    double m_pressure = 760.0;
    double m_temperature = 20.0;
};

} // namespace qvtp
