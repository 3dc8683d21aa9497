#pragma once
// The loss test set's report: job and cable blocks with the file's custom fields, the test setup
// with the thresholds of its test, and the results table of the file's type (the automatic
// bidirectional test or one of the power meter's four tables with its averages).

#include "print/qvtpr16/CBasePrint.h"

#include <string>

namespace qvtp {

// The power average of two losses in dB: 10 log10 of the mean of their linear values; a field
// that is empty or "----" is left out, and two such give an empty text.
std::string FormatAverageLoss(const char* lossAB, const char* lossBA);

class CPrintMultitest : public CBasePrint {
public:
    explicit CPrintMultitest(CPrint* engine) : CBasePrint(engine) { }

    void PrintJobInfo() override;
    void PrintCableInfo(const RegistryRecord&) override;
    void PrintTestSetup() override;
    void PrintComments() override;
    void PrintMarkerInfo() override;

private:
    void PrintThresholds();
    void PrintKestrelResults();
    void PrintPowerResults(int fileType);
};

} // namespace qvtp
