#pragma once
// The high gain's receiver recovers slowly from the strong early signal: beyond the fibre's own
// fall its samples and the added samples after them show a straight line in DUVE dB. The fit
// finds where that region starts and the line, from the far end back towards it.

#include "modules/ModuleOrcaD/CAcquisitionData.h"

#include <vector>

namespace module_orcad {

class CTailFit {
public:
    // attenuation: the fibre's typical fall (DUVE dB per second); highSamples: the high gain's
    // conditioned samples, which must outlive the fitter.
    CTailFit(double attenuation, const std::vector<float>& highSamples, const CAcquisitionData& high);

    void LocateTailRegion();
    // offset: DUVE dB whose linear value is added to every value (0 adds nothing). True when the
    // line settled; Slope() in DUVE dB per sample, Ordinate() at sample 0.
    bool Fit(double offset);

    double Slope() const { return m_Slope; }
    double Ordinate() const { return m_Ordinate; }
    double Offset() const { return m_Offset; }
    LONG TailStart() const { return m_TailStart; }
    float TailLevel() const { return m_TailLevel; }

private:
    struct Sums {
        double n = 0.0, sx = 0.0, sxx = 0.0, sy = 0.0, sxy = 0.0;
        void Add(double x, double y);
        Sums Without(const Sums& part) const;
        double Slope() const;
        double Ordinate(double slope) const;
    };

    double At(LONG index) const;
    LONG Count() const;

    double m_Attenuation;
    const std::vector<float>& m_High;
    const CAcquisitionData& m_Record;
    std::vector<float> m_Added;
    double m_Spacing;
    double m_NoiseFloor;
    LONG m_TailStart = 0;
    float m_TailLevel = 1000.0f;
    double m_Slope = 0.0;
    double m_Ordinate = 0.0;
    double m_Offset = 0.0;
};

} // namespace module_orcad
