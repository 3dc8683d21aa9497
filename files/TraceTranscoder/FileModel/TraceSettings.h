#pragma once
// Fibre constants of a trace (helix factor in percent, group index, backscatter for 1 ns in dB),
// the span totals and the analysis thresholds (dB).

#include "files/TraceTranscoder/FileModel/TreeAccess.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace transcoder {

struct TraceFileFunctions;

// A span total a file holds: not 0, nor the largest double that marks it unknown.
inline bool storedTotal(double value)
{
    constexpr double kLargest = std::numeric_limits<double>::max();
    return std::isfinite(value) && std::abs(value) > 1e-6 && std::abs(value - kLargest) > 0.1;
}

class CTraceSettings {
public:
    double HelixFactor() const { return m_HelixFactor; }
    double GroupIndex() const { return m_GroupIndex; }
    double Backscatter() const { return m_Backscatter; }
    double TotalOrl() const { return m_TotalOrl; }
    double SpansLoss() const { return m_SpansLoss; }
    double SpansLength() const { return m_SpansLength; }
    double SpliceLossThreshold() const { return m_SpliceLossThreshold; }
    double ReflectanceThreshold() const { return m_ReflectanceThreshold; }
    double EndOfFiberThreshold() const { return m_EndOfFiberThreshold; }
    std::uint8_t ModifiedBits() const { return m_ModifiedBits; }

    void SetHelixFactor(double value);
    void SetGroupIndex(double value);
    void SetBackscatter(double value);
    void SetTotalOrl(double value) { m_TotalOrl = value; }
    void SetSpansLoss(double value) { m_SpansLoss = value; }
    void SetSpansLength(double value) { m_SpansLength = value; }
    void SetSpliceLossThreshold(double value);
    void SetReflectanceThreshold(double value);
    void SetEndOfFiberThreshold(double value);
    void SetModified(bool flag) { m_ModifiedBits = flag ? 255 : 0; }

    // A missing group index or backscatter takes the default for the wavelength (nm) and the
    // fibre mode; the span totals are not in the tree and become unknown.
    std::uint32_t Read(const CTreeAccess& tree, const std::string& path, double wavelength, int fiberMode);
    void Write(const CTreeAccess& tree, const std::string& path) const;
    void Read(const TraceFileFunctions& library);
    void Write(const TraceFileFunctions& library) const;

private:
    double m_HelixFactor = 0.0;
    double m_GroupIndex = 0.0;
    double m_Backscatter = 0.0;
    double m_TotalOrl = 0.0;
    double m_SpansLoss = 0.0;
    double m_SpansLength = 0.0;
    double m_SpliceLossThreshold = 0.0;
    double m_ReflectanceThreshold = 0.0;
    double m_EndOfFiberThreshold = 0.0;
    std::uint8_t m_ModifiedBits = 0;
};

} // namespace transcoder
