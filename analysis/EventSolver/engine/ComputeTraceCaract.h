#pragma once
// How fast the backscatter falls along the trace and how much it scatters over one pulse,
// from the dominant peak of a histogram of level drops.

#include <cstdint>
#include <vector>

namespace DuveSignalProcessing {

class CComputeTraceCaract {
public:
    // Rates in dB per second of sample time; speckle noise in dB.
    CComputeTraceCaract(double pulseDuration, double samplingPeriod, double minimumRate, double maximumRate,
                        double typicalRate, double speckleNoise);
    virtual ~CComputeTraceCaract() = default;

    // samples: from the start of the fibre signal on; rmsNoise in dB. sums: the samples' prefix
    // sums (sums[0] at samples[0]) when the caller holds them.
    void Compute(const std::uint16_t* samples, int count, double rmsNoise, const std::uint32_t* sums = nullptr);

    double m_PulseDuration = 0.0;
    double m_SamplingPeriod = 0.0;
    double m_MinimumRate = 0.0;
    double m_MaximumRate = 0.0;
    double m_Attenuation = 0.0;
    double m_Noise = 0.0;
    double m_MaximumDeviation = 0.0;
    double m_Deviation = 0.0;
    int m_Valid = 0;
    double m_AttenuationError = 0.0;
    int m_PulseWindow = 0;
    int m_Count = 0;
    int m_AboveNoise = 0; // samples before the first one below the noise + 6 dB, as far as it looked
    std::vector<double> m_Differences;
};

} // namespace DuveSignalProcessing
