#pragma once
// The trace as the legacy detection engine reads it: samples in dB and as stored, the parameter
// record of the acquisition, and the scales derived from them.

#include "platform/physics/LevelCodePowers.h"

#include <cstdint>
#include <span>
#include <vector>

namespace DuveLegacyAnalysis {

struct AnalysisParameters;

class COTDRTrace {
public:
    virtual ~COTDRTrace() = default;

    void SetParameters(const AnalysisParameters* parameters) { m_Parameters = parameters; }
    const AnalysisParameters* Parameters() const { return m_Parameters; }
    // The record's sample count of them, as stored (1/1024 dB); missing ones read 0.
    void SetSamples(std::span<const std::uint16_t> stored);
    // After the parameter record, the group index or the helix factor changes.
    void ComputeScales();

    int Count() const { return static_cast<int>(m_Samples.size()); }
    bool HasSamples() const { return !m_Samples.empty(); }
    // dB; an index outside the trace reads the nearest sample of it.
    double Sample(int i) const { return m_Samples.empty() ? 0.0 : m_Samples[Clamp(i)]; }
    std::uint16_t Raw(int i) const { return m_RawSamples.empty() ? 0 : m_RawSamples[Clamp(i)]; }
    int Last() const { return Count() - 1; }
    // The linear power of sample i's level above a reference level (dB), kept per stored code
    // with the trace while the reference stays the same. A trace is measured by one thread at a time.
    double PowerAbove(int i, double reference) const;

    double GetReflectanceCorrection(int i) const;
    // dB of backscatter for a pulse of that width (ns); not a number for a width that is not positive.
    double GetBackscatterLevel(double pulseWidth) const;
    // The highest (lowest) sample of start..end, the later on ties; 0 when the range is empty or
    // leaves the trace.
    int FindMaximum(int start, int end) const;
    int FindMinimum(int start, int end) const;
    double GetNoiseFloor(int i) const;
    // The family calibration row of sample i.
    int GetAcquisitionClass(int i) const;

    bool HasNormalGainSegment() const;
    bool HasHighGainSegment() const;
    double PulseWidth() const;
    double Wavelength() const;
    // The pulse width and the wavelength as the calibration tables take them (nearest integer).
    int PulseWidthNs() const;
    int WavelengthNm() const;

    double GetBackscatter() const { return m_Backscatter; }
    void SetBackscatter(double value) { m_Backscatter = value; }
    double GetHelixFactor() const { return m_HelixFactor; }
    void SetHelixFactor(double value) { m_HelixFactor = value; }
    double GetGroupIndex() const { return m_GroupIndex; }
    void SetGroupIndex(double value) { m_GroupIndex = value; }
    int PulseSamples() const { return m_PulseSamples; }
    int SamplesPerKm() const { return m_SamplesPerKm; }
    int SamplesPer50ns() const { return m_SamplesPer50ns; }
    double PulseLength() const { return m_PulseLength; }     // m
    double SampleSpacing() const { return m_SampleSpacing; } // m

private:
    std::size_t Clamp(int i) const;

    std::vector<double> m_Samples;           // dB
    std::vector<std::uint16_t> m_RawSamples; // 1/1024 dB
    mutable DuveSignalProcessing::CLevelCodePowers m_CodePowers;
    const AnalysisParameters* m_Parameters = nullptr;
    double m_Backscatter = -81.907; // dB for a 1 ns pulse
    double m_HelixFactor = 0.0;     // percent
    double m_GroupIndex = 1.467;
    int m_PulseSamples = 1;
    int m_SamplesPerKm = 0;
    int m_SamplesPer50ns = 1;
    double m_PulseLength = 0.0;   // m
    double m_SampleSpacing = 0.0; // m
};

} // namespace DuveLegacyAnalysis
