// The spectrum analyser's and the loss test set's reports on their fixtures: the results tables
// by test mode and file type, the marker values with their µW/mW switch and clamped indexes, the
// power averages and the underlined values beyond their limits.

#include "InstrumentReportFixture.h"

#include "print/qvtpr16/CPrint.h"
#include "print/qvtpr16/CPrintMultitest.h"
#include "print/qvtpr16/CPrintOsa.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/dockeeper/InstrumentFixture.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace qvtp::testing {
namespace {

// Prints single sections of the spectrum analyser's report. A test takes a document from a
// fixture, changes the fields it is about, and compares the texts that PrintWith returns.
class OsaReport : public InstrumentReport {
protected:
    std::vector<std::string> PrintWith(const dockeeper::Document& document, const std::function<void(CPrintOsa&)>& compose)
    {
        Put(document);
        // The composer is made inside the callback because it draws on the engine, whose page is
        // open only while Print runs the callback.
        return Print([&](CPrint& engine) {
            CPrintOsa composer(&engine);
            composer.SetMainFileIndex(m_slot);
            compose(composer);
        });
    }
    // A trace of two samples a dB apart per index, markers at the indexes given.
    static dockeeper::Document Trace(std::vector<int> samples, int a, int b)
    {
        // Fields not set here, such as the wavelength range, the units and the test mode, come
        // from the fixture file, so changing that file changes what the tests below must expect.
        auto document = InstrumentFixture("osa.json");
        document.m_osa.m_samples = std::move(samples);
        document.m_osa.m_markerA = a;
        document.m_osa.m_markerB = b;
        return document;
    }
    // The value of a table row: the text two places behind the label, passing over the one
    // between. The label must match exactly, blanks included, and a label that is missing or too
    // near the end gives an empty string, which then fails the comparison.
    static std::string Cell(const std::vector<std::string>& texts, const std::string& label)
    {
        const auto at = std::find(texts.begin(), texts.end(), label);
        return at == texts.end() || at + 2 >= texts.end() ? std::string() : *(at + 2);
    }
};

TEST_F(OsaReport, MarkerCellsByDisplayForm)
{
    struct Case {
        const char* m_name;
        int m_frequency;
        int m_units;
        std::vector<int> m_samples;
        double m_first;
        double m_last;
        int m_offsetActive;
        double m_offsetPower;
        std::string m_a;
        std::string m_difference;
    };
    // Samples are hundredths of a dBm: -2500 is -25.00 dBm, which is 10^-2.5 mW or 3.162 uW. B at
    // -15.00 dBm is 31.623 uW, hence the difference of -28.460 uW. In the offset case the sample
    // of -21.00 dBm is 7.943 uW, below 10, so the unit stays uW although the offset of 2 dB raises
    // the printed value to 12.589 uW.
    const Case cases[] = {
        { "dBm in nm", 0, 0, { -2500, -1500 }, 1550.0, 1551.0, 1, 0.0, "1550.00 nm, -25.00 dBm", "-1.00 nm, -10.00 dB" },
        { "µW below 10 µW", 0, 1, { -2500, -1500 }, 1550.0, 1551.0, 1, 0.0, "1550.00 nm, 3.162 uW", "-1.00 nm, -28.460 uW" },
        { "mW from 10 µW", 0, 1, { -1500, -2500 }, 1550.0, 1551.0, 1, 0.0, "1550.00 nm, 0.032 mW", "-1.00 nm, 0.028 mW" },
        { "the offset is not judged", 0, 1, { -2100, -2500 }, 1550.0, 1551.0, 0, 2.0, "1550.00 nm, 12.589 uW", "-1.00 nm, 7.577 uW" },
        { "GHz apart", 1, 0, { -2500, -1500 }, 1550.0, 1550.8, 1, 0.0, "193.414 THz, -25.00 dBm", "99.78 GHz, -10.00 dB" },
    };
    for (const auto& c : cases) {
        // With two samples, index 0 lies at the first wavelength and index 1 at the last, so the
        // markers read exactly the wavelengths of the case. In the last case they are 193.414 THz
        // and 193.315 THz, about 99.78 GHz apart.
        auto document = Trace(c.m_samples, 0, 1);
        document.m_osa.m_frequency = c.m_frequency;
        document.m_osa.m_units = c.m_units;
        document.m_osa.m_firstLambda = c.m_first;
        document.m_osa.m_lastLambda = c.m_last;
        document.m_osa.m_offsetActive = c.m_offsetActive;
        document.m_osa.m_offsetPower = c.m_offsetPower;
        const auto texts = PrintWith(document, [](CPrintOsa& composer) { composer.PrintMarkerInfo(); });
        EXPECT_EQ(Cell(texts, "A"), c.m_a) << c.m_name;
        EXPECT_EQ(Cell(texts, "A-B"), c.m_difference) << c.m_name;
    }
}

// The original divided by the sample count less one and read the samples at unchecked indexes.
TEST_F(OsaReport, MarkerIndexesAreClampedAndShortTracesPrintNotAvailable)
{
    // Index -7 is drawn to 0 and 99 to 2, the last of the three samples, so the markers stand at
    // the ends of the fixture's range, 1540 to 1560 nm.
    const auto clamped = PrintWith(Trace({ -2500, -2000, -1500 }, -7, 99), [](CPrintOsa& c) { c.PrintMarkerInfo(); });
    EXPECT_EQ(Cell(clamped, "A"), "1540.00 nm, -25.00 dBm");
    EXPECT_EQ(Cell(clamped, "B"), "1560.00 nm, -15.00 dBm");
    // One sample leaves no interval to spread the wavelengths over, and none leaves no index to
    // clamp to; both must print "N/A" for the marker and for the difference.
    for (const auto& samples : { std::vector<int> { -2500 }, std::vector<int> {} }) {
        const auto texts = PrintWith(Trace(samples, 0, 1), [](CPrintOsa& c) { c.PrintMarkerInfo(); });
        EXPECT_EQ(Cell(texts, "A"), "N/A") << samples.size() << " samples";
        EXPECT_EQ(Cell(texts, "A-B"), "N/A") << samples.size() << " samples";
    }
}

TEST_F(OsaReport, MeasurementsBeyondTheLimitPrintDashes)
{
    struct Case {
        int m_mode;
        int m_units;
        double m_m1;
        double m_m2;
        std::string m_label;
        std::string m_power;
        std::string m_second;
    };
    // The second measure is a power in mW: 99.9 prints as 10 * log10(99.9) = 20.00 dBm. In mode 0
    // a first measure of 120 turns both cells into dashes, the power as well, though 99.9 alone
    // printed before. Mode 1 prints the same 120 as a bandwidth, so the limit is not one for every
    // mode.
    const Case cases[] = {
        { 0, 0, 12.5, 99.9, "XT", "20.00 dBm", "12.50 dB" },
        { 0, 1, 120.0, 99.9, "XT", "- - - - - mW", "- - - - - dB" },
        { 1, 0, 120.0, 1.0, "BW", "0.00 dBm", "120.00 nm" },
        { 4, 1, 3.0, 2.5, "", "2.5000 mW", "3.00 dB" },
    };
    for (const auto& c : cases) {
        auto document = Trace({ -2500, -1500 }, 0, 1);
        document.m_osa.m_testMode = c.m_mode;
        document.m_osa.m_units = c.m_units;
        document.m_osa.m_mesure1 = c.m_m1;
        document.m_osa.m_mesure2 = c.m_m2;
        const auto texts = PrintWith(document, [](CPrintOsa& composer) { composer.PrintMarkerInfo(); });
        EXPECT_EQ(Cell(texts, "Power"), c.m_power) << "mode " << c.m_mode;
        // The last case has no label to find its second value by, so the value is looked for
        // anywhere among the texts.
        if (!c.m_label.empty()) {
            EXPECT_EQ(Cell(texts, c.m_label), c.m_second) << "mode " << c.m_mode;
        } else {
            EXPECT_TRUE(Has(texts, c.m_second)) << "mode " << c.m_mode;
        }
    }
}

TEST_F(OsaReport, TheWdmTablesOfTheFixtureAreGolden)
{
    // Units, frequency form and test mode are left as the fixture has them; the tests of the other
    // forms change them one by one.
    const auto texts = PrintWith(InstrumentFixture("osa.json"), [](CPrintOsa& c) { c.PrintEventTable(); });
    // The Symbol font's "l" reaches the page as the Greek letter.
    const std::vector<std::string> wdm { "Channel", "no.", "\u03bb", "(nm)", "Comments", "Power", "(dBm)", "<- S/N", "(dB)", "S/N ->", "(dB)",
        "XT", "(dB)", "39", "1546.12", "-6.00(p)", "34.10", "33.80", "28.00", "39 - 37", "1.60", "-0.30 dB", "37", "1547.72", "Drop",
        "port", "-8.00(i)", "33.10", "32.80", "29.00", "37 - 35", "1.60", "-0.60 dB", "35", "1549.32", "-5.50(p)", "32.10", "31.80", "30.00",
        "35 - 33", "1.60", "-0.90 dB", "33", "1550.92", "-9.00(i)", "31.10", "30.80", "31.00", "Total", "power:", "3.", "12", "dBm" };
    // Each entry is one text drawn, not one cell: a comment broken over two lines gives "Drop" and
    // "port", and the total of 3.12 dBm comes as "3.", "12" and "dBm". A change of font or column
    // width can therefore change this list without changing a value.
    EXPECT_EQ(Between(texts, "Test", "EDFA"), wdm);
    EXPECT_TRUE(Has(texts, "EDFA"));
    // This value is not among the texts compared above, so it needs a check of its own.
    EXPECT_TRUE(Has(texts, "-6.20")) << "the first channel's power without ASE";
}

TEST_F(OsaReport, TablesByTestModeAndDisplayForm)
{
    // Each variant starts from a fresh copy of the fixture, so no setting of one reaches the next.
    auto dfb = InstrumentFixture("osa.json");
    dfb.m_osa.m_testMode = 1;
    dfb.m_osa.m_frequency = 1;
    dfb.m_osa.m_units = 1;
    const auto dfbTexts = PrintWith(dfb, [](CPrintOsa& c) { c.PrintEventTable(); });
    EXPECT_TRUE(Has(dfbTexts, "Peak frequency"));
    // The same peak as the WDM table's channel 39: 1546.12 nm is 193.900 THz, and -6.00 dBm is
    // 10^-0.6 = 0.251 mW.
    EXPECT_EQ(Cell(dfbTexts, "Peak frequency"), "193.900 THz");
    EXPECT_EQ(Cell(dfbTexts, "Peak power"), "0.251 mW");
    auto linear = InstrumentFixture("osa.json");
    linear.m_osa.m_units = 1;
    const auto linearTexts = PrintWith(linear, [](CPrintOsa& c) { c.PrintEventTable(); });
    // Channel 37's -8.00(i) dBm in mW: 10^-0.8 = 0.158. The mark behind the value must survive the
    // change of unit.
    EXPECT_TRUE(Has(linearTexts, "0.158(i)"));
    EXPECT_TRUE(Has(linearTexts, "mw")) << "Total power %.3f mw";
    auto dut = InstrumentFixture("osa.json");
    dut.m_osa.m_testMode = 2;
    const auto dutTexts = PrintWith(dut, [](CPrintOsa& c) { c.PrintEventTable(); });
    EXPECT_TRUE(Has(dutTexts, "DUT"));
    EXPECT_TRUE(Has(dutTexts, "4")) << "the channel number, not the one displayed";
    EXPECT_FALSE(Has(dutTexts, "EDFA"));
    auto none = InstrumentFixture("osa.json");
    none.m_osa.m_testMode = 4;
    // Mode 4 has no event table, so not even a heading may be drawn.
    EXPECT_TRUE(PrintWith(none, [](CPrintOsa& c) { c.PrintEventTable(); }).empty());
}

TEST_F(OsaReport, ATraceWithoutSamplesHasNoLevelRange)
{
    const int samples[] = { -6000, -1000, -3000 };
    // The range is the lowest and the highest sample, in the samples' own hundredths, whatever
    // their order in the trace.
    const auto range = SampleRange(samples, 3);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->first, -6000);
    EXPECT_EQ(range->second, -1000);
    // A null pointer is allowed when the count is 0; the count alone decides, as the next line
    // shows with samples that are there.
    EXPECT_FALSE(SampleRange(nullptr, 0));
    EXPECT_FALSE(SampleRange(samples, 0));
    // The graph of such a trace is its frame alone.
    const auto texts = PrintWith(Trace({}, 0, 0), [](CPrintOsa& c) { c.PrintGraph(1); });
    EXPECT_TRUE(Has(texts, "Trace"));
    // Without a range there is no scale, so neither the axis unit nor a marker's letter may
    // appear, although PrintGraph was asked for the labels.
    EXPECT_FALSE(Has(texts, "nm"));
    EXPECT_FALSE(Has(texts, "A"));
}

