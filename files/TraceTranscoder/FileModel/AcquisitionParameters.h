#pragma once
// The acquisition-parameter record of a trace as the analysis takes it. A setter that is given a
// value outside the range the analysis accepts leaves the field as it was.

#include <cstdint>

namespace transcoder {

class COTDRTrace {
public:
    std::int16_t ModelNumber() const { return m_ModelNumber; }
    float DistanceRange() const { return m_DistanceRange; }
    float PulseWidth() const { return m_PulseWidth; } // ns
    float Wavelength() const { return m_Wavelength; } // nm
    float ExpectedInjection() const { return m_ExpectedInjection; }
    float InjectionCorrection() const { return m_InjectionCorrection; }
    std::int32_t SampleCount() const { return m_SampleCount; }
    float SamplingPeriod() const { return m_SamplingPeriod; } // s
    std::int32_t Averages() const { return m_Averages; }
    std::int16_t AcquisitionTime() const { return m_AcquisitionTime; }
    std::uint16_t Offset() const { return m_Offset; }
    std::int16_t FiberMode() const { return m_FiberMode; }
    std::int16_t StitchLowNormal() const { return m_StitchLowNormal; }
    std::int16_t StitchNormalHigh() const { return m_StitchNormalHigh; }
    float LaunchLevel() const { return m_LaunchLevel; }

    void SetModelNumber(std::int32_t value) { m_ModelNumber = static_cast<std::int16_t>(value); }
    void SetDistanceRange(double value);
    void SetPulseWidth(double value);
    void SetWavelength(double value);
    void SetExpectedInjection(double value);
    void SetInjectionCorrection(double value);
    void SetSampleCount(std::int64_t value);
    void SetSamplingPeriod(double value);
    void SetAverages(std::int32_t value) { m_Averages = value; }
    void SetAcquisitionTime(std::int64_t value) { m_AcquisitionTime = static_cast<std::int16_t>(value); }
    void SetOffset(std::int64_t value);
    void SetFiberMode(std::int64_t value);
    void SetStitchLowNormal(std::int64_t value) { m_StitchLowNormal = static_cast<std::int16_t>(value); }
    void SetStitchNormalHigh(std::int64_t value) { m_StitchNormalHigh = static_cast<std::int16_t>(value); }
    void SetNoiseLevels(double low, double normal, double high);
    void SetReflectanceCorrections(double low, double normal, double high);
    void SetSaturationLevels(double low, double normal, double high);

private:
    std::int16_t m_ModelNumber = 0;
    float m_DistanceRange = 0.0F;
    float m_PulseWidth = 0.0F;
    float m_Wavelength = 0.0F;
    float m_ExpectedInjection = 0.0F;
    float m_InjectionCorrection = 0.0F;
    std::int32_t m_SampleCount = 0;
    float m_SamplingPeriod = 5e-8F;
    std::int32_t m_Averages = 1;
    std::int16_t m_AcquisitionTime = 0;
    std::uint16_t m_Offset = 0;
    std::int16_t m_FiberMode = 0;
    std::int16_t m_StitchLowNormal = 0;
    std::int16_t m_StitchNormalHigh = 0;
    float m_NoiseLevels[3] = {};
    float m_ReflectanceCorrections[3] = {};
    float m_SaturationLevels[3] = {};
    float m_LaunchLevel = -50.0F;
};

// The analysis's window of an event, in samples, for a pulse width (ns), a sampling period (s)
// and a factor; 0 when either is not positive.
std::int32_t PulseWindow(double pulseWidth, double samplingPeriod, double factor);

} // namespace transcoder
