// The wavelength-meter report on its WDM and drift fixtures: golden blocks, the tables' unit and
// reference cases, the marker block with its clamped indexes, the drift statistics and graphs.

#include "InstrumentReportFixture.h"

#include "print/qvtpr16/CDriftInfoList.h"
#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/CPrintWLM.h"
#include "print/qvtpr16/CPrintWLMGraphs.h"
#include "print/qvtpr16/CUnit.h"
#include "print/qvtpr16/ReportBlocks.h"

#include "platform/dockeeper/DocKeeper.h"

#include <algorithm>

namespace qvtp::testing {
namespace {

using dockeeper::WlmPeak;

// Stores a document, prints one block of it and returns the texts in drawing order, so that a test
// can compare a table cell by cell.
class WlmReport : public InstrumentReport {
protected:
    // The document is put in place before printing starts, because the composer is given only the
    // engine and not the document. The composer lives just as long as the callback, so anything
    // asked of it must be asked in there.
    std::vector<std::string> PrintWith(const dockeeper::Document& document, const std::function<void(CPrintWLM&)>& compose)
    {
        Put(document);
        return Print([&](CPrint& engine) {
            CPrintWLM composer(&engine);
            compose(composer);
        });
    }
    // One sweep with these peaks, all of channel 0 unless a peak says otherwise.
    static dockeeper::Document OneSweep(std::vector<WlmPeak> peaks, long powerUnit, double offset)
    {
        auto document = InstrumentFixture("wlm-wdm.json");
        auto& test = document.m_wlm;
        test.m_powerUnit = int(powerUnit);
        // Replaces the whole list of offsets, so that no offset of the fixture is left to shift
        // the expected powers.
        test.m_verticalOffsets = { offset };
        test.m_subAcquisitions.front().m_peaks = std::move(peaks);
        return document;
    }
};

TEST_F(WlmReport, TheWdmFixturesPeakTableIsGolden)
{
    const auto texts = PrintWith(InstrumentFixture("wlm-wdm.json"), [](CPrintWLM& c) { c.PrintEventTable(); });
    // Six headings, then six texts a row. The differences are taken from the strongest peak: -3.77
    // less -2.76 is -1.01, and the row in parentheses is the strongest itself, at 0.00. The fifth
    // peak has no channel name and shows its number instead.
    const std::vector<std::string> golden = { "Peak", "W (nm)", "P (dBm)", "<< SNR", "SNR >>", "P-Ppeak (dB)", "C39", "1546.121", "-3.77",
        "38.2", "37.5", "-1.01", "C37", "1547.718", "-5.09", "37.2", "36.5", "-2.33", "(C35)", "1549.326", "-2.76", "36.2", "35.5", "0.00",
        "C33", "! 1550.915", "-6.58", "35.2", "34.5", "-3.82", "5", "1553.500", "-26.99", "34.2", "33.5", "-24.23" };
    // The end mark is a control character that no cell contains, so the block runs on to the last
    // text, and an extra cell at the end would fail the comparison as well.
    EXPECT_EQ(Between(texts, "Results", "\x01"), golden);
}

TEST_F(WlmReport, TheDriftFixturesResultsAreGolden)
{
    const auto texts = PrintWith(InstrumentFixture("wlm-drift.json"), [](CPrintWLM& c) { c.PrintEventTable(); });
    // The channel heading stands alone and the other eight each come with a unit as a separate
    // text, so the rows start at the eighteenth text and hold nine each. C33 never rises above its
    // references, so both of its positive extremes read zero.
    const std::vector<std::string> golden = { "Channel", "W Ref", "(nm)", "Cur Drift", "(nm)", "Max Neg", "(nm)", "Max Pos", "(nm)",
        "P Ref", "(dBm)", "Cur Drift", "(dBm)", "Max Neg", "(dBm)", "Max Pos", "(dBm)", "C35", "1550.120", "-0.001", "-0.001", "0.002",
        "0.00", "-0.09", "-0.09", "0.09", "C33", "1551.720", "-0.003", "-0.003", "0.000", "-3.01", "-0.51", "-0.51", "0.00" };
    EXPECT_EQ(Between(texts, "Results", "\x01"), golden);
}

TEST_F(WlmReport, TheTestSetupBlockIsGolden)
{
    const auto texts = PrintWith(InstrumentFixture("wlm-drift.json"), [](CPrintWLM& c) { c.PrintTestSetup(); });
    // The cells come row by row across two columns, each as label, colon and value, which is why
    // Start Date is followed by Temperature. The last row has a left half only.
    const std::vector<std::string> golden = { "Spectral Range", ":", "1520.000 - 1570.000 nm", "Medium", ":", "Vacuum", "Sweep", ":",
        "Drift", "Detection Threshold", ":", "12.00 dB", "Average", ":", "1", "Power Offset", ":", "0.00 dB", "Start Date", ":",
        "2026-11-03", "Temperature", ":", "N/A", "End Date", ":", "2026-11-03", "Pressure", ":", "760.00 mm Hg", "Start Time", ":",
        "14:00:00", "Sampling", ":", "00:05:00", "End Time", ":", "14:55:00" };
    EXPECT_EQ(Between(texts, "Info", "\x01"), golden);
}

TEST_F(WlmReport, PeakTableUnitsAndReferences)
{
    struct Case {
        const char* m_name;
        long m_powerUnit;
        double m_offset;
        int m_referenceMode;
        int m_peakN;
        std::vector<std::string> m_powers;
        std::vector<std::string> m_relative;
    };
    // The peaks are 1 mW and 2 mW, or 0 and 3.01 dBm. An offset of 1 dB moves both powers but not
    // their difference of 3.01. With the watt unit the table prints milliwatts, so the average is
    // 1.5 and the differences are -0.5 and 0.5. Peak N counts from zero: with two peaks, 2 is past
    // the end and gives dashes.
    const Case cases[] = {
        { "dBm, offset 1, strongest", kDbm, 1.0, 3, 0, { "1.00", "4.01" }, { "-3.01", "0.00" } },
        { "W, strongest", kWatt, 0.0, 3, 0, { "1.0000", "2.0000" }, { "-1.0000", "0.0000" } },
        { "peak N beyond the last", kDbm, 0.0, 2, 2, { "0.00", "3.01" }, { "-------", "-------" } },
        { "peak N", kDbm, 0.0, 2, 0, { "0.00", "3.01" }, { "0.00", "3.01" } },
        { "average in W", kWatt, 0.0, 0, 0, { "1.0000", "2.0000" }, { "-0.5000", "0.5000" } },
    };
    for (const auto& c : cases) {
        auto document = OneSweep({ WlmPeak { 1550.0, 1e-3, 0 }, WlmPeak { 1551.0, 2e-3, 1 } }, c.m_powerUnit, c.m_offset);
        document.m_wlm.m_referencedPowerMode = c.m_referenceMode;
        document.m_wlm.m_peakN = c.m_peakN;
        const auto table = Between(PrintWith(document, [](CPrintWLM& composer) { composer.PrintEventTable(); }), "Results", "\x01");
        // Six headings and two rows of six. The power is the third cell of a row, at 8 and 14, and
        // the difference the last, at 11 and 17. The size is asserted first because the indexes
        // below rely on it.
        ASSERT_EQ(table.size(), 18u) << c.m_name;
        EXPECT_EQ(table[8], c.m_powers[0]) << c.m_name;
        EXPECT_EQ(table[14], c.m_powers[1]) << c.m_name;
        EXPECT_EQ(table[11], c.m_relative[0]) << c.m_name;
        EXPECT_EQ(table[17], c.m_relative[1]) << c.m_name;
    }
}

TEST_F(WlmReport, PeakStatisticsKeepTheFirstOfEqualPeaks)
{
    // The peaks at index 1 and 2 are equally strong, so the first one has to win. The average is
    // (1 + 2 + 2) / 3 mW, or 1.6667e-3 W.
    auto document = OneSweep({ WlmPeak { 1550.0, 1e-3, 0 }, WlmPeak { 1551.0, 2e-3, 1 }, WlmPeak { 1552.0, 2e-3, 2 } }, kWatt, 0.0);
    Put(document);
    Print([](CPrint& engine) {
        CPrintWLM composer(&engine);
        composer.PrintEventTable();
        EXPECT_EQ(composer.StrongestPeak(), 1);
        EXPECT_NEAR(composer.AveragePeakPower(kWatt), 1.6667e-3, 1e-7);
    });
}

TEST_F(WlmReport, AirWavelengthsAndTheChannelPlanInOtherUnits)
{
    auto document = OneSweep({ WlmPeak { 1550.0, 1e-3, 0 } }, kDbm, 0.0);
    document.m_wlm.m_medium = 1;
    document.m_wlm.m_temperature = 20.0;
    document.m_wlm.m_pressure = 760.0;
    EXPECT_TRUE(Has(PrintWith(document, [](CPrintWLM& c) { c.PrintEventTable(); }), "1549.584"));
    // The two widths are in THz and print in GHz: 0.1 becomes "100.0" and 0.05 becomes "50.0". The
    // limits are in watts: 1e-5 W prints as -20.00 dBm, or as 0.0100 with the watt unit, which is
    // shown in milliwatts. The channel's wavelength prints unconverted even though the medium is
    // air.
    document.m_wlm.m_channels = { { "C35", 1550.12, 0.1, 0.05, 1e-5, 1e-3, 0.0, 0.0 } };
    const auto nm = Between(PrintWith(document, [](CPrintWLM& c) { c.PrintChannelList(); }), "List", "\x01");
    // With a single channel the last six texts are its row, whatever headings come before.
    EXPECT_EQ(std::vector<std::string>(nm.end() - 6, nm.end()), (std::vector<std::string> { "C35", "1550.120", "100.0", "50.0", "-20.00", "0.00" }));
    document.m_wlm.m_spectralUnit = int(kTerahertz);
    document.m_wlm.m_powerUnit = int(kWatt);
    const auto thz = Between(PrintWith(document, [](CPrintWLM& c) { c.PrintChannelList(); }), "List", "\x01");
    EXPECT_EQ(std::vector<std::string>(thz.end() - 6, thz.end()), (std::vector<std::string> { "C35", "193.3995", "100.0", "50.0", "0.0100", "1.0000" }));
    // A plan without channels prints nothing at all, not even the heading.
    document.m_wlm.m_channels.clear();
    EXPECT_TRUE(PrintWith(document, [](CPrintWLM& c) { c.PrintChannelList(); }).empty());
}

TEST_F(WlmReport, TestSetupCellsByUnit)
{
    auto document = InstrumentFixture("wlm-wdm.json");
    document.m_wlm.m_spectralUnit = int(kTerahertz);
    document.m_wlm.m_powerUnit = int(kWatt);
    document.m_wlm.m_detectionThreshold = 3.0;
    document.m_wlm.m_medium = 1;
    const auto texts = PrintWith(document, [](CPrintWLM& c) { c.PrintTestSetup(); });
    // The ends keep their wavelength order, 1520 nm before 1570 nm, so the higher frequency comes
    // first.
    EXPECT_TRUE(Has(texts, "197.2319 - 190.9506 THz"));
    // In a linear unit the threshold prints as a percentage above 1: 3 dB is a ratio of 1.995,
    // hence 99.5 %.
    EXPECT_TRUE(Has(texts, "99.5 %"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "N/A"), 2) << "medium and temperature";
}

TEST_F(WlmReport, PlatformCodeChoosesTheBlocksAndTheJobRows)
{
    struct Case {
        int m_platform;
        bool m_dut;
        bool m_fibre;
        bool m_operatorB;
    };
    // Code 0 prints both the DUT and the fibre blocks, 1 the DUT alone, and 2 the fibre alone.
    // Operator B appears only with code 2.
    for (const Case& c : { Case { 0, true, true, false }, Case { 1, true, false, false }, Case { 2, false, true, true } }) {
        auto document = InstrumentFixture("wlm-wdm.json");
        document.m_wlm.m_locations[0].m_platform = c.m_platform;
        const auto texts = PrintWith(document, [](CPrintWLM& composer) {
            composer.PrintJobInfo();
            composer.PrintCableInfo({});
        });
        EXPECT_EQ(Has(texts, "DUT Name"), c.m_dut) << c.m_platform;
        EXPECT_EQ(Has(texts, "Location A"), c.m_fibre) << c.m_platform;
        EXPECT_EQ(Has(texts, "Operator B"), c.m_operatorB) << c.m_platform;
        if (c.m_operatorB) {
            const auto job = Between(texts, "Info", "\x01");
            // Row 3 on the left is Operator B, beside Software.
            const auto at = std::find(job.begin(), job.end(), "Operator B");
            ASSERT_NE(at, job.end());
            // A cell is drawn as label, colon and value, so three texts further on is the label of
            // the right half of the same row.
            EXPECT_EQ(*(at + 3), "Software");
        }
    }
}

// Powers in W over [A, B]: 2.5e-5, 5e-9 (under the 1e-8 floor) and 3e-5 with a threshold of 1e-6.
// (2e-5 and 3e-5 as single-precision samples sum just under 0.05 mW, which prints as 0.0.)
TEST_F(WlmReport, IntegratedPowerBetweenTheMarkers)
{
    struct Case {
        const char* m_name;
        long m_powerUnit;
        double m_a;
        double m_b;
        std::vector<float> m_samples;
        std::string m_integrated;
    };
    // Samples lie at 1e7 / (lastBin + i * step); markers at samples 1 and 3.
    const double lastBin = 6450.0;
    const double firstBin = 6446.0;
    // Sample 0 lies at the last bin, 6450 per cm, and sample 4 at the first, 6446, so wavelength
    // grows with the index. The divisor 4 is the number of steps between the five samples.
    const auto nmOf = [&](int i) { return 1e7 / (lastBin + i * (firstBin - lastBin) / 4); };
    const std::vector<float> samples { 1e-3f, 2.5e-5f, 5e-9f, 3e-5f, 1e-3f };
    // From sample 1 to 3 the two powers that count add up to 5.5e-5 W, which is 0.055 mW or -12.60
    // dBm. The marker beyond the end is clamped to sample 4 and brings in its 1 mW, so the sum is
    // 1.055 mW and prints as 1.1. Markers in reverse order, or a spectrum without two samples,
    // give dashes.
    const Case cases[] = {
        { "mW with one decimal", kWatt, nmOf(1), nmOf(3), samples, "0.1" },
        { "dBm", kDbm, nmOf(1), nmOf(3), samples, "-12.60" },
        { "markers the wrong way round", kDbm, nmOf(3), nmOf(1), samples, "-----" },
        { "a spectrum of one sample", kDbm, nmOf(1), nmOf(3), { 1e-3f }, "-----" },
        { "a marker far beyond the spectrum, clamped", kWatt, nmOf(1), 1e7 / (firstBin - 400), samples, "1.1" },
    };
    for (const auto& c : cases) {
        auto document = OneSweep({}, c.m_powerUnit, 0.0);
        auto& sweep = document.m_wlm.m_subAcquisitions.front();
        sweep.m_firstBin = firstBin;
        sweep.m_lastBin = lastBin;
        sweep.m_samples = c.m_samples;
        sweep.m_distributionThreshold = 1e-6;
        document.m_wlm.m_markers = { c.m_a, c.m_b };
        const auto block = Between(PrintWith(document, [](CPrintWLM& composer) { composer.PrintMarkerInfo(); }), "Measurements", "\x01");
        // Asserted because the next line reads the last text, which an empty block does not have.
        // The integrated power is the last cell of the block.
        ASSERT_FALSE(block.empty()) << c.m_name;
        EXPECT_EQ(block.back(), c.m_integrated) << c.m_name;
    }
}

TEST_F(WlmReport, DriftMarkersGiveTheFollowedPeakAtBothTimes)
{
    auto document = InstrumentFixture("wlm-drift.json");
    auto& test = document.m_wlm;
    test.m_interval = 10.0;
    test.m_verticalOffsets = { 2.0 };
    // The last two entries are the marker times in seconds. Divided by the interval of 10 s they
    // give sweeps 9 and 372; the half sweep of 3725 s is cut off, not rounded up.
    test.m_markers = { 0, 0, 0, 0, 90, 3725 };
    // The fixture's sweeps are replaced by 400 empty ones, so that index 372 exists and only the
    // two sweeps filled below have a peak.
    test.m_subAcquisitions.assign(400, {});
    test.m_subAcquisitions[9].m_peaks = { WlmPeak { 1550.12, 1e-3, 0 } };
    test.m_subAcquisitions[372].m_peaks = { WlmPeak { 1550.12, 2e-3, 0 } };
    const auto block = Between(PrintWith(document, [](CPrintWLM& c) { c.PrintMarkerInfo(); }), "Measurements", "\x01");
    // 1 mW and 2 mW with the offset of 2 dB read 2.0000 and 5.0103 dBm. The times differ by 3635
    // s, which is 01:00:35.
    for (const char* text : { "2.0000", "5.0103", "3.0103", "00:01:30", "01:02:05", "01:00:35" })
        EXPECT_NE(std::find(block.begin(), block.end(), text), block.end()) << text;
    test.m_powerUnit = int(kWatt);
    const auto watts = Between(PrintWith(document, [](CPrintWLM& c) { c.PrintMarkerInfo(); }), "Measurements", "\x01");
    // The offset is now a factor of 1.5849, so 1 mW and 2 mW read 1.5849 and 3.170 mW, and their
    // difference is 1.5849 again.
    for (const char* text : { "1.5849", "3.170", "1.5849" })
        EXPECT_NE(std::find(watts.begin(), watts.end(), text), watts.end()) << text;
}

TEST_F(WlmReport, AnotherTestModePrintsOnlyHeadingsAndNoResults)
{
    auto document = InstrumentFixture("wlm-wdm.json");
    document.m_wlm.m_testMode = 3;
    const auto texts = PrintWith(document, [](CPrintWLM& c) {
        c.PrintEventTable();
        c.PrintMarkerInfo();
    });
    // The marker block still draws its column headings and row names, but no value stands beside
    // them.
    EXPECT_EQ(Between(texts, "Measurements", "\x01"), (std::vector<std::string> { "Wavelength", "(nm)", "(dB)", "(dBm)", "A", "B", "B-A" }));
    EXPECT_FALSE(Has(texts, "Results"));
}

TEST_F(WlmReport, ADriftTableNeedsAPeakInTheCurrentSweep)
{
    auto document = InstrumentFixture("wlm-drift.json");
    document.m_wlm.m_currentSubAcquisition = 40;
    // The heading goes together with the table, so its absence shows that nothing of the table was
    // drawn.
    EXPECT_FALSE(Has(PrintWith(document, [](CPrintWLM& c) { c.PrintEventTable(); }), "Results"));
}

// Channel 0 drifts +0.0004 then +0.0006 nm, then back below; channel 1 only ever rises.
TEST(DriftStatistics, TwoChannelsKeepTheirRoundedExtremes)
{
    const int slot = file_FindNextAvailableIndex();
    // This test has no fixture class behind it, so it takes a slot of its own. The slot has to be
    // current before the calls below, since neither PutDocument nor Collect is told which one to
    // use.
    file_SetCurrentIndex(slot);
    auto document = InstrumentFixture("wlm-drift.json");
    auto& test = document.m_wlm;
    // Times are sweep index times interval, so sweeps 1, 2 and 3 lie at 60, 120 and 180 s.
    test.m_interval = 60.0;
    const double ref0 = test.m_channels[0].m_wavelengthRef;
    const double ref1 = test.m_channels[1].m_wavelengthRef;
    const double pRef0 = test.m_channels[0].m_powerRef;
    test.m_subAcquisitions.assign(5, {});
    test.m_subAcquisitions[0].m_peaks = { WlmPeak { ref0 + 0.0004, pRef0, 0 }, WlmPeak { ref1 + 0.002, 5e-4, 1 } };
    test.m_subAcquisitions[1].m_peaks = { WlmPeak { ref0 + 0.0006, pRef0 * 1.1, 0 }, WlmPeak { ref1 + 0.002, 5e-4, 1 } };
    test.m_subAcquisitions[2].m_peaks = { WlmPeak { ref0 - 0.003, pRef0 * 0.5, 0 } };
    test.m_subAcquisitions[3].m_peaks = { WlmPeak { ref0 - 0.003, pRef0, 0 }, WlmPeak { ref1 + 0.004, 6e-4, 1 } };
    dockeeper::PutDocument(document);
    CDriftInfoList list;
    list.Collect();
    // Collecting again must start afresh; if it added to the list, the count below would be 4.
    list.Collect();
    ASSERT_EQ(list.GetChannelCount(), 2) << "collected twice, rebuilt";
    const auto& first = list.At(0);
    // Rounding decides whether a drift counts, but the value kept is the unrounded one. +0.0006
    // rounds to 0.001 and becomes the maximum, stored as measured.
    EXPECT_DOUBLE_EQ(first.maxWavelength, ref0 + 0.0006) << "0.0004 rounds to 0.000";
    EXPECT_EQ(first.maxWavelengthTime, 60);
    // Sweeps 2 and 3 both lie 0.003 below the reference. Only a strictly lower value replaces the
    // minimum, so the time stays at 120 s.
    EXPECT_DOUBLE_EQ(first.minWavelength, ref0 - 0.003) << "the first of equal minima";
    EXPECT_EQ(first.minWavelengthTime, 120);
    EXPECT_DOUBLE_EQ(first.maxPower, pRef0 * 1.1);
    EXPECT_DOUBLE_EQ(first.minPower, pRef0 * 0.5);
    const auto& second = list.At(1);
    EXPECT_DOUBLE_EQ(second.maxWavelength, ref1 + 0.004);
    EXPECT_EQ(second.maxWavelengthTime, 180);
    // Zero means that no such drift was seen; value, reference and time are all left at zero.
    // Channel 1 is also missing from sweep 2, which must not count as a drop.
    EXPECT_EQ(second.minWavelength, 0.0) << "never below its reference";
    EXPECT_EQ(second.minWavelengthRef, 0.0);
    EXPECT_EQ(second.minWavelengthTime, 0);
    test.m_subAcquisitions.clear();
    dockeeper::PutDocument(document);
    // Rebuilds the list, so the references taken from At above are not used after this point.
    list.Collect();
    EXPECT_EQ(list.GetChannelCount(), 0);
    file_ClearMemoryOfIndex(slot);
}

TEST(DriftStatistics, RoundViaTextReadsBackTheFixedText)
{
    // The value is printed with the given number of decimals and read back, so the results equal
    // the literals exactly and need no tolerance.
    EXPECT_EQ(RoundViaText(0.0004, 3), 0.0);
    EXPECT_EQ(RoundViaText(0.0006, 3), 0.001);
    EXPECT_EQ(RoundViaText(-1.23456789, 8), -1.23456789);
}

TEST_F(WlmReport, TheDriftGraphFillsItsGapsAndKeepsTheReferences)
{
    auto document = InstrumentFixture("wlm-drift.json");
    auto& test = document.m_wlm;
    // The peaks below carry channel 1 as well; peaks of another channel would leave the curve
    // without points.
    test.m_currentChannel = 1;
    // References of zero make the graph look for its own, and it takes them from the first sweep
    // that has a peak.
    test.m_channels[1].m_wavelengthRef = 0.0;
    test.m_channels[1].m_powerRef = 0.0;
    test.m_interval = 600.0;
    const auto peakAt = [](double nm, double w) { return std::vector<WlmPeak> { WlmPeak { nm, w, 1 } }; };
    test.m_subAcquisitions.assign(8, {});
    // Missing at 0, at 2 alone, and at 4 to 6.
    test.m_subAcquisitions[1].m_peaks = peakAt(1551.70, 4e-4);
    test.m_subAcquisitions[3].m_peaks = peakAt(1551.74, 6e-4);
    test.m_subAcquisitions[7].m_peaks = peakAt(1551.78, 8e-4);
    Put(document);
    CPrintWLMDrift graph;
    graph.SetPrint(&m_engine);
    graph.SetGraphRect(100, 100, 900, 500);
    graph.DrawGraph();
    EXPECT_DOUBLE_EQ(graph.WavelengthReference(), 1551.70) << "the first peak gives the references, a gap does not replace them";
    EXPECT_DOUBLE_EQ(graph.PowerReference(), 4e-4);
    const auto& positions = graph.Plot(0).m_y;
    // The leading gap takes the first known value. The single gap at 2 takes the mean of its
    // neighbours, 1551.72. In the gap from 4 to 6 the first point keeps the value before it,
    // 1551.74, and the other two take the value after it, 1551.78.
    const std::vector<double> expected { 1551.70, 1551.70, 1551.72, 1551.74, 1551.74, 1551.78, 1551.78, 1551.78 };
    ASSERT_EQ(positions.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(positions[i], expected[i], 1e-9) << "point " << i;
    // Neighbouring missing points form one gap: 0, then 2, then 4 to 6.
    EXPECT_EQ(graph.Plot(0).m_gaps.size(), 3u);
    // Eight sweeps of 600 s are 4800 s, more than the hour the axis starts with, so it doubles
    // once to 7200 s.
    EXPECT_EQ(graph.Plot(1).m_x1, 7200.0) << "4800 s of test on an axis doubled from an hour";
}

TEST_F(WlmReport, BothTraceGraphsRenderTheirCurvesAndLabels)
{
    for (const char* name : { "wlm-wdm.json", "wlm-drift.json" }) {
        Put(InstrumentFixture(name));
        const auto texts = Print([](CPrint& engine) {
            CPrintWLM composer(&engine);
            composer.PrintGraph(1);
        });
        const auto calls = Calls();
        // A search from the end limited to position 0 is a test for the beginning, so this counts
        // the recorded calls that start with "polyline".
        const auto polylines = std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("polyline", 0) == 0; });
        EXPECT_GT(polylines, 2) << name << ": curves and markers";
        EXPECT_TRUE(Has(texts, "A")) << name;
        EXPECT_TRUE(Has(texts, "B")) << name;
        EXPECT_TRUE(Has(texts, "Measurements")) << name << ": the marker block follows the graph";
        EXPECT_TRUE(NoLabelsOverlap()) << name;
    }
    Put(InstrumentFixture("wlm-drift.json"));
    const auto drift = Print([](CPrint& engine) {
        CPrintWLMDrift graph;
        graph.SetPrint(&engine);
        graph.SetGraphRect(100, 100, 700, 700);
        graph.DrawGraph();
        graph.Render();
    });
    for (const char* text : { "1550.120", "00:00", "00:20", "00:40", "h", "dB", "nm" })
        EXPECT_TRUE(Has(drift, text)) << text;
    // The two graphs stand one above the other over the same times, so a second "00:20" would mean
    // that the upper one labels its axis too.
    EXPECT_EQ(std::count(drift.begin(), drift.end(), "00:20"), 1) << "the time is labelled under the lower graph only";
}

// The WDM graph of the fixture (1520 to 1570 nm) on a page of its own, in the units asked.
class WdmGraph : public WlmReport {
protected:
    // The graph exists only inside the callback, so the text of its division is copied out there
    // for tests that ask for it.
    std::vector<std::string> Draw(long spectralUnit, long powerUnit, std::string* division = nullptr)
    {
        auto document = InstrumentFixture("wlm-wdm.json");
        document.m_wlm.m_spectralUnit = int(spectralUnit);
        document.m_wlm.m_powerUnit = int(powerUnit);
        Put(document);
        return Print([&](CPrint& engine) {
            CPrintWLMWDM graph;
            graph.SetPrint(&engine);
            graph.SetGraphRect(50, 100, 3050, 700);
            graph.DrawGraph();
            graph.Render();
            if (division)
                *division = graph.DivisionText();
        });
    }
    // The left edge of a text drawn, in the recorded page's units.
    double LeftOf(const std::string& text) const
    {
        // A recorded text call starts with "text " and the left edge, ended by a comma. The quotes
        // are part of the search, so a label is not found inside a longer one.
        for (const auto& call : Calls()) {
            if (call.rfind("text ", 0) == 0 && call.find("\"" + text + "\"") != std::string::npos)
                return std::stod(call.substr(5, call.find(',') - 5));
        }
        // An ASSERT cannot be used in a function that returns a value, so a missing text is
        // recorded as a failure and the caller goes on with 0.
        ADD_FAILURE() << text << " not drawn";
        return 0.0;
    }
};

TEST_F(WdmGraph, InNanometresTheAxisIsLinearInWavenumberAndLabelledWithThreeDecimals)
{
    std::string division;
    const auto texts = Draw(kNanometre, kDbm, &division);
    for (const char* text : { "1530.000", "1540.000", "1550.000", "1560.000", "nm", "dBm", "Div." })
        EXPECT_TRUE(Has(texts, text)) << text;
    // Labels of one width: their left edges are as far apart as their positions.
    const double low = LeftOf("1540.000") - LeftOf("1530.000");
    const double high = LeftOf("1560.000") - LeftOf("1550.000");
    // The expected ratio is about 1.026. An axis linear in nanometres would give 1, which the
    // lower limit of 1.015 further down rules out.
    const double wavenumbers = (1e7 / 1530.0 - 1e7 / 1540.0) / (1e7 / 1550.0 - 1e7 / 1560.0);
    EXPECT_NEAR(low / high, wavenumbers, 0.01) << "10 nm take more room at the short end";
    EXPECT_GT(low / high, 1.015);
    EXPECT_TRUE(NoLabelsOverlap());
    // The legend gives the step between two labelled grid lines.
    ASSERT_EQ(division.substr(division.size() - 3), " dB");
    // Reading stops at the unit, so only the leading number is taken from a text ending in " dB".
    const double step = std::stod(division);
    EXPECT_TRUE(Has(texts, Printf("%.2f", -30.0))) << "-30.00";
    EXPECT_TRUE(Has(texts, Printf("%.2f", -30.0 + step)));
    // There is no label halfway, so the step in the legend is the true distance between labels and
    // not a multiple of it.
    EXPECT_FALSE(Has(texts, Printf("%.2f", -30.0 + step / 2)));
}

TEST_F(WdmGraph, InTerahertzFourDecimalsAndInMilliwattsTheDivisionInMilliwatts)
{
    std::string division;
    const auto texts = Draw(kTerahertz, kMilliwatt, &division);
    // 1520 to 1570 nm is 197.23 to 190.95 THz, so both frequencies lie well inside the axis.
    for (const char* text : { "192.0000", "195.0000", "THz", "mW" })
        EXPECT_TRUE(Has(texts, text)) << text;
    EXPECT_EQ(division.substr(division.size() - 3), " mW");
    EXPECT_TRUE(NoLabelsOverlap());
}

TEST_F(WlmReport, TheMeasureOnlyPassDrawsNoGraphButMovesAlike)
{
    Put(InstrumentFixture("wlm-wdm.json"));
    int measured = 0;
    int printed = 0;
    Print([&](CPrint& engine) {
        CPrintWLM composer(&engine);
        // Both passes start from this height, and only the distance moved is compared. If the two
        // differed, a height measured beforehand would not match what is printed.
        const int y = engine.GetY(kPageUnits);
        engine.SetMeasureOnly(1);
        composer.PrintGraph(0);
        measured = engine.GetY(kPageUnits) - y;
        engine.SetMeasureOnly(0);
        // Goes back to the start, because the measuring pass has already moved the position down.
        engine.SetPosition(engine.GetX(kPageUnits), y);
        composer.PrintGraph(0);
        printed = engine.GetY(kPageUnits) - y;
    });
    EXPECT_EQ(measured, printed);
}

} // namespace
} // namespace qvtp::testing