TEST_F(OsaReport, TheTraceShowsTheChannelsAndMarkersInTheInstrumentsView)
{
    auto document = InstrumentFixture("osa.json");
    // The fixture spans 20 nm; a zoom of 2 leaves 10 nm, which from the offset of 1545 reach to
    // 1555. The channels from 1546.12 to 1550.92 nm all lie within.
    document.m_osa.m_horizontalZoom = 2.0;
    document.m_osa.m_horizontalOffset = 1545.0;
    const auto texts = PrintWith(document, [](CPrintOsa& c) { c.PrintGraph(1); });
    for (const char* text : { "Trace", "39", "37", "35", "33", "A", "B", "1546", "1554", "nm", "dBm" })
        EXPECT_TRUE(Has(texts, text)) << text;
    EXPECT_FALSE(Has(texts, "1544")) << "zoomed to 1545 - 1555";
    EXPECT_FALSE(Has(texts, "1556"));
    // Reads the last document printed, as `at` below does, so both must be done before the plain
    // graph is printed.
    EXPECT_TRUE(NoLabelsOverlap());
    // Each channel's number stands over its peak, the markers' letters at the plot's foot.
    const auto at = [&](const std::string& text) {
        for (const auto& call : Calls()) {
            if (call.rfind("text ", 0) == 0 && call.find("\"" + text + "\"") != std::string::npos)
                return std::make_pair(std::stod(call.substr(5)), std::stod(call.substr(call.find(',') + 1)));
        }
        ADD_FAILURE() << text << " not drawn";
        return std::make_pair(0.0, 0.0);
    };
    const auto c39 = at("39");
    const auto c33 = at("33");
    const auto a = at("A");
    EXPECT_LT(c39.first, c33.first) << "1546.12 nm left of 1550.92 nm";
    // The page's y grows downwards, so the lower text has the greater y.
    EXPECT_GT(a.second, c39.second) << "the letter under the channels";
    // The argument 0 leaves out the channels' numbers and the markers' letters on the same
    // document.
    const auto plain = PrintWith(document, [](CPrintOsa& c) { c.PrintGraph(0); });
    EXPECT_FALSE(Has(plain, "39"));
    EXPECT_FALSE(Has(plain, "A"));
}

