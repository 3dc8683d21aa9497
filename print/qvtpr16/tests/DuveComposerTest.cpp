/*
 * Prints the blocks of a trace report on a recording printer and compares the texts that were
 * drawn. A test puts a document in the current slot of the document store, passes settings or a
 * section table to a composer and calls one of its print methods. The engine draws into the
 * recorder, and the recorded calls are cut down to their texts. Some tests read the engine's
 * working table instead, where row and column matter. Document, settings and tables must be ready
 * before the print method is called, since the composer reads them at that moment.
 */
#include "DuveFixture.h"

#include "print/qvtpr16/CLinearTable.h"
#include "print/qvtpr16/CPrintDistanceUnit.h"
#include "print/qvtpr16/CPrintUser.h"
#include "print/qvtpr16/CSheetPress.h"

#include "platform/dockeeper/DocKeeper.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/RecordingPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace qvtp {
namespace {

constexpr std::uint16_t kLinearityFailed = 0x4000;

// Sections at 1000-sample steps: failing uniformity, failing linearity, failing both, passing,
// and a start-only row.
CLinearTable sampleTable(CPrintDistanceUnit& unit)
{
    // The table is given the unit's address, so the unit belongs to the caller and can outlive the
    // copy returned here.
    CLinearTable table;
    table.SetUnit(&unit);
    // 0.5 m a sample.
    table.SetTrace(5e-9f, 1.4990f, 0.0f, 0);
    // A row holds kind, status, start and end sample, value and a flag. The status bit makes the
    // result read "Fail"; the flag makes the value read "Fail (0.41)". The two are independent of
    // each other, which is why there is a row for each combination.
    table.AddSection({ kMeasuredSection, 0, 0, 1000, 0.41f, 1 });
    table.AddSection({ kMeasuredSection, kLinearityFailed, 1000, 2000, 0.20f, 0 });
    table.AddSection({ kMeasuredSection, kLinearityFailed, 2000, 3000, 0.45f, 1 });
    table.AddSection({ kMeasuredSection, 0, 3000, 4000, 0.21f, 0 });
    table.AddSection({ kStartOnlySection, 0, 4000, 4000, 0.0f, 0 });
    // Kind 5 is neither measured nor start-only. It shares its start sample with the row before
    // it, so if a mask let it through, 4000 would appear twice in the starts below.
    table.AddSection({ 5, 0, 4000, 4000, 0.0f, 0 });
    return table;
}

TEST(LinearTable, TheMaskSelectsSectionsEachOnce)
{
    CPrintDistanceUnit unit("Kilometer");
    const auto table = sampleTable(unit);
    struct Case {
        int m_mask;
        std::vector<int> m_starts;
    };
    // Each bit picks one sort of section. The one starting at 2000 fails both tests and so matches
    // two bits, yet it is listed once. Even 0xF leaves out the row of kind 5, and 0 gives an empty
    // table.
    const Case cases[] = {
        { kSectionsFailingValue | kSectionsFailing, { 0, 1000, 2000 } },
        { 0xF, { 0, 1000, 2000, 3000, 4000 } },
        { kStartOnlySections, { 4000 } },
        { kSectionsPassing, { 3000 } },
        { 0, {} },
    };
    for (const auto& test : cases) {
        const auto filtered = table.FilterSections(test.m_mask);
        std::vector<int> starts;
        for (int i = 0; i < filtered->SectionCount(); ++i)
            starts.push_back(filtered->GetSection(i)->GetStart());
        EXPECT_EQ(starts, test.m_starts) << "mask " << test.m_mask;
    }
}

TEST(LinearTable, RowTextsAndIndexesOutOfRange)
{
    CPrintDistanceUnit unit("Kilometer");
    const auto table = sampleTable(unit);
    std::string start, end, value, result;
    // A sample is 5e-9 s × 2.998e8 m/s / (2 × 1.499) = 0.5 m long. Row 2 runs from sample 2000 to
    // 3000 and so from 1.000 to 1.500 km.
    table.FormatSectionStart(2, start);
    table.FormatSectionEnd(2, end);
    table.FormatSectionValue(2, value);
    table.FormatSectionResult(2, result);
    EXPECT_EQ(start, "1.000");
    EXPECT_EQ(end, "1.500");
    EXPECT_EQ(value, "Fail (0.45)");
    EXPECT_EQ(result, "Fail");
    table.FormatSectionValue(3, value);
    table.FormatSectionResult(3, result);
    EXPECT_EQ(value, "Pass (0.21)");
    EXPECT_EQ(result, "Pass");
    table.FormatSectionStart(4, start);
    // Start, end and value still hold the texts of earlier rows. The empty results below show that
    // a missing end is written as an empty text, not skipped.
    table.FormatSectionEnd(4, end);
    table.FormatSectionValue(4, value);
    EXPECT_EQ(start, "2.000");
    EXPECT_EQ(end, "") << "a start-only row";
    EXPECT_EQ(value, "");
    // The count itself is the first index out of range. No section comes back for it, and a format
    // call leaves the caller's string as it was, unlike the start-only row, whose string is
    // emptied. A negative index gives the distance 0.0.
    EXPECT_EQ(table.GetSection(table.SectionCount()), nullptr);
    std::string kept = "kept";
    table.FormatSectionValue(table.SectionCount(), kept);
    EXPECT_EQ(kept, "kept");
    EXPECT_EQ(table.SectionStartDistance(-1), 0.0);
}

constexpr char16_t kReportRecorder[] = u"Composer Recorder";

// The DUVE composer printing the fixture on a recording printer.
class DuveComposer : public ::testing::Test {
protected:
    void SetUp() override
    {
        PageFormat format;
        format.m_dpi = 100;
        // The name is taken from the member and not from the constant, so a derived fixture can
        // choose another printer as long as it does so before SetUp runs.
        m_printer = std::make_shared<RecordingPrinter>(m_printerName, format);
        PrintSpooler::instance().install(m_printer);
        // The narrow copy takes one character for each UTF-16 unit, which is right only while the
        // printer names are plain ASCII.
        m_target.m_printerName = std::string(m_printerName.begin(), m_printerName.end());
        m_engine.SetJob(&m_target);
        m_slot = file_FindNextAvailableIndex();
        // The slot has to be current before the document is put, because PutDocument names no slot
        // itself.
        file_SetCurrentIndex(m_slot);
        auto document = testing::DuveFixture();
        // The linearity settings go into a copy of the fixture. 100 m, 250 m, 0.25 and 0.5 return
        // in the table's head as "0.100 km", "0.250 km", "0.25 dB/km" and "0.50 dB".
        document.m_acquisitions[0].m_linearity = { 100.0f, 500.0f, 250.0f, 0.18f, 0.25f, 0.5f };
        dockeeper::PutDocument(document);
    }
    void TearDown() override
    {
        // The document store outlives the fixture, so the slot is emptied here and no test finds
        // the document of the one before.
        file_ClearMemoryOfIndex(m_slot);
        PrintSpooler::instance().uninstall(m_printerName);
    }

