#pragma once
// The wavelength-meter report: job, DUT and fibre blocks, the test setup, the trace (a WDM
// spectrum or the drift of a channel over time), the peak or drift results, the channel plan and
// the marker measurements, each read afresh from the file manager's wavelength-meter getters.

#include "print/qvtpr16/CBasePrint.h"
#include "print/qvtpr16/CDriftInfoList.h"
#include "print/qvtpr16/CValueList.h"

#include <string>
#include <vector>

namespace qvtp {

class CPrintWLM : public CBasePrint {
public:
    explicit CPrintWLM(CPrint* engine);

    void PrintJobInfo() override;
    void PrintCableInfo(const RegistryRecord&) override;
    void PrintGraph(int zoomMarkers) override;
    void PrintTestSetup() override;
    void PrintEventTable() override;
    void PrintComments() override;
    void PrintMarkerInfo() override;
    void PrintChannelList() override;

    int StrongestPeak() const { return m_nStrongestPeak; }
    // The average peak power in that unit (W or dBm); -1 before any was computed.
    double AveragePeakPower(long unit) const;
    const CDriftInfoList& DriftInfos() const { return m_driftInfos; }

private:
    void ComputePeakStatistics();
    void LoadResultTexts() const;
    void PrintPeakTable();
    void PrintDriftTable();
    void PrintDutInfo();
    void PrintFiberInfo();
    std::vector<std::string> SetupLabels() const;

    CValueList m_avgPeakPower;
    int m_nStrongestPeak = 0;
    int m_nSubAcq = 0;
    CDriftInfoList m_driftInfos;
};

} // namespace qvtp
