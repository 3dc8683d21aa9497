#pragma once
// The acquisition as the legacy detection engine takes it: a small record filled field by field
// through range-checked setters. A value outside its range leaves the field as it was.

#include <cstdint>

namespace DuveSignalProcessing {
class CTraceRecord;
}

namespace DuveLegacyAnalysis {

struct AnalysisParameters {
    void InitAnalysisParameters() { *this = AnalysisParameters{}; }

    bool SetModelNumber(std::uint16_t value);
    bool SetRange(float value);
    bool SetPulseWidth(float value);
    bool SetWavelength(float value);
    bool SetExpectedInjection(float value);
    bool SetFrontEndConnectorLoss(float value);
    bool SetNumberOfSamples(std::uint16_t value);
    bool SetSamplingPeriod(float value);
    bool SetFiberType(std::uint16_t value);
    bool SetNormalGainStartIndex(std::uint16_t value);
    bool SetHighGainStartIndex(std::uint16_t value);
    bool SetLowGainNoise(float value);
    bool SetNormalGainNoise(float value);
    bool SetHighGainNoise(float value);
    bool SetLowGainFresnelCorrection(float value);
    bool SetNormalGainFresnelCorrection(float value);
    bool SetHighGainFresnelCorrection(float value);
    bool SetLowGainSaturationLevel(float value);
    bool SetNormalGainSaturationLevel(float value);
    bool SetHighGainSaturationLevel(float value);

    // dB where the trace's samples clip: the limit of the least sensitive gain measured (0: none).
    float ClippingLevel() const;

    std::uint16_t ModelNumber = 0;
    float Range = 0.0f;                 // m
    float PulseWidth = 0.0f;            // ns
    float Wavelength = 0.0f;            // nm
    float ExpectedInjection = 0.0f;     // dB
    float FrontEndConnectorLoss = 0.0f; // dB
    std::uint16_t NumberOfSamples = 0;
    float SamplingPeriod = 5e-8f; // s
    std::uint16_t FiberType = 0;  // 1 or 2: the multimode nominal attenuations
    std::uint16_t NormalGainStartIndex = 0; // 0: no normal-gain segment
    std::uint16_t HighGainStartIndex = 0;   // 0: no high-gain segment
    float LowGainNoise = 0.0f;    // dB
    float NormalGainNoise = 0.0f;
    float HighGainNoise = 0.0f;
    float LowGainFresnelCorrection = 0.0f; // dB
    float NormalGainFresnelCorrection = 0.0f;
    float HighGainFresnelCorrection = 0.0f;
    float LowGainSaturationLevel = 0.0f; // dB
    float NormalGainSaturationLevel = 0.0f;
    float HighGainSaturationLevel = 0.0f;
};

// The most samples the record can describe: its sample count and start indexes are 16-bit.
inline constexpr int kMaximumSampleCount = 65535;

// Fills a freshly initialised record from the engines' trace record, the way both bridges
// describe a trace to the legacy engine. The result is that of the last setter (the wavelength).
bool FillAnalysisParameters(AnalysisParameters& parameters, const DuveSignalProcessing::CTraceRecord& record);

} // namespace DuveLegacyAnalysis