    template <class Compose>
    std::vector<std::string> Print(Compose compose)
    {
        // Fonts are made after the document is begun and before its first page. Slot 4 is larger
        // and bold, the others are 10 in normal weight.
        EXPECT_EQ(m_engine.BeginDocument("composer"), 1);
        for (int slot = 0; slot < kFontSlots; ++slot)
            m_engine.CreateReportFont(slot, "ARIAL", 0, slot == 4 ? 12 : 10, slot == 4 ? 700 : 400, 0, 0, 1.0);
        m_engine.BeginPage();
        // Each call makes a new composer, so settings, title and tables never carry over from one
        // Print to the next. The engine does stay the same, and its working table can still be
        // read after the call.
        CSheetPress composer(&m_engine, "Kilometer");
        compose(composer);
        m_engine.EndPage();
        m_engine.EndDocument();
        std::vector<std::string> texts;
        const auto documents = m_printer->documents();
        // The printer keeps the documents of earlier calls too, so only the last one counts.
        for (const auto& page : documents.back().m_pages) {
            for (const auto& call : page.m_calls) {
                // The text lies between the first quote and the last quote that is followed by the
                // font, so quotes inside a text don't cut it short. Recorded calls that don't
                // start with "text " are passed over.
                const auto quote = call.find('"');
                const auto end = call.rfind("\" font=");
                if (call.rfind("text ", 0) == 0 && quote != std::string::npos && end > quote)
                    texts.push_back(call.substr(quote + 1, end - quote - 1));
            }
        }
        return texts;
    }

