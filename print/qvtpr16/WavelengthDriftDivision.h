#pragma once
// The wavelength drift division: deviations from the reference wavelength, labelled in air
// wavelengths when the measurement was made in air.

#include "print/qvtpr16/CReferenceDivision.h"

namespace qvtp {

class CSpectrumDriftDivision : public CReferenceDivision {
public:
    CSpectrumDriftDivision();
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
    double DisplayReference() const override;
    bool Entry(double v, double d, long& y, double& value) override;

private:
    bool InAir() const;

    long m_medium = 2;
    double m_pressure = 760.0;
    double m_temperature = 20.0;
};

} // namespace qvtp
