#pragma once
// What the report tests share: the data-model and analysis servers registered, a recording
// printer of fixed metrics installed, documents built like measured ones, and a report composed
// section by section in a measuring pass and a printing pass.

#include "app/SheetPress/CPrintData.h"
#include "app/SheetPress/CSheetPress.h"

#include "print/qvtpr16/CPrintUser.h"

#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shp_test {

inline constexpr const char* kRecorderName = "Report Recorder";
// The day the recorded reports are printed on.
inline constexpr std::chrono::year_month_day kPrintDay {std::chrono::year(2026), std::chrono::March,
    std::chrono::day(14)};

// Traces and documents of the converter's test builder, with the pulse width and injection
// level a measured trace carries (the analysis's link values need them).
ComPtr<ISinglePulseTrace> MeasuredTrace(double wavelength);
ComPtr<ITraceStore> MeasuredDocument(const std::vector<double>& wavelengths);
// A document of one bidirectional fibre holding a pair at the wavelength.
ComPtr<ITraceStore> MeasuredBidirectionalDocument(double wavelength);

class ReportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    using Sections = std::function<void(shp::CSheetPress& composer)>;
    // Both passes of one report on a normal engine: the measuring pass's page count, then the
    // recorded pages of the printing pass.
    int Compose(const Sections& sections, const std::string& unitSystem = "Kilometer");
    std::vector<RecordedPage> Pages() const;
    // The recording as one text, pages separated by a line "page N".
    std::string Recording() const;
    // Compares with tests/golden/NAME.txt; with DUVE_UPDATE_GOLDEN set, writes it instead.
    void ExpectGolden(const std::string& name) const;
    static bool Shows(const RecordedPage& page, const std::string& text);

    std::shared_ptr<RecordingPrinter> m_printer;
    shp::CPrintData m_options;
    std::unique_ptr<shp::CPrintModeBatch> m_batch;
    CSrzSetupGeneral m_general;
    CSerializableSetupEventTable m_eventTable;
    CSerializableSetupAcceptance m_acceptance;
    int m_measuredPages = 0;
};

} // namespace shp_test
