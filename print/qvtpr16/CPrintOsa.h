#pragma once
// The spectrum analyser's report: its cable block, the trace, the results of the test the file
// holds (WDM with its amplifier table, DFB, DUT) and the values at the markers, read from the file
// manager's getters of the current file.

#include "print/qvtpr16/CBasePrint.h"

#include "platform/win/WinTypes.h"

#include <optional>
#include <utility>

namespace qvtp {

// The level range of a trace's samples, hundredths of a dB: nothing for a trace without samples
// (the original widened an inverted range from 999999 and -999999).
std::optional<std::pair<int, int>> SampleRange(const int* samples, int count);

class CPrintOsa : public CBasePrint {
public:
    explicit CPrintOsa(CPrint* engine) : CBasePrint(engine) { }

    void PrintJobInfo() override;
    void PrintCableInfo(const RegistryRecord&) override;
    void PrintGraph(int withMarkers) override;
    void PrintEventTable() override;
    void PrintComments() override;
    void PrintMarkerInfo() override;

private:
    void PrintWdmPart(bool frequency, bool linear);
    void PrintEdfaPart(bool frequency, bool linear, int channels);
    void PrintDfbBlock(bool frequency, bool linear);
    void PrintDutTable(bool frequency, bool linear);
    void PrintSpectralHeading(int row, int column, bool frequency);
    void BreakBeforeTable();
    // The plot in page units.
    void DrawSpectrum(int withMarkers, RECT plot);
};

} // namespace qvtp