    static bool Has(const std::vector<std::string>& texts, const std::string& text)
    {
        // The whole text must match, blanks included: the table's " 0.121" is not "0.121", and
        // "Fail" doesn't find "Fail (0.41)".
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Titles are drawn a word at a time: the words in order, blanks dropped.
    static bool HasTitle(const std::vector<std::string>& texts, const std::string& title)
    {
        // All texts of the print are joined with single blanks, so a title may run on into
        // whatever is drawn after it. Some tests use that to check what comes next.
        std::string words;
        for (const auto& text : texts) {
            if (text.find_first_not_of(' ') != std::string::npos)
                words += (words.empty() ? "" : " ") + text.substr(0, text.find_last_not_of(' ') + 1);
        }
        return words.find(title) != std::string::npos;
    }

    // A member and not the constant, so that a derived class can replace it in its constructor.
    std::u16string m_printerName = kReportRecorder;
    std::shared_ptr<RecordingPrinter> m_printer;
    // The engine is given this object's address. Declared before the engine, it is destroyed after
    // it.
    PrintTarget m_target;
    CPrintUser m_engine { 1 };
    int m_slot = 0;
};

TEST_F(DuveComposer, TheLinearityTableListsTheParametersAndEverySection)
{
    CPrintDistanceUnit unit("Kilometer");
    const auto table = sampleTable(unit);
    const auto texts = Print([&](CSheetPress& composer) {
        composer.SetLinearityTable(&table);
        composer.PrintLinearityTable(0);
    });
    // The last word is already the start of "Window Offset: 0.100 km". Finding it directly after
    // "Table" shows that the heading lacks the "(Error Only)" of the other form.
    EXPECT_TRUE(HasTitle(texts, "Linearity Table Window"));
    EXPECT_TRUE(Has(texts, "Window Offset: 0.100 km"));
    EXPECT_TRUE(Has(texts, "Window Step: 0.250 km"));
    EXPECT_TRUE(Has(texts, "Attenuation Max: 0.25 dB/km"));
    EXPECT_TRUE(Has(texts, "Linearity Boundary: 0.50 dB"));
    EXPECT_TRUE(Has(texts, "Uniformity Test (dB/km)"));
    EXPECT_TRUE(Has(texts, "Fail (0.41)"));
    EXPECT_TRUE(Has(texts, "Pass (0.21)"));
    // Only the result column prints the bare word, for the rows starting at samples 1000 and 2000.
    // Failed uniformity carries its value in brackets and isn't counted.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Fail"), 2);
}

TEST_F(DuveComposer, ErrorsOnlyWithoutAFailingSectionPrintsTheHeadingAlone)
{
    CPrintDistanceUnit unit("Kilometer");
    CLinearTable table;
    table.SetUnit(&unit);
    // The only section passes both tests, so the selection for errors is left empty while the
    // heading and the column titles still appear.
    table.AddSection({ kMeasuredSection, 0, 0, 1000, 0.2f, 0 });
    const auto texts = Print([&](CSheetPress& composer) {
        composer.SetLinearityTable(&table);
        composer.PrintLinearityTable(1);
    });
    EXPECT_TRUE(HasTitle(texts, "Linearity Table (Error Only)"));
    EXPECT_TRUE(Has(texts, "Linearity Test"));
    EXPECT_FALSE(Has(texts, "Pass"));
}

TEST_F(DuveComposer, WithoutALinearityTableNothingIsPrinted)
{
    const auto texts = Print([](CSheetPress& composer) { composer.PrintLinearityTable(0); });
    EXPECT_TRUE(texts.empty());
}

// The host's settings reach the event table: failures marked beyond the thresholds, events under
// the detection threshold without a row.
TEST_F(DuveComposer, TheHostsThresholdsMarkAndHideEvents)
{
    ReportSettings settings;
    settings.m_options.m_markFailures = 1;
    // The first two limits are the ones that matter here: the splice's 0.121 dB exceeds 0.1, the
    // connector's 0.452 dB exceeds 0.3, and both get a star.
    settings.m_thresholds = { 0.1, 0.3, -50.0, 1.0 };
    auto marked = Print([&](CSheetPress& composer) {
        composer.SetReportSettings(settings);
        composer.PrintEventTable();
    });
    EXPECT_TRUE(Has(marked, " 0.121*")) << "the splice beyond 0.1 dB";
    EXPECT_TRUE(Has(marked, " 0.452*")) << "the connector beyond 0.3 dB";
    settings.m_options.m_markFailures = 0;
    // With marking switched off, the connector's loss must read " 0.452" without its star. The
    // splice at 0.121 dB lies under 0.2 and loses its row.
    settings.m_detectionThreshold = 0.2f;
    auto hidden = Print([&](CSheetPress& composer) {
        composer.SetReportSettings(settings);
        composer.PrintEventTable();
    });
    EXPECT_FALSE(Has(hidden, " 0.121")) << "the splice is under the detection threshold";
    EXPECT_TRUE(Has(hidden, " 0.452"));
}

TEST_F(DuveComposer, TheCableBlockShowsBothGroupsAndTheFibresColour)
{
    ReportSettings settings;
    // With the colour option on, the fibre number is turned into a colour. F-017 is fibre 17, five
    // places into the second dozen, which gives "Slate".
    settings.m_options.m_colourCode = 1;
    const auto texts = Print([&](CSheetPress& composer) {
        composer.SetReportSettings(settings);
        composer.PrintCableInfo(RegistryRecord {});
    });
    EXPECT_TRUE(HasTitle(texts, "Cable Info"));
    for (const char* text : { "Fiber ID", "F-017", "Cable ID", "CAB-3", "Location A", "Color ID", "Slate" })
        EXPECT_TRUE(Has(texts, text)) << text;
}

// Both directions of a bidirectional file in one table: each wavelength names its direction, the
// file name only in the first.
TEST_F(DuveComposer, ABidirectionalSetupHasAColumnPerDirection)
{
    auto document = testing::DuveFixture();
    document.m_type = dockeeper::TypeBidirectional;
    document.m_acquisitions[0].m_duration = 150.0;
    // The duration is set before copying and changed in the copy afterwards, so the two directions
    // differ only in laser mode and time. Passing push_back an element of its own vector is
    // allowed, even if the vector has to grow.
    document.m_acquisitions.push_back(document.m_acquisitions.front());
    document.m_acquisitions[1].m_laserMode = 1;
    document.m_acquisitions[1].m_duration = 30.0;
    dockeeper::PutDocument(document);
    ReportSettings settings;
    settings.m_options.m_pulseInTime = 1;
    const auto texts = Print([&](CSheetPress& composer) {
        composer.SetReportSettings(settings);
        composer.SetTitle("C:\\traces\\link.trc");
        composer.SetSecondAcquisition(1);
        composer.PrintTestSetup();
    });
    // The direction follows from the acquisition's place: the first reads A to B, the second B to
    // A. Laser mode 1 in the second turns SM into MM.
    EXPECT_TRUE(Has(texts, "1550 nm (SM)  A -> B"));
    EXPECT_TRUE(Has(texts, "1550 nm (MM)  B -> A"));
    // The title is a full path, but the table shows the file name only, and only in the first
    // column. The pulse width below does appear once for each direction.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "link.trc"), 1);
    EXPECT_TRUE(Has(texts, " 2 min 30 s"));
    EXPECT_TRUE(Has(texts, " 30 s"));
    EXPECT_EQ(std::count(texts.begin(), texts.end(), " 100 ns"), 2);
    EXPECT_TRUE(HasTitle(texts, "Test & Cable Setup Main File"));
    EXPECT_FALSE(HasTitle(texts, "Reference File"));
    // Printing both columns leaves the document with the two acquisitions it had.
    EXPECT_EQ(data_GetNbOfAcq(), 2u);
}

// The fixture with its markers placed and a total return loss.
void putWithMarkers(int markerA, int markerB, double orl)
{
    auto document = testing::DuveFixture();
    document.m_acquisitions[0].m_markerA = markerA;
    document.m_acquisitions[0].m_markerB = markerB;
    document.m_acquisitions[0].m_orlTotal = orl;
    dockeeper::PutDocument(document);
}

ReportSettings hostMarkers(int mode, float positionB)
{
    ReportSettings settings;
    // Switched off, the batch option makes the composer use the values below instead of the file's
    // markers. After the mode come the reflectance text, the attenuation text, the positions of A
    // and B in metres and the two levels in dB.
    settings.m_batchPrint = 0;
    settings.m_mode = { mode, "-45.2 dB", "0.21 dB/km", 1500.0f, positionB, 10.0f, 9.25f };
    return settings;
}

TEST_F(DuveComposer, TheHostsMarkersGiveDistanceLossAttenuationAndTheModesValue)
{
    // The file has markers of its own at other places. They would read 500.00 m and 1.500 km, so
    // the positions expected below can only be the host's.
    putWithMarkers(1000, 3000, -60.0);
    const auto texts = Print([&](CSheetPress& composer) {
        composer.SetReportSettings(hostMarkers(2, 4000.0f));
        composer.PrintMarkerInfo();
    });
    EXPECT_TRUE(HasTitle(texts, "Marker Info"));
    // Distance is 4000 - 1500 = 2500 m and loss is 10.0 - 9.25 = 0.75 dB; 0.75 dB over 2.5 km make
    // 0.30 dB/km. Mode 2 adds the host's attenuation text unchanged and leaves out the
    // reflectance.
    for (const char* text : { "1.500 km,  10.000 dB", "4.000 km,  9.250 dB", "2.500 km", "0.750 dB", "0.30 dB/km",
             "LSA Attenuation", "0.21 dB/km" })
        EXPECT_TRUE(Has(texts, text)) << text;
    EXPECT_FALSE(Has(texts, "-45.2 dB"));
}

TEST_F(DuveComposer, MarkerRowsByModeAndBatchPrinting)
{
    struct Case {
        const char* m_name;
        ReportSettings m_settings;
        std::vector<const char*> m_shown;
        std::vector<const char*> m_hidden;
    };
    ReportSettings batch = hostMarkers(0, 4000.0f);
    batch.m_batchPrint = 1;
    // Mode 0 shows the reflectance, and an unknown mode falls back to the plain attenuation row. A
    // batch print ignores both the mode and the host's positions and reads the file's markers with
    // the trace levels there. With both markers at 1500 m the division by the distance is avoided
    // and "N/A" stands in its place.
    const Case cases[] = {
        { "reflectance", hostMarkers(0, 4000.0f), { "Reflectance", "-45.2 dB" }, {} },
        { "an unknown mode", hostMarkers(7, 4000.0f), { "A to B Att." }, { "-45.2 dB", "0.21 dB/km" } },
        // The file's markers at samples 1000 and 3000, half a metre apart each.
        { "batch printing", batch, { "500.00 m,  25.117 dB", "1.500 km,  15.352 dB", "1.000 km" },
            { "A to B Att.", "Reflectance", "-45.2 dB" } },
        // Markers on one point: no attenuation between them.
        { "no distance", hostMarkers(0, 1500.0f), { "N/A", "0.00 m" }, { "inf dB/km" } },
    };
    putWithMarkers(1000, 3000, 0.0);
    for (const auto& test : cases) {
        const auto texts = Print([&](CSheetPress& composer) {
            composer.SetReportSettings(test.m_settings);
            composer.PrintMarkerInfo();
        });
        for (const char* text : test.m_shown)
            EXPECT_TRUE(Has(texts, text)) << test.m_name << ": " << text;
        for (const char* text : test.m_hidden)
            EXPECT_FALSE(Has(texts, text)) << test.m_name << ": " << text;
    }
}

TEST_F(DuveComposer, MarkersNotPlacedReadNotAvailable)
{
    // Marker A is -1, which means not placed. The host's settings do hold two positions, yet the
    // file's missing marker decides, and one missing marker is enough to blank every value that
    // could depend on it.
    putWithMarkers(-1, 3000, 0.0);
    const auto texts = Print([&](CSheetPress& composer) {
        composer.SetReportSettings(hostMarkers(0, 4000.0f));
        composer.PrintMarkerInfo();
    });
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "N/A"), 5);
}

