#pragma once
// The engine's last measured trace: the combined 16-bit samples (level in dB times ScaleFactor)
// and one acquisition record per gain-mode sub-acquisition, with the levels that describe them.
// Times in seconds after the output connector, levels in DUVE dB.

#include "modules/ModuleOrcaD/CAcquisitionData.h"

#include <memory>
#include <vector>

namespace module_orcad {

class CTraceData {
public:
    CTraceData() = default;
    CTraceData(const CTraceData&) = delete;
    CTraceData& operator=(const CTraceData&) = delete;

    void Clear();
    void FreeSamples() { Samples.clear(); }
    void ClearAcquisitionData() { m_records.clear(); }
    // Sizes the samples to n: the same count keeps them, another gives n zeros.
    std::vector<USHORT>& AllocSamples(size_t n);
    CAcquisitionData& AddAcquisitionData();
    // The first record of the gain mode, or null.
    CAcquisitionData* FindAcquisitionData(LONG gainMode) const;
    // A record that is not in the list changes nothing.
    void RemoveAcquisitionData(const CAcquisitionData* record);
    size_t AcquisitionDataCount() const { return m_records.size(); }
    CAcquisitionData& AcquisitionData(size_t index) const { return *m_records[index]; }

    USHORT Head = 0;
    std::vector<USHORT> Samples;
    double ExpectedInjection = 0.0;
    double CalibratedFrontEndConnectorLoss = 0.0;
    double RmsNoise = 0.0;
    double DisplayRange = 0.0;
    LONG Duration = 0;
    double RangeStart = 0.0;
    double RangeEnd = 0.0;
    double SamplingPeriod = 0.0;
    double SaturationLevel = 0.0;
    double RbsInternalModuleFiber = 0.0;
    double FiberCInjectionLevelCorrection = 0.0;
    double ModuleTemperature = 0.0;
    double ScaleFactor = 1024.0;
    double ApdTemperature = 0.0;

private:
    std::vector<std::unique_ptr<CAcquisitionData>> m_records;
};

// The operations of one acquisition record.
CAdcPatch& GetAdcPatch(CAcquisitionData& record);
CAcquisitionTailingCorrection& GetTailingCorrection(CAcquisitionData& record);
// The factor that turns a summed sample into a linear level.
double GetSampleScale(const CAcquisitionData& record);
// 5 log10 of the saturation level (A) or of the expected injection (B), in DUVE dB.
double GetLevelDbA(const CAcquisitionData& record);
double GetLevelDbB(const CAcquisitionData& record);
std::vector<float>& AllocSamples(std::vector<float>& samples, size_t n);
CMinimumRecoveryTime& AddMinimumRecoveryTime(CAcquisitionData& record);
// Makes `target` a copy of `source`; without arrays its three sample arrays stay as they are.
void CopyFrom(CAcquisitionData& target, const CAcquisitionData& source, bool withArrays);

} // namespace module_orcad
