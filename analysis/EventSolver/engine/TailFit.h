#pragma once
// The high gain's receiver recovers slowly from the strong early signal: its tail is a straight
// line in dB under the weak far-end signal. The fit finds it on the samples beyond the fibre's
// own fall, out to the end of the repetition period, where nothing but the tail and noise remain.

#include <vector>

namespace DuveSignalProcessing {

class CAcquisitionRecord;

class CTailFit {
public:
    // attenuation: the fibre's typical fall (dB per second); repetition: the repetition-rate
    // samples, normalised like the work samples.
    CTailFit(double attenuation, const std::vector<float>& work, const CAcquisitionRecord& acquisition,
        std::vector<float> repetition);

    void FindTailStart();
    // offset: dB whose linear value is added to every sample (0 adds nothing). True with the line
    // in Slope() (dB per sample) and Ordinate() (dB at sample 0).
    bool FitTail(double offset);

    double Slope() const { return m_Slope; }
    double Ordinate() const { return m_Ordinate; }
    int TailStart() const { return m_TailStart; }

private:
    double At(int i) const;
    int Count() const;

    double m_Attenuation;
    const std::vector<float>& m_Work;
    const CAcquisitionRecord& m_Acquisition;
    std::vector<float> m_Repetition;
    double m_Spacing;
    double m_Noise; // linear
    int m_TailStart = 0;
    double m_TailLevel = 0.0;
    double m_Slope = 0.0;
    double m_Ordinate = 0.0;
};

} // namespace DuveSignalProcessing