// Aligned faults with the fibre sections between them, each loss also seen from both ends.
TEST_F(DuveComposer, TheBidirectionalTableHasTheLossFromEachEndAndTheSectionsBetween)
{
    auto document = testing::DuveFixture();
    document.m_type = dockeeper::TypeBidirectional;
    // The launch level passes 1000.0f for all four values and prints the dash text four times, so
    // that number stands for a value that isn't there.
    auto fault = [](short type, unsigned short status, unsigned position, unsigned length, float loss, float attenuation,
                     float lossAB, float lossBA) {
        dockeeper::Event event;
        event.m_type = type;
        event.m_status = status;
        event.m_position = position;
        event.m_length = length;
        event.m_loss = loss;
        event.m_attenuation = attenuation;
        event.m_lossAB = lossAB;
        event.m_lossBA = lossBA;
        return event;
    };
    // The aligned result, apart from the events of each direction.
    document.m_alignedFaults = {
        fault(8, 0x0800, 0, 0, 1000.0f, 1000.0f, 1000.0f, 1000.0f),
        fault(3, 0, 0, 1200, 0.24f, 0.2f, 0.25f, 0.23f),
        fault(2, 0, 1200, 0, 0.121f, 1000.0f, 0.100f, 0.142f),
        fault(3, 0, 1200, 1400, 0.28f, 0.2f, 0.27f, 0.29f),
        fault(4, 0x1000, 2600, 0, 0.452f, 1000.0f, 0.500f, 0.404f),
    };
    dockeeper::PutDocument(document);
    ReportSettings settings;
    settings.m_options.m_showSections = 1;
    const auto texts = Print([&](CSheetPress& composer) {
        composer.SetReportSettings(settings);
        composer.PrintBidirEventTable();
    });
    EXPECT_TRUE(HasTitle(texts, "Events Table"));
    for (const char* text : { "A->B", "B->A", "Avg. Att.", "(dB/km)", " 0.100", " 0.142", " 0.500", " 0.404", " 0.200" })
        EXPECT_TRUE(Has(texts, text)) << text;
    // The texts are in drawing order, so comparing two indexes tells which row was drawn first.
    const auto at = [&](const std::string& text) { return std::find(texts.begin(), texts.end(), text) - texts.begin(); };
    EXPECT_LT(at("Fiber Section (0.600 km)"), at(" 0.100")) << "the section's row comes before the splice's";
    EXPECT_LT(at(" 0.100"), at("Fiber Section (0.700 km)"));
    // Sections take no number. The launch level is 1, so the splice is 2 although a section's row
    // stands between them.
    EXPECT_TRUE(Has(texts, " 2")) << "the splice is numbered";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "  - - "), 4)
        << "the launch level: no attenuation, loss or losses from either end";
}