TEST_F(OsaReport, ASecondTraceIsGreyAndWidensTheLevelRange)
{
    auto document = InstrumentFixture("osa.json");
    // The main document goes into its slot before a free one is searched for, so that the second
    // does not take its place.
    Put(document);
    const int main = m_slot;
    auto second = document;
    // Hundredths of a dB: the second trace is the first one lowered by 20 dB.
    for (int& sample : second.m_osa.m_samples)
        sample -= 2000;
    const int other = file_FindNextAvailableIndex();
    file_SetCurrentIndex(other);
    dockeeper::PutDocument(second);
    // PutDocument needed the other slot current; the main one is made current again before
    // printing.
    file_SetCurrentIndex(main);
    const auto texts = Print([&](CPrint& engine) {
        CPrintOsa composer(&engine);
        composer.SetMainFileIndex(main);
        composer.SetRefFileIndex(other);
        composer.SetPrintReference(1);
        composer.PrintGraph(0);
    });
    // TearDown clears the fixture's own slot only, so this one must be given back here.
    file_ClearMemoryOfIndex(other);
    // Taken before the next Print, after which Calls would return the graph without the second
    // trace.
    const auto calls = Calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("polyline", 0) == 0 && c.find("pen=#c8c8c8") != std::string::npos; }))
        << "the second trace in light grey";
    // The view starts where the instrument's did and is as high as the range of both traces.
    EXPECT_TRUE(Has(texts, "20.00")) << "20 dB more range than the main trace's alone";
    // The counter-check: without the second trace the label "20.00" must be gone while "0.00"
    // remains, so the label above can only come from the wider range.
    const auto alone = PrintWith(document, [](CPrintOsa& c) { c.PrintGraph(0); });
    EXPECT_FALSE(Has(alone, "20.00"));
    EXPECT_TRUE(Has(alone, "0.00"));
}

