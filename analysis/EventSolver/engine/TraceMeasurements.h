#pragma once
// The measurement layer of the legacy detection engine: straight-line fits over sample windows,
// losses, attenuations, reflectances and the optical return loss on its trace, with the nominal
// fibre attenuation and the family calibration chosen from the parameter record.

#include "analysis/EventSolver/engine/LegacyUnits.h"
#include "analysis/EventSolver/engine/OTDRFamilyCalibration.h"
#include "analysis/EventSolver/engine/OTDRTrace.h"

#include <memory>

namespace DuveLegacyAnalysis {

struct AnalysisParameters;

inline constexpr int kModelOutsideFamilies = 0xF008;

struct SFitResult {
    double intercept = 0.0; // the line at x = 0, where x = 1 at the window's first sample
    double slope = 0.0;     // dB per sample
    double slopeError = 0.0;
    double residual = 0.0;  // dB, standard deviation of the residuals
    double sxx = 0.0;       // sum of squared deviations of x
    int points = 0;

    // The line's value at sample i of a window starting at a.
    double At(int a, int i) const { return intercept + (i - a + 1) * slope; }
};

struct SSpliceLossResult {
    double loss = 0.0; // dB, positive for a drop
    double unused = 0.0;
    double uncertainty = 0.0;
    // The same, with neither fit's noise below the noise the trace carries at the event: short or
    // smoothed windows near the noise fit closer than the levels they estimate.
    double noiseUncertainty = 0.0;
    double slopeBefore = 0.0;
    double slopeAfter = 0.0;
    double levelAtStart = 0.0;
    double levelAfter = 0.0; // the after fit's intercept
    double pooledResiduals = 0.0;
};

class CTraceMeasurements {
public:
    CTraceMeasurements();
    virtual ~CTraceMeasurements();

    // 0, or kModelOutsideFamilies when the model is in no family (the single-mode table serves).
    virtual int Setup(const AnalysisParameters& parameters);
    // dB per sample, positive for a loss.
    virtual double GetAttenuation(int start, int end) const;
    virtual double GetAttenuationDecimated(int start, int end) const;
    // dB per sample over a section, from the end of the event before it to the start of the next.
    double GetSectionAttenuation(int from, int to) const;
    virtual double GetLossBetween(int start, int end) const;
    virtual double GetSpliceLoss(int m1, int m2, int m3, int m4) const;
    virtual double GetLoss(int a, int index, int idx, int b) const;
    virtual double GetOrl(int start, int end, double referenceLevel) const;
    // Not a number when the peak stands nowhere above a reference.
    virtual double GetReflectance(int a, int index, int peak, bool& saturated, bool fromRight) const;
    // -1000 when the peak stands nowhere above the line before it.
    virtual double GetReflectanceFromLeft(int a, int index, int peak, bool& saturated) const;

    // 0, or kModelOutsideFamilies (the single-mode table then serves).
    int ChooseFamilyCalibration(int model);
    double GetNominalAttenuation() const;
    double GetNominalPerSample(int kind, bool perKm) const;
    void SetBackscatter(double value);
    // The first fibre section's helix factor and group index, each within its accepted range
    // (0 to 10 percent, 1.3 to 1.7), and its backscatter coefficient.
    void SetFiberSection(double helixFactor, double groupIndex, double backscatter);

    SFitResult Fit(int start, int end, bool interceptAndSlopeOnly = false) const;
    SFitResult FitFull(int start, int end, bool interceptAndSlopeOnly = false) const;
    SFitResult FitDecimated(int start, int end, int step, bool interceptAndSlopeOnly = false) const;
    SFitResult FitStored(int start, int end, int step, bool interceptAndSlopeOnly = false) const;
    // Slope per sample and intercept at sample 0 over at most 128 points; false for fewer than 2 samples.
    bool LineFit128(int start, int end, double& slope, double& intercept) const;
    SSpliceLossResult MeasureSpliceLoss(int a, int index, int idx, int b, bool noNoiseStep = false) const;
    // end: the first sample the fits may not reach (the trace's end by default).
    int FindFiberStart(int end = -1) const;
    // The fits start at from or later and stay a pulse short of end (when given).
    double GetLaunchLevel(int from = 0, int end = -1) const;
    void GetSlopeLimits(double& high, double& low) const;
    void GetMeanAndSpread(int a, int b, double& mean, double& spread) const;
    // Whether a level (dB) is where the receiver clipped.
    bool IsClipped(double level) const;

    COTDRTrace& Trace() { return *m_Trace; }
    const COTDRTrace& Trace() const { return *m_Trace; }
    const COTDRFamilyCalibration& Calibration() const { return *m_Calibration; }
    double NominalAttenuation() const { return m_NominalAttenuation; }           // dB/km, negative
    double NominalAttenuationPerSample() const { return m_NominalPerSample; }    // negative

protected:
    double MinimumNoise() const { return m_MinimumNoise; }

private:
    SFitResult FitPoints(int a, int end, int step, bool interceptAndSlopeOnly, bool stored) const;

    std::unique_ptr<COTDRTrace> m_Trace;
    std::unique_ptr<COTDRFamilyCalibration> m_Calibration;
    int m_LaunchFitLength = 128;
    double m_MinimumNoise = 0.003; // dB
    int m_ShortFitStep = 1;
    double m_NominalAttenuation = 0.0;
    double m_NominalPerSample = 0.0;
    int m_SamplesPer50ns = 1;
};

} // namespace DuveLegacyAnalysis