// 3 dB over 10 km between the span's ends, the second acquisition elsewhere.
TEST_F(DuveComposer, TheLinkSummaryOfABidirectionalFileDescribesAcquisitionZero)
{
    auto document = testing::DuveFixture();
    document.m_type = dockeeper::TypeBidirectional;
    // The two losses add up to 3 dB and average 1.5 dB. The span ends at sample 20000, which is 10
    // km, so the attenuation is 0.3 dB/km.
    document.m_acquisitions[0].m_events = {
        { 8, 0x0800, 0, 0, 1000.0f, -1000.0f, 1000.0f, {} },
        { 2, 0, 5000, 0, 1.0f, -1000.0f, 1000.0f, {} },
        { 2, 0, 10000, 0, 2.0f, -1000.0f, 1000.0f, {} },
        { 4, 0x1000, 20000, 0, 1000.0f, -40.0f, 1000.0f, {} },
    };
    document.m_alignedFaults = document.m_acquisitions[0].m_events;
    document.m_acquisitions.push_back(testing::DuveFixture().m_acquisitions.front());
    dockeeper::PutDocument(document);
    // The second acquisition is made current on purpose. Its span is only 2 km, so a summary of
    // the current acquisition would show other numbers than the ones expected.
    data_SetAcqIndex(1);
    struct Case {
        const char* m_unit;
        std::vector<const char*> m_texts;
    };
    const Case cases[] = {
        { "Kilometer", { "3.000 dB", "10.000 km", "0.300 dB/km", "1.500 dB" } },
        // 6.214 miles; 0.3 dB/km over the 0.6214 miles of a kilometre.
        { "Miles", { "3.000 dB", "6.214 mi", "0.483 dB/mi" } },
    };
    for (const auto& test : cases) {
        const auto texts = Print([&](CSheetPress&) {
            // The composer that Print hands over is fixed to kilometres. The lambda leaves it
            // unnamed and makes its own on the same engine with the unit of the case.
            CSheetPress composer(&m_engine, test.m_unit);
            composer.SetMainFileIndex(m_slot);
            composer.PrintLinkSummary();
        });
        EXPECT_TRUE(HasTitle(texts, "Link Measurements"));
        for (const char* text : test.m_texts)
            EXPECT_TRUE(Has(texts, text)) << test.m_unit << ": " << text;
    }
}

TEST_F(DuveComposer, TheLinkBlockSumsTheSpan)
{
    struct Case {
        double m_orl;
        const char* m_orlText;
    };
    // The sign of the stored value picks the form. A negative one is a limit and prints its amount
    // after "<", zero means not measured, and a positive one prints as it is.
    for (const auto& test : { Case { -60.0, "<60.00 dB" }, Case { 0.0, "N/A" }, Case { 32.5, "32.50 dB" } }) {
        putWithMarkers(-1, -1, test.m_orl);
        const auto texts = Print([](CSheetPress& composer) { composer.PrintLinkMeasurements(); });
        EXPECT_TRUE(HasTitle(texts, "Link Measurements"));
        EXPECT_TRUE(Has(texts, "2.000 km")) << "span start at 0, span end at sample 4000";
        EXPECT_TRUE(Has(texts, "Total ORL"));
        EXPECT_TRUE(Has(texts, test.m_orlText)) << test.m_orl;
    }
}