// Prints sections of the loss test set's report, and can tell from the recorded font whether a
// value was underlined as being within or beyond its limit.
class MultiTestReport : public InstrumentReport {
protected:
    std::vector<std::string> PrintWith(const dockeeper::Document& document, const std::function<void(CPrintMultitest&)>& compose)
    {
        Put(document);
        return Print([&](CPrint& engine) {
            CPrintMultitest composer(&engine);
            // A full path, so that the job block's test can see that only the file's name is
            // printed.
            composer.SetTitle("C:\\results\\ring\\metro.mtr");
            compose(composer);
        });
    }
    // Whether the text is drawn, and underlined.
    bool Underlined(const std::string& text) const
    {
        // The first call that holds the text decides, so a test must use values that do not occur
        // earlier on the pages with another marking. The surrounding quotes make the match exact,
        // blanks included. It reads the last document, so it must be called before the next Print.
        for (const auto& call : Calls()) {
            if (call.find("\"" + text + "\"") != std::string::npos)
                return call.find("/underline") != std::string::npos;
        }
        ADD_FAILURE() << text << " not drawn";
        return false;
    }
};

TEST_F(MultiTestReport, KestrelAveragesAreOfPowersAndMarksFollowTheLimits)
{
    const auto texts = PrintWith(InstrumentFixture("multitest.json"), [](CPrintMultitest& c) { c.PrintMarkerInfo(); });
    // No report draws the text "\x01", so Between returns everything behind the heading up to the
    // end.
    const auto table = Between(texts, "Table", "\x01");
    const auto row = [&](const std::string& first) {
        const auto at = std::find(table.begin(), table.end(), first);
        return at == table.end() ? std::vector<std::string>() : std::vector<std::string>(at, std::min(at + 9, table.end()));
    };
    // A fibre's row is its name and twice A->B, B->A, their average and the ORL, once for each
    // wavelength. The average is made from powers: 3.00 and 5.00 dB are 1.995 and 3.162, whose
    // mean of 2.579 is 4.11 dB, where a mean of the decibels would give 4.00.
    EXPECT_EQ(row("Fiber 1"), (std::vector<std::string> { "Fiber 1", "3.00", "5.00", "4.11", "45.0", "2.10", "2.30", "2.20", "44.1" }));
    EXPECT_EQ(row("Fiber 2")[3], "3.20") << "the B->A of ---- leaves the A->B as the average";
    EXPECT_EQ(row("Average")[2], "4.03") << "---- enters no average";
    struct Mark {
        const char* m_text;
        bool m_underlined;
    };
    // Budget 3.5 at 1310 nm: below it marked; ORL threshold 40: above it marked.
    for (const Mark& mark : { Mark { "3.20", true }, Mark { "3.50", false }, Mark { "3.80", false }, Mark { "45.0", true },
             Mark { "35.0", false } })
        EXPECT_EQ(Underlined(mark.m_text), mark.m_underlined) << mark.m_text;
}

