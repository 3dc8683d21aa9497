#pragma once
// Wavelength (nm), pulse width (ns), distance range (m), acquisition time (s), offset and mode
// of a trace.

#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cstdint>

namespace transcoder {

struct TraceFileFunctions;

class CAcquisitionSettings {
public:
    double DistanceRange() const { return m_DistanceRange; }
    double PulseWidth() const { return m_PulseWidth; }
    double Wavelength() const { return m_Wavelength; }
    std::uint32_t AcqTime() const { return m_AcqTime; }
    std::int32_t AcqOffset() const { return m_AcqOffset; }
    std::int32_t AcqMode() const { return m_AcqMode; }
    std::uint32_t ModifiedBits() const { return m_ModifiedBits; }

    void SetDistanceRange(double value);
    void SetPulseWidth(double value);
    void SetWavelength(double value);
    void SetAcqTime(std::uint32_t value);
    void SetAcqOffset(std::int32_t value);
    void SetAcqMode(std::int32_t value);
    void SetModified(bool flag) { m_ModifiedBits = flag ? 63 : 0; }

    // Path of SETTING 1. 0, or 61445 when a value every file has is missing.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;

private:
    double m_DistanceRange = 0.0;
    double m_PulseWidth = 0.0;
    double m_Wavelength = 0.0;
    std::uint32_t m_AcqTime = 0;
    std::int32_t m_AcqOffset = 0;
    std::int32_t m_AcqMode = 0;
    std::uint32_t m_ModifiedBits = 0;
};

} // namespace transcoder