// The original counted a row per sub-event of any event with the sub-event option on, and filled
// one row for an event that is not merged: the table's rows are those it fills.
TEST_F(DuveComposer, SubEventsOfAnEventThatIsNotMergedAddNoEmptyRows)
{
    auto document = testing::DuveFixture();
    // Sub-events alone don't make an event merged: this one keeps its own type, so the two entries
    // must not change the number of rows.
    document.m_acquisitions[0].m_events[2].m_subEvents = { { 4, 2590, 2600, -50.0f }, { 4, 2600, 2610, -52.0f } };
    dockeeper::PutDocument(document);
    ReportSettings settings;
    settings.m_options.m_showSubEvents = 1;
    Print([&](CSheetPress& composer) {
        composer.SetReportSettings(settings);
        composer.PrintEventTable();
        const auto& table = m_engine.WorkingTable();
        int filled = 0;
        // Row 0 is the heading. No sections are shown here, so each row below it should hold an
        // event with a number, and an empty first cell means an empty row.
        for (int row = 1; row < table.m_rows; ++row) {
            if (!table.cell(row, 0).m_lines[0].empty())
                ++filled;
        }
        EXPECT_EQ(table.m_rows - 1, filled) << "every row below the heading holds an event";
    });
}

// A merged fault with two sub-events: three rows, its number on the first only, the sub-events'
// locations under its own.
TEST_F(DuveComposer, AMergedFaultsSubEventsTakeRowsOfTheirOwn)
{
    auto document = testing::DuveFixture();
    // A reference into the local document. The change has to be made before PutDocument for the
    // composer to see it.
    auto& merged = document.m_acquisitions[0].m_events[2];
    // Type 5 is what makes the event merged; with it the same option adds a row for each
    // sub-event.
    merged.m_type = 5;
    merged.m_subEvents = { { 4, 2590, 2600, -50.0f }, { 4, 2800, 2810, -52.0f } };
    dockeeper::PutDocument(document);
    ReportSettings settings;
    settings.m_options.m_showSubEvents = 1;
    Print([&](CSheetPress& composer) {
        composer.SetReportSettings(settings);
        composer.PrintEventTable();
        const auto& table = m_engine.WorkingTable();
        ASSERT_EQ(table.m_rows, 1 + 4 + 2) << "the heading, four events and two sub-event rows";
        // The merged fault is the third event and so lies in row 3. Its position 2600 reads 1.300
        // km, and the sub-events' starts at 2590 and 2800 read 1.295 and 1.400 km in the two rows
        // after it.
        EXPECT_EQ(table.cell(3, 0).m_lines[0], " 3");
        EXPECT_EQ(table.cell(3, 1).m_lines[0], "1.300");
        EXPECT_EQ(table.cell(4, 0).m_lines[0], "") << "the number stands on the first row only";
        EXPECT_EQ(table.cell(4, 1).m_lines[0], "1.295");
        EXPECT_EQ(table.cell(5, 1).m_lines[0], "1.400");
        EXPECT_EQ(table.cell(5, 4).m_lines[0], "-52.0");
        EXPECT_EQ(table.cell(6, 0).m_lines[0], " 4") << "the span end follows the sub-events";
    });
}

// The launch level's loss cell is left empty for a trace whose level there is known, even when
// the trace begins with samples holding no data.
TEST_F(DuveComposer, TheLaunchLevelsLossIsNotUnknown)
{
    auto document = testing::DuveFixture();
    // Zeros are samples without data. Twenty of them at the start force the search for the launch
    // level to go past the first sample.
    for (int i = 0; i < 20; ++i)
        document.m_acquisitions[0].m_samples[std::size_t(i)] = 0;
    dockeeper::PutDocument(document);
    const auto texts = Print([](CSheetPress& composer) { composer.PrintEventTable(); });
    EXPECT_TRUE(Has(texts, "Launch Level"));
    // This text is what an unknown loss would print. Compared as a whole, it has to include its
    // blanks.
    EXPECT_FALSE(Has(texts, "  ???? "));
}

// The trace block: its title, the axes' units and a numbered tick mark at each printed event.
TEST_F(DuveComposer, TheTraceBlockMarksEachPrintedEventWithItsNumber)
{
    const auto texts = Print([](CSheetPress& composer) { composer.PrintGraph(0); });
    EXPECT_TRUE(HasTitle(texts, "DUVE Trace"));
    // 2 km in steps of 0.2 km: the distances read in metres.
    for (const char* text : { "dB", "m", "1000", "1", "2", "3", "4" })
        EXPECT_TRUE(Has(texts, text)) << text;
    // The fixture has four events, so a fifth number would be a mark without an event.
    EXPECT_FALSE(Has(texts, "5"));
}

// The file's two markers are drawn, lettered A and B, only when the graph is asked for them and
// both are placed.
TEST_F(DuveComposer, TheTraceBlocksMarkersNeedTheOptionAndBothPlaces)
{
    struct Case {
        int m_zoomAndMarkers;
        int m_markerB;
        bool m_drawn;
    };
    // Each of the last two cases breaks one condition only. B at -1 is not placed, and then A
    // isn't drawn either, although it has a place.
    const Case cases[] = { { 1, 3000, true }, { 0, 3000, false }, { 1, -1, false } };
    for (const auto& c : cases) {
        // A new copy in each round keeps the marker of one case out of the next.
        auto document = testing::DuveFixture();
        document.m_acquisitions[0].m_markerA = 1000;
        document.m_acquisitions[0].m_markerB = c.m_markerB;
        dockeeper::PutDocument(document);
        const auto texts = Print([&](CSheetPress& composer) { composer.PrintGraph(c.m_zoomAndMarkers); });
        EXPECT_EQ(Has(texts, "A"), c.m_drawn) << c.m_zoomAndMarkers << " " << c.m_markerB;
        EXPECT_EQ(Has(texts, "B"), c.m_drawn) << c.m_zoomAndMarkers << " " << c.m_markerB;
    }
}