TEST_F(MultiTestReport, AverageLossOfTheTwoDirections)
{
    struct Case {
        const char* m_ab;
        const char* m_ba;
        std::string m_average;
    };
    // A direction that is "----", empty or null counts as not measured: the other one then stands
    // alone, and with neither the result is empty. A result is padded to six characters, hence the
    // blanks before 4.11. Null is named in the message because it cannot be streamed as a text.
    for (const Case& c : { Case { "3.00", "5.00", "  4.11" }, Case { "3.00", "----", "  3.00" }, Case { "", "2.50", "  2.50" },
             Case { "----", "", "" }, Case { nullptr, nullptr, "" } })
        EXPECT_EQ(FormatAverageLoss(c.m_ab, c.m_ba), c.m_average) << (c.m_ab ? c.m_ab : "null") << " " << (c.m_ba ? c.m_ba : "null");
}

TEST_F(MultiTestReport, KestrelHeadingsAndThresholdsByWavelength)
{
    auto document = InstrumentFixture("multitest.json");
    // Wavelength 0 stands for one that is not set: its column headings show "----" and its line
    // drops out of the thresholds, leaving the one for 1550.
    document.m_multiTest.m_kestrelWavelengths[0] = 0;
    const auto texts = PrintWith(document, [](CPrintMultitest& c) {
        c.PrintTestSetup();
        c.PrintMarkerInfo();
    });
    EXPECT_TRUE(Has(texts, "Loss ----"));
    EXPECT_TRUE(Has(texts, "ORL ----"));
    // Between compares whole texts, so the heading "Kestrel Threshold" does not end the range; the
    // table's own "Kestrel", printed after the setup, does.
    const auto thresholds = Between(texts, "MultiTest 0.00 A", "Kestrel");
    EXPECT_EQ(thresholds, (std::vector<std::string> { "Wavelengths", "Kestrel Threshold", "ORL Threshold", "1550", "3.0", "40.0" }));
}

