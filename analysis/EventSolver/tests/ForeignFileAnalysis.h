#pragma once

// Another maker's SOR file, computed by hand, read through the converter and analysed as a client
// analyses what it loads.

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/ForeignSorFile.h"

#include "analysis/EventSolver/EventSolver.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace transcoder_test {

constexpr double kForeignGroupIndex = 1.4677;

// Seconds between samples this many metres apart in the fibre.
double foreignSamplingPeriod(double spacing);

// The file's values for samples this far apart and this pulse, at kForeignGroupIndex.
ForeignFileValues foreignFileValues(double spacing, double pulseNs);

// A physical event of an analysed trace's table, as the checks read it.
struct AnalysedEvent {
    double position; // m
    EEventType type;
    LONG status;
    double loss;        // dB
    double reflectance; // dB
};

std::vector<AnalysedEvent> physicalEventsOf(ITrace* trace);
// One line an event, for a failure's message.
std::string describe(const std::vector<AnalysedEvent>& found);

class ForeignFileAnalysisTest : public ConverterTest {
protected:
    // The file written under this name, loaded and analysed; null when it does not load.
    ComPtr<ITrace> analysedFile(const std::string& name, const std::vector<std::uint8_t>& bytes);
    // The file at the path, loaded and analysed; null when it does not load.
    ComPtr<ITrace> analysedPath(const std::filesystem::path& path);
};

} // namespace transcoder_test