TEST_F(DuveComposer, TheTraceBlockOfADifferenceDisplayHasNoTickMarks)
{
    ReportSettings settings;
    settings.m_differenceDisplay = 1;
    const auto texts = Print([&](CSheetPress& composer) {
        composer.SetReportSettings(settings);
        composer.PrintGraph(0);
    });
    EXPECT_TRUE(HasTitle(texts, "DUVE Trace"));
    // One number is enough to look for: in an ordinary trace block "2" is the second event's mark,
    // as the test of the numbered marks shows.
    EXPECT_FALSE(Has(texts, "2"));
}

// Both directions in one graph: the far end's trace reversed beside the near end's, and a mark
// numbered like the table's rows at each aligned fault.
TEST_F(DuveComposer, ABidirectionalGraphMarksTheAlignedFaults)
{
    auto document = testing::DuveFixture();
    document.m_type = dockeeper::TypeBidirectional;
    document.m_acquisitions.push_back(document.m_acquisitions.front());
    // The aligned faults are a copy of the first direction's four events, so the marks must run
    // from 1 to 4.
    document.m_alignedFaults = document.m_acquisitions.front().m_events;
    dockeeper::PutDocument(document);
    std::vector<std::string> texts[2];
    // The block is printed without and with the second direction. The marks belong to the aligned
    // faults and must be the same in both.
    for (int both = 0; both < 2; ++both) {
        texts[both] = Print([&](CSheetPress& composer) {
            composer.SetSecondAcquisition(both);
            composer.PrintGraph(0);
        });
        EXPECT_TRUE(HasTitle(texts[both], "DUVE Trace"));
        for (const char* text : { "1", "2", "3", "4" })
            EXPECT_TRUE(Has(texts[both], text)) << both << ": " << text;
    }
}

TEST_F(DuveComposer, TheJobBlockNamesTheFileOfTheReportsTitle)
{
    const auto texts = Print([](CSheetPress& composer) {
        // The block takes the file name from the title set here and leaves the folder out.
        composer.SetTitle("C:\\traces\\span.trc");
        composer.PrintJobInfo();
    });
    EXPECT_TRUE(HasTitle(texts, "Job Info"));
    for (const char* text : { "Job ID", "Contractor", "Customer", "Test Date", "Reason", "Operator A", "Operator B", "File",
             "span.trc", "2026-12-14" })
        EXPECT_TRUE(Has(texts, text)) << text;
}

TEST_F(DuveComposer, CommentsAreFramedAndAFileWithoutThemPrintsNothing)
{
    // The heading and the comment's words are drawn one after the other, so the joined texts hold
    // both in a row.
    EXPECT_TRUE(HasTitle(Print([](CSheetPress& composer) { composer.PrintComments(); }), "Comments Span accepted."));
    auto document = testing::DuveFixture();
    document.m_comment.clear();
    dockeeper::PutDocument(document);
    // Not even the heading may appear: the list of texts has to be empty.
    EXPECT_TRUE(Print([](CSheetPress& composer) { composer.PrintComments(); }).empty());
}

TEST_F(DuveComposer, TheUniformityGraphNeedsTwoSections)
{
    CPrintDistanceUnit unit("Kilometer");
    const auto table = sampleTable(unit);
    // Copied from the full table to keep its unit and trace settings, then emptied. The section
    // added next comes from the original table, so clearing this copy doesn't touch it.
    CLinearTable single = table;
    single.RemoveAllSections();
    single.AddSection(*table.GetSection(0));
    struct Case {
        const CLinearTable* m_table;
        bool m_graph;
    };
    const Case cases[] = { { &table, true }, { &single, false } };
    for (const auto& c : cases) {
        const auto texts = Print([&](CSheetPress& composer) {
            composer.SetLinearityTable(c.m_table);
            composer.PrintUniformityGraph();
        });
        EXPECT_TRUE(HasTitle(texts, "Uniformity Graph"));
        // The axis unit and the message exclude each other: either a graph is drawn or the reason
        // for its absence stands under the heading.
        EXPECT_EQ(Has(texts, "dB/km"), c.m_graph) << "the level axis's unit";
        EXPECT_EQ(HasTitle(texts, "Unable to print graph."), !c.m_graph);
    }
    EXPECT_TRUE(Print([](CSheetPress& composer) { composer.PrintUniformityGraph(); }).empty()) << "no table, nothing";
}

TEST(SplitLines, CutsAtEachCarriageReturnLineFeed)
{
    struct Case {
        const char* m_text;
        std::vector<std::string> m_lines;
    };
    // A separator at the end gives one more, empty line, and an empty text still gives one line,
    // so the result is never empty. A line feed without a carriage return doesn't cut.
    const Case cases[] = {
        { "1.000\r\n2.000\r\n3.000", { "1.000", "2.000", "3.000" } },
        { "1.000\r\n2.000\r\n3.000\r\n", { "1.000", "2.000", "3.000", "" } },
        { "one line", { "one line" } },
        { "", { "" } },
        { "bare\nfeed", { "bare\nfeed" } },
    };
    for (const auto& test : cases)
        EXPECT_EQ(CSheetPress::SplitLines(test.m_text), test.m_lines) << test.m_text;
}