TEST_F(MultiTestReport, PowerTablesAverageEachWavelengthInOrder)
{
    struct Case {
        int m_type;
        std::vector<std::array<std::string, 7>> m_lines;
        std::vector<std::string> m_averages;
    };
    // In the first case 1310 averages 1.0 and 3.0 mW to 2.00 mW, and 1550, never measured, keeps
    // its line without a value. In the second -3.00 and -5.00 dBm are 0.501 and 0.316 mW, whose
    // mean of 0.409 mW is -3.89 dBm, not -4.00. There 1550 comes first because it is the first in
    // the lines: the wavelengths are not sorted.
    const Case cases[] = {
        { dockeeper::TypePowerWatt,
            { { "F1", "1310", "1.0 mW" }, { "F2", "1550", "----" }, { "F3", "1310", "3.0 mW" } },
            { "Wavelength", "(nm)", "Average", "1310", "2.00 mW", "1550" } },
        { dockeeper::TypePowerDbm,
            { { "F1", "1550", "-3.00" }, { "F2", "1310", "-5.00" }, { "F3", "1550", "-5.00" } },
            { "Wavelength", "(nm)", "Average", "1550", "-3.89", "1310", "-5.00" } },
    };
    for (const auto& c : cases) {
        auto document = InstrumentFixture("multitest.json");
        document.m_type = c.m_type;
        document.m_multiTest.m_lines = c.m_lines;
        const auto texts = PrintWith(document, [](CPrintMultitest& composer) { composer.PrintMarkerInfo(); });
        const auto all = Between(texts, "Table", "\x01");
        // Searched from the back, since the table of results has a "Wavelength" heading of its own
        // before that of the averages.
        const auto from = std::find(all.rbegin(), all.rend(), "Wavelength");
        ASSERT_NE(from, all.rend()) << c.m_type;
        // base() points one behind the element found, so one less is the heading itself.
        EXPECT_EQ(std::vector<std::string>(from.base() - 1, all.end()), c.m_averages) << c.m_type;
    }
}

