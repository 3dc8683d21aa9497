#pragma once
// The extremes of a wavelength-meter drift test, one record a channel: the largest and the
// smallest deviation of the channel's strongest peak from its references, in power and in
// wavelength, with the values, references and times at which they occurred. Collected in one
// pass over the file current in the file manager.

#include <memory>
#include <vector>

namespace qvtp {

struct SDriftInfo {
    double maxPower = 0.0;
    double minPower = 0.0;
    double maxPowerRef = 0.0;
    double minPowerRef = 0.0;
    double maxWavelength = 0.0;
    double maxWavelengthRef = 0.0;
    double minWavelength = 0.0;
    double minWavelengthRef = 0.0;
    long maxPowerTime = 0;
    long minPowerTime = 0;
    long maxWavelengthTime = 0;
    long minWavelengthTime = 0;
};

// The value read back from its fixed-point text with that many decimals.
double RoundViaText(double value, long decimals);

class CDriftInfoList {
public:
    void DeleteAll() { m_records.clear(); }
    long GetChannelCount() const { return long(m_records.size()); }
    void AddNew() { m_records.push_back(std::make_unique<SDriftInfo>()); }
    // Channels 0 to GetChannelCount() - 1.
    const SDriftInfo& At(long channel) const { return *m_records[std::size_t(channel)]; }
    SDriftInfo& At(long channel) { return *m_records[std::size_t(channel)]; }
    double GetMaxPower(long channel) const { return At(channel).maxPower; }
    double GetMinPower(long channel) const { return At(channel).minPower; }
    double GetMaxPowerRef(long channel) const { return At(channel).maxPowerRef; }
    double GetMinPowerRef(long channel) const { return At(channel).minPowerRef; }
    double GetMaxWavelength(long channel) const { return At(channel).maxWavelength; }
    double GetMaxWavelengthRef(long channel) const { return At(channel).maxWavelengthRef; }
    double GetMinWavelength(long channel) const { return At(channel).minWavelength; }
    double GetMinWavelengthRef(long channel) const { return At(channel).minWavelengthRef; }
    // Rebuilds from scratch; equal deviations keep the earlier occurrence, and a sweep without a
    // peak counts as no deviation.
    void Collect();

private:
    std::vector<std::unique_ptr<SDriftInfo>> m_records;
};

} // namespace qvtp
