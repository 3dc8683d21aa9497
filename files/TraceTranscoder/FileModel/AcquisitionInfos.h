/*
 * Holds the acquisition figures of one trace with a byte that records which of them were marked as
 * modified. Values come in through the setters or a Read overload and go out through the getters
 * or a Write overload. The class owns plain numbers, so copies are independent.
 */
#pragma once
// Sampling period (s), averages, stitch positions, noise per gain (dB) and display range of a
// trace.

#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cstdint>

namespace transcoder {

// Declared rather than included, since the class takes it by reference; includers of this header
// are spared the library's own header.
struct TraceFileFunctions;

class CAcquisitionInfos {
public:
    double DeltaT() const { return m_DeltaT; }
    std::int32_t NbOfAverages() const { return m_NbOfAverages; }
    std::int32_t StitchPosLN() const { return m_StitchPosLN; }
    std::int32_t StitchPosNH() const { return m_StitchPosNH; }
    double LowGainNoiseRms() const { return m_LowGainNoiseRms; }
    double NormalGainNoiseRms() const { return m_NormalGainNoiseRms; }
    double HighGainNoiseRms() const { return m_HighGainNoiseRms; }
    // The trace's own noise: the high gain's where it holds one, else the normal gain's.
    double TraceNoiseRms() const;
    double DisplayRange() const { return m_DisplayRange; }
    std::uint8_t ModifiedBits() const { return m_ModifiedBits; }

    void SetDeltaT(double value);
    void SetNbOfAverages(std::int32_t value);
    void SetStitchPosLN(std::int32_t value);
    void SetStitchPosNH(std::int32_t value);
    void SetLowGainNoiseRms(double value);
    void SetNormalGainNoiseRms(double value);
    void SetHighGainNoiseRms(double value);
    void SetDisplayRange(double value);
    // Sets or clears the eight bits together without touching the values.
    void SetModified(bool flag) { m_ModifiedBits = flag ? 255 : 0; }

    // Returns 0, or kFileInvalidData when a key is missing.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;

private:
    double m_DeltaT = 0.0;
    std::int32_t m_NbOfAverages = 0;
    std::int32_t m_StitchPosLN = 0;
    std::int32_t m_StitchPosNH = 0;
    double m_LowGainNoiseRms = 0.0;
    double m_NormalGainNoiseRms = 0.0;
    // At its initial 0 this counts as unusable, so TraceNoiseRms returns the normal gain's figure.
    double m_HighGainNoiseRms = 0.0;
    double m_DisplayRange = 0.0;
    std::uint8_t m_ModifiedBits = 0;
};

} // namespace transcoder