TEST_F(MultiTestReport, PowerMeterThresholdsMarkTheirWavelengthOnly)
{
    auto document = InstrumentFixture("multitest.json");
    document.m_type = dockeeper::TypeOrl;
    document.m_multiTest.m_powerMeterThresholds = { { 1310, "40.0" }, { 1550, "50.0" } };
    // 45.5 is above the 40.0 of its 1310 nm and is marked; 45.7 is higher still but below the 50.0
    // of its 1550 nm and stays plain. Judged by the other line's threshold both results would turn
    // round.
    document.m_multiTest.m_lines = { { "F1", "1310", "45.5", "1.0", "2.0" }, { "F2", "1550", "45.7", "1.0", "2.0" } };
    const auto texts = PrintWith(document, [](CPrintMultitest& c) {
        c.PrintTestSetup();
        c.PrintMarkerInfo();
    });
    EXPECT_TRUE(Has(texts, "ORL Threshold"));
    EXPECT_TRUE(Underlined("45.5"));
    EXPECT_FALSE(Underlined("45.7"));
    // For this type the setup still prints the hardware, but neither thresholds nor a table of
    // results, though the document holds both.
    document.m_type = 206;
    const auto other = PrintWith(document, [](CPrintMultitest& c) {
        c.PrintTestSetup();
        c.PrintMarkerInfo();
    });
    EXPECT_TRUE(Has(other, "Hardware A"));
    EXPECT_FALSE(Has(other, "Wavelengths"));
    EXPECT_FALSE(Has(other, "Table"));
}

// A value not measured ("----") is within no limit: it prints plain, as an empty cell does, in
// each table that underlines the values within their limits, beside a measured one that is.
TEST_F(MultiTestReport, AValueNotMeasuredIsNotUnderlined)
{
    struct Case {
        const char* m_what;
        int m_type;
        // Empty for the Kestrel case, whose budget comes from the fixture instead.
        std::vector<std::pair<int, std::string>> m_thresholds;
        std::vector<std::array<std::string, 7>> m_lines;
        const char* m_within;
    };
    const Case cases[] = {
        {"Kestrel loss under its budget of 3.5", dockeeper::TypeKestrel, {},
            {{"F1", "3.20", "----", "2.10", "----", "45.0", "44.0"}}, "3.20"},
        {"loss under its threshold", dockeeper::TypePowerLoss, {{1310, "10.0"}},
            {{"F1", "1310", "5.00", "-3.0"}, {"F2", "1310", "----", "-3.0"}}, "5.00"},
        {"power under its threshold", dockeeper::TypePowerWatt, {{1310, "2.0"}},
            {{"F1", "1310", "1.0 mW"}, {"F2", "1310", "----"}}, "1.0 mW"},
        {"power in dBm under its threshold", dockeeper::TypePowerDbm, {{1550, "5.0"}},
            {{"F1", "1550", "-3.00"}, {"F2", "1550", "----"}}, "-3.00"},
    };
    for (const auto& c : cases) {
        // Underlined reports a missing text by the text alone; this adds which case it was.
        SCOPED_TRACE(c.m_what);
        auto document = InstrumentFixture("multitest.json");
        document.m_type = c.m_type;
        document.m_multiTest.m_powerMeterThresholds = c.m_thresholds;
        document.m_multiTest.m_lines = c.m_lines;
        // The returned texts are not needed, as Underlined reads the recorded calls.
        PrintWith(document, [](CPrintMultitest& composer) { composer.PrintMarkerInfo(); });
        // Shows that the limit is in force at all; without it the check for "----" would also pass
        // where nothing is ever underlined.
        EXPECT_TRUE(Underlined(c.m_within)) << c.m_within;
        EXPECT_FALSE(Underlined("----"));
    }
}