// Fibre sections around the fixture's events: one before every event, one between the launch
// and the splice, two in a row between the splice and the connector, one before the span end.
dockeeper::Document SectionedFixture()
{
    auto document = testing::DuveFixture();
    auto& events = document.m_acquisitions[0].m_events;
    auto at = [&](std::size_t index, unsigned position, unsigned length) {
        // Type 3 marks a fibre section; position and length are in samples, and it carries an
        // attenuation of 0.2.
        const dockeeper::Event section { 3, 0, position, length, 0.24f, -1000.0f, 0.2f, {} };
        events.insert(events.begin() + std::ptrdiff_t(index), section);
    };
    // The insertions go from back to front, so the indexes still to come stay right. Both sections
    // before the connector use index 2, and the later call puts the one at 1200 ahead of the one
    // at 1700.
    at(3, 2600, 1400);
    at(2, 1700, 900);
    at(2, 1200, 500);
    at(1, 0, 1200);
    at(0, 0, 0);
    // After the five insertions the order is section, launch level, section, splice, so index 3 is
    // the splice.
    events[3].m_notes = "spliced by hand";
    return document;
}

class EventTable : public DuveComposer {
protected:
    // The event table's rows below the heading: column 1 and the first line of column 3.
    std::vector<std::pair<std::string, std::string>> Rows(const ReportSettings& settings, std::vector<std::string>* texts = nullptr)
    {
        // This replaces the document that SetUp put, and does so again on every call.
        dockeeper::PutDocument(SectionedFixture());
        std::vector<std::pair<std::string, std::string>> rows;
        auto printed = Print([&](CSheetPress& composer) {
            composer.SetReportSettings(settings);
            composer.PrintEventTable();
            // The working table is the one composed last. On a sheet printer that is the event
            // table; on the roll it is the list that follows. The cells are copied, so the rows
            // stay good after another print.
            const auto& table = m_engine.WorkingTable();
            for (int row = 1; row < table.m_rows; ++row)
                rows.emplace_back(table.cell(row, 0).m_lines[0], table.cell(row, 2).m_lines[0]);
        });
        if (texts)
            *texts = printed;
        return rows;
    }
};

TEST_F(EventTable, SectionsTakeARowOnlyBetweenPrintedEvents)
{
    ReportSettings settings;
    settings.m_options.m_showSections = 1;
    std::vector<std::string> texts;
    const auto rows = Rows(settings, &texts);
    std::vector<std::string> numbers;
    int sections = 0;
    for (const auto& [number, type] : rows) {
        numbers.push_back(number);
        // The prefix test gives 0 or 1, so the sum counts the section rows.
        sections += type.rfind("Fiber Section", 0) == 0;
    }
    // Launch level, splice, connector, end: the section before the launch has no row, the two
    // after the splice give one.
    EXPECT_EQ(numbers, (std::vector<std::string> { " 1", "", " 2", "", " 3", "", " 4" }));
    EXPECT_EQ(sections, 3);
    for (const char* heading : { "Event Type", "Refl.", "Atten.", "Cumul.", "(dB/km)" })
        EXPECT_TRUE(Has(texts, heading)) << heading;
    EXPECT_FALSE(Has(texts, "Events Info")) << "a sheet printer lists the types in the table";

    settings.m_options.m_showSections = 0;
    EXPECT_EQ(Rows(settings).size(), 4u) << "without sections only the events";
}

TEST_F(EventTable, ANoteStandsUnderItsEventsType)
{
    ReportSettings settings;
    settings.m_options.m_printNotes = 1;
    Rows(settings);
    // The engine keeps its working table after the document has ended, so it can be read outside
    // the lambda.
    const auto& table = m_engine.WorkingTable();
    bool found = false;
    for (int row = 1; row < table.m_rows; ++row)
        found |= table.cell(row, 2).m_lines[1] == "spliced by hand";
    EXPECT_TRUE(found);
}

class ThermalEventTable : public EventTable {
protected:
    // Base members exist by the time this body runs, and SetUp comes later, so the recorder is
    // installed and the job aimed under this name. The name is the only thing that differs from
    // the sheet printer's tests.
    ThermalEventTable() { m_printerName = u"LTP1245 Composer"; }
};

// The roll hides the type column and lists number, location and type under "Events Info", with
// the numbers of the table.
TEST_F(ThermalEventTable, TypesGoToTheEventsInfoList)
{
    ReportSettings settings;
    // The threshold hides the splice with its 0.121 dB and leaves three events for the list.
    settings.m_detectionThreshold = 0.2f;
    std::vector<std::string> texts;
    const auto info = Rows(settings, &texts);
    EXPECT_TRUE(HasTitle(texts, "Events Info"));
    for (const char* heading : { "NO.", "Loction (km)", "EventType" })
        EXPECT_TRUE(Has(texts, heading)) << heading;
    // The list was composed after the event table and is now the working table. The check of three
    // columns makes sure that this is the table being read.
    const auto& list = m_engine.WorkingTable();
    ASSERT_EQ(list.m_columns, 3);
    std::vector<std::string> numbers;
    for (const auto& row : info)
        numbers.push_back(row.first);
    // The numbers close up after the hidden splice: the connector becomes 2 and the span end 3.
    EXPECT_EQ(numbers, (std::vector<std::string> { " 1", " 2", " 3" })) << "the splice under the threshold has no row here either";
    // Row 2 is the connector, and column 2 holds the type that the roll's event table leaves out.
    EXPECT_EQ(list.cell(2, 2).m_lines[0], "Reflective Fault");
}

} // namespace
} // namespace qvtp
