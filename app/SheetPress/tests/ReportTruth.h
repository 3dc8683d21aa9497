#pragma once
// What a report's event tables must show, worked out from the analysis of the trace (or pair)
// and the setups without the report printer's code: each cell's text at the setup's resolutions,
// and the mark each checked value earns against the thresholds of the trace's wavelength.

#include "ReportReadBack.h"

#include "app/SetupModel/CSerializableSetupAcceptance.h"
#include "app/SetupModel/CSerializableSetupEventTable.h"
#include "app/SetupModel/CSrzSetupGeneral.h"
#include "model/TraceStore/TraceStore.h"

#include <filesystem>
#include <string>
#include <vector>

namespace report_test {

struct Setups {
    CSrzSetupGeneral m_general;
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    // Into a folder as the main program keeps them.
    void Save(const std::filesystem::path& folder);
};

// Fail and warning levels on; at every wavelength the thresholds put a 0.20 dB/km section at a warning, a
// 0.26 dB/km one and a 0.55 dB connector at a failure, a 0.12 dB splice at a warning, and a
// reflectance above -40 dB at a failure.
Setups ThresholdSetups();

// Columns of the tables, as the report lays them out.
const std::vector<int>& SingleTableWidths();
const std::vector<int>& PairTableWidths();

std::vector<Row> ExpectedSingleRows(ITrace* trace, const Setups& setups);
std::vector<Row> ExpectedPairRows(IBidirectionalTrace* pair, const Setups& setups);

// A line per row of what differs, empty when the tables agree.
std::string Differences(const std::vector<Row>& printed, const std::vector<Row>& expected);

} // namespace report_test