TEST_F(MultiTestReport, TheJobBlockShowsTheFileNameOfTheTitle)
{
    const auto texts = PrintWith(InstrumentFixture("multitest.json"), [](CPrintMultitest& c) { c.PrintJobInfo(); });
    // The title's path is parted by backslashes, and only what follows the last one may be shown.
    EXPECT_TRUE(Has(texts, "metro.mtr"));
    EXPECT_TRUE(Has(texts, "Permit"));
}

TEST(InstrumentFixtureFile, BadFilesAreRefusedWithTheirFault)
{
    struct Case {
        const char* m_content;
        const char* m_fault;
    };
    // The cases go from a wrong value in a well-formed file, through an unknown instrument and a
    // wrong outermost type, to text that ends too early. The last one has a line that mixes a text
    // with a number.
    const Case cases[] = {
        { "{ \"instrument\": \"wlm\", \"wlm\": { \"interval\": \"fast\" } }", "\"interval\" is not a number" },
        { "{ \"instrument\": \"osa\", \"osa\": { \"samples\": [ 1, \"x\" ] } }", "\"samples\" holds something other than numbers" },
        { "{ \"instrument\": \"scope\" }", "names no instrument" },
        { "[ 1, 2 ]", "is not a JSON object" },
        { "{ \"instrument\": ", "is not JSON" },
        { "{ \"instrument\": \"multitest\", \"multitest\": { \"lines\": [ [ \"a\", 2 ] ] } }", "a line holds something other than texts" },
    };
    const std::string path = ::testing::TempDir() + "/bad-fixture.json";
    for (const auto& c : cases) {
        // The stream is a temporary: it is closed at the end of this statement, so the content is
        // on disk before the file is read. Opening it also empties the file of the case before.
        std::ofstream(path) << c.m_content;
        try {
            dockeeper::ReadInstrumentFixture(path);
            ADD_FAILURE() << c.m_content << " was read";
        } catch (const dockeeper::FixtureError& error) {
            // Only a part of the message is compared, so it may say more, such as where the fault
            // lies.
            EXPECT_NE(std::string(error.what()).find(c.m_fault), std::string::npos) << error.what();
        }
        // The same file through the loader that answers with a false result: an exception escaping
        // here would fail the test.
        EXPECT_FALSE(dockeeper::LoadInstrumentFixture(path)) << c.m_content;
    }
    // A file that does not exist is refused with the same exception type as one with bad content.
    EXPECT_THROW(dockeeper::ReadInstrumentFixture(path + ".missing"), dockeeper::FixtureError);
}

TEST(InstrumentFixtureFile, EachFixtureLoadsAsItsGroup)
{
    struct Case {
        const char* m_name;
        int m_group;
        int m_type;
    };
    // The wavelength meter's files and the analyser's share type 1, so the type means something
    // only together with the group; both are checked.
    for (const Case& c : { Case { "wlm-wdm.json", dockeeper::GroupWlm, 1 }, Case { "wlm-drift.json", dockeeper::GroupWlm, 1 },
             Case { "osa.json", dockeeper::GroupOsa, 1 }, Case { "multitest.json", dockeeper::GroupMultiTest, dockeeper::TypeKestrel } }) {
        const auto document = InstrumentFixture(c.m_name);
        EXPECT_EQ(document.m_group, c.m_group) << c.m_name;
        EXPECT_EQ(document.m_type, c.m_type) << c.m_name;
    }
}

} // namespace
} // namespace qvtp::testing
