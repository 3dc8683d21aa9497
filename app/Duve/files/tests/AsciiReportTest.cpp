// The plain-text report as a user's viewer reads it: its line breaks, its header, fault table and
// sample lines, the maker's line, and what a failed write leaves.

#include "app/Duve/files/CExportDataToAscii.h"
#include "app/Duve/files/TraceFileFlows.h"
#include "app/Duve/files/tests/TraceDocuments.h"
#include "analysis/EventSolver/EventSolver.h"
#include "platform/com/Bstr.h"
#include "platform/com/SafeArrayValue.h"
#include "platform/server/ComApi.h"
#include "platform/controls/DialogApi.h"
#include "platform/registry/RegistryHelpers.h"
#include "platform/testing/TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using namespace file_flows_test;

namespace {

// Exports documents built in memory with ExportTraceToAscii into a scratch folder, then reads the
// files back and compares their text. A typical test goes from MakeDocument through exportAs and
// read to linesOf, and finds a block by its title line, with rows at fixed offsets below it. Setup
// objects live in the fixture, so a test changes them before it exports. Message boxes are
// answered by a hook that keeps their text in this list, which SetUp empties for each test.
std::vector<std::u16string> g_boxes;

// Answers each box with OK at once, so an export that fails does not wait for a user. In the
// missing-folder test this answer ends the attempt after one box.
int acknowledge(HWND, std::u16string_view text, std::u16string_view, UINT)
{
    g_boxes.emplace_back(text);
    return IDOK;
}

// Gives each test an empty box list, its own scratch folder, newly constructed setups and a
// registry without OemId, so that the report's first line is the same unless a test changes it.
class AsciiReport : public ::testing::Test {
protected:
    // Runs once, before the first test: createInstance and the documents need the servers
    // registered.
    static void SetUpTestSuite()
    {
        RegisterServers();
        // Dates are written in local time.
        setenv("TZ", "UTC", 1);
        // Makes the C library take up the new TZ now, since localtime_r need not reread it. The
        // header test expects the time 05:06, which another zone would shift.
        tzset();
    }
    void SetUp() override
    {
        g_boxes.clear();
        m_previous = SetMessageBoxHook(acknowledge);
        m_folder = duve::testing::makeScratchFolder("ascii-report");
        registry::deleteValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\RERA", "OemId");
    }
    // The hook and the registry outlive the fixture, so both are put back for whatever test runs
    // next in this process.
    void TearDown() override
    {
        SetMessageBoxHook(m_previous);
        registry::deleteValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\RERA", "OemId");
        std::filesystem::remove_all(m_folder);
    }

    // The name may hold a subfolder, as in "missing/r.asc". The setups struct holds references, so
    // `general` is declared before it and both last for the whole call.
    bool exportAs(ITraceStore* document, const std::string& name, ESaveFormat format)
    {
        const CSrzSetupGeneral general;
        const AsciiReportSetups setups { m_acceptance, m_eventTable, 0, m_unit, general };
        return ExportTraceToAscii(document, CString((m_folder / name).string()), format, setups);
    }
    std::string read(const std::string& name) const
    {
        return duve::testing::readWholeText(m_folder / name);
    }
    // The report's lines, split at its CR CR LF breaks.
    static std::vector<std::string> linesOf(const std::string& text)
    {
        std::vector<std::string> lines;
        std::size_t start = 0;
        // Each break is three characters long, hence the step of 3: in "a\r\r\nb" the break is
        // found at 1, "a" is kept and the search goes on at 4. What follows the last break is
        // added after the loop, so a text that ends in a break yields one more, empty, line.
        for (std::size_t end; (end = text.find("\r\r\n", start)) != std::string::npos; start = end + 3)
            lines.push_back(text.substr(start, end - start));
        lines.push_back(text.substr(start));
        return lines;
    }
    // The sample lines that follow the POS line and its blank line, up to the next blank line.
    static std::vector<std::string> sampleLines(const std::vector<std::string>& lines)
    {
        auto pos = std::find(lines.begin(), lines.end(), "POS(km)  VAL(dB)");
        // When the POS line is the last one there is no blank line to skip, and pos + 2 would lie
        // past the end. The result is then empty, which the caller checks for.
        if (pos == lines.end() || pos + 2 > lines.end())
            return {};
        // Starts after the blank line under POS; a search from pos + 1 would stop there and find
        // no samples.
        auto end = std::find(pos + 2, lines.end(), "");
        return { pos + 2, end };
    }

    // The hook that was installed before the test, kept so that TearDown can restore it.
    MessageBoxHook m_previous = nullptr;
    std::filesystem::path m_folder;
    CSerializableSetupAcceptance m_acceptance;
    CSerializableSetupEventTable m_eventTable;
    CDistanceUnit m_unit;
};

TEST_F(AsciiReport, EveryLineBreakIsStoredAsCrCrLf)
{
    auto document = MakeDocument({ {} });
    ASSERT_TRUE(exportAs(document.get(), "r.asc", Ascii));
    const auto text = read("r.asc");
    ASSERT_FALSE(text.empty());
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1)) {
        // Guards the i - 2 below, which would wrap round to a huge position for a break in the
        // first two bytes.
        ASSERT_GE(i, 2u);
        EXPECT_EQ(text.substr(i - 2, 2), "\r\r") << "a bare break at byte " << i;
    }
    // rfind with position 0 looks at the start alone, so a result of 0 means "begins with". The
    // other tests here use the same form.
    EXPECT_EQ(text.rfind("Rera_Micro_Photonic_Devices   -  DUVE_REPORT\r\r\n\r\r\n", 0), 0u);
}

TEST_F(AsciiReport, TraceHeaderLines)
{
    // The three values are the wavelength in nm, the number of samples and whether the document
    // has job information. AsciiPlus sets no limit on the lines, so the count at the end of this
    // header equals the 1000 samples.
    auto document = MakeDocument({ { 1310, 1000, true } });
    ASSERT_TRUE(exportAs(document.get(), "head.asc", AsciiPlus));
    const auto lines = linesOf(read("head.asc"));
    const std::vector<std::string> expected {
        "Rera_Micro_Photonic_Devices   -  DUVE_REPORT",
        "",
        "TRACE_FILE:  head.asc",
        "DUVE:  OR-7",
        "SERIAL_NUMBER:  SN42",
        "WAVELENGTH:  1310.0 (SM)",
        "DISTANCE_RANGE:  20.0000 km",
        "PULSE_WIDTH:  100 ns",
        "ACQUISITION_TIME: 1.50 min",
        "FIBER_INDEX:  1.4677",
        "HELIX_FACTOR:  1.50 %",
        "RBS_FACTOR:  -79.40 dB",
        "JOB_ID:  JOB-1",
        "CABLE_ID:  C-12",
        "FIBER_ID:  F-7",
        "FIBER_TYPE:  SMF-28",
        "OPERATOR_A:  Ann",
        "OPERATOR_B:  Bob",
        "",
        "DATE:  2026/03/04",
        "TIME:  05:06",
        "",
        "NUMBER_OF_AVERAGED_POINTS:  1000",
        "",
    };
    // Must hold before the comparison, which builds a range from the first expected.size() lines
    // and would otherwise run past the end.
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(AsciiReport, WithoutJobInformationTheJobAndOperatorLinesAreLeftOut)
{
    auto document = MakeDocument({ { 1550, 1000, false } });
    ASSERT_TRUE(exportAs(document.get(), "nojob.asc", Ascii));
    const auto text = read("nojob.asc");
    EXPECT_EQ(text.find("JOB_ID"), std::string::npos);
    EXPECT_EQ(text.find("OPERATOR_"), std::string::npos);
    // DATE follows FIBER_TYPE directly: the blank line that stands before it in the full header
    // goes away together with the operator lines.
    EXPECT_NE(text.find("CABLE_ID:  C-12\r\r\nFIBER_ID:  F-7\r\r\nFIBER_TYPE:  SMF-28\r\r\nDATE:"), std::string::npos);
}

TEST_F(AsciiReport, FaultTableRowsSkipTheClosingEvent)
{
    // With comments on, a comment line would follow its event and the fixed row offsets below
    // would no longer match.
    m_eventTable.Set(CSerializableSetupEventTable::InsertEventComments, 0);
    auto document = MakeDocument({ {} });
    ASSERT_TRUE(exportAs(document.get(), "table.asc", Ascii));
    const auto lines = linesOf(read("table.asc"));
    auto title = std::find(lines.begin(), lines.end(), "                                 FAULT TABLE");
    ASSERT_NE(title, lines.end());
    EXPECT_EQ(*(title + 2), std::string(79, '-'));
    EXPECT_EQ(*(title + 3), "No,Loc(km),Event Type,Loss(dB),Refl(dB),Atten(dB/km),Cumul(dB)");
    // Seven events (four physical, three sections): the last is never written.
    std::vector<std::string> rows(title + 5, title + 11);
    // Rows 0, 2 and 4 are physical events and 1, 3 and 5 the sections between them. The seventh
    // event would be at title + 11, where the last check expects a blank line.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].rfind(" 1,0.0000,Launch Level,", 0), 0u) << "two wide: " << rows[0];
    // A section has no number or location, so its row starts with two commas and the numbering
    // passes over it.
    EXPECT_EQ(rows[1].rfind(",,Fiber Section  (1.0000 km),", 0), 0u) << rows[1];
    EXPECT_NE(rows[2].find(",Reflective Fault,"), std::string::npos) << rows[2];
    EXPECT_NE(rows[2].find(", >-20.0"), std::string::npos) << "a saturated reflectance: " << rows[2];
    // The third physical event is row 4 but carries number 3; the star comes from its status.
    EXPECT_EQ(rows[4].rfind(" 3*,", 0), 0u) << "added by the user: " << rows[4];
    EXPECT_EQ(*(title + 11), "");
}

TEST_F(AsciiReport, FibreSectionsLeftOutWhenTheSetupHidesThem)
{
    m_eventTable.Set(CSerializableSetupEventTable::ShowFiberSections, 0);
    m_eventTable.Set(CSerializableSetupEventTable::InsertEventComments, 0);
    auto document = MakeDocument({ {} });
    ASSERT_TRUE(exportAs(document.get(), "nosections.asc", Ascii));
    const auto text = read("nosections.asc");
    EXPECT_EQ(text.find("Fiber Section"), std::string::npos);
    // Hiding the sections does not renumber the faults, so the event added by the user is still 3.
    EXPECT_NE(text.find("\n 3*,"), std::string::npos);
}

// A pair measured in both directions, its table built as the bidirectional analysis leaves it:
// each event of the pair joins the same event of the two directions; the fibre sections carry
// their mean length and loss.
ComPtr<ITraceStore> pairDocument()
{
    // Each direction is a document of its own with the same default trace, so that event i of one
    // matches event i of the other.
    auto ab = MakeDocument({ {} });
    auto ba = MakeDocument({ {} });
    auto traceAB = TraceOf(ab.get(), 0, 0);
    auto traceBA = TraceOf(ba.get(), 0, 0);
    struct Row {
        EEventType type; // the sections are the rows between
        LONG status;
        double position;
        double loss;
    };
    // The mean losses differ from the directions' own 0, 0.5 and 0.25, so a mix-up of the columns
    // would show. All are exact in binary, which makes 0.3125 a true tie that prints as 0.312. Two
    // rows have a status, to show that the pair's table prints no mark for it.
    const Row rows[] = {
        { NegativeSplice, LaunchLevel, 0.0, 0.125 },
        { Reflection, NewWhileTemplating, 1000.0, 0.625 },
        { NegativeSplice, AddedByUser, 2000.0, 0.3125 },
        { EndOfAnalysis, 0, 3000.0, 0.0 },
    };
    ComPtr<IBidirectionalEventCollection> table;
    // EXPECT and not ASSERT in this function, because a fatal assertion needs a function that
    // returns void.
    EXPECT_EQ(createInstance(CLSID_BidirectionalEventCollection, table), S_OK);
    // Even indices are physical events taken from rows[i / 2]; odd ones are the sections that
    // start there. For i = 3 the section starts at rows[1], 1000 m, and ends at the event of i =
    // 4, at 2000 m.
    for (int i = 0; i < 7; ++i) {
        ComPtr<IBidirectionalEvent> event;
        if (i % 2 == 0) {
            const Row& row = rows[i / 2];
            ComPtr<IBidirectionalPhysicalEvent> physical;
            EXPECT_EQ(createInstance(CLSID_BidirectionalPhysicalEvent, physical), S_OK);
            physical->put_Type(row.type);
            physical->put_Status(row.status);
            physical->put_MeanPosition(row.position);
            physical->put_MeanLoss(row.loss);
            event = physical.as<IBidirectionalEvent>();
        } else {
            ComPtr<IBidirectionalFiberSection> section;
            EXPECT_EQ(createInstance(CLSID_BidirectionalFiberSection, section), S_OK);
            section->put_MeanPosition(rows[i / 2].position);
            section->put_MeanLength(1000.0);
            // 0.21 dB over 1000 m is what the table later shows as both the loss and 0.210 dB/km.
            section->put_MeanLoss(0.21);
            event = section.as<IBidirectionalEvent>();
        }
        ComPtr<IEventCollection> eventsAB;
        ComPtr<IEventCollection> eventsBA;
        traceAB->get_EventTable(eventsAB.put());
        traceBA->get_EventTable(eventsBA.put());
        ComPtr<IEvent> eventAB;
        ComPtr<IEvent> eventBA;
        eventsAB->get_Item(i, eventAB.put());
        eventsBA->get_Item(i, eventBA.put());
        event->put_EventAB(eventAB.get());
        event->put_EventBA(eventBA.get());
        // Builds the number from a single digit, which holds for indices up to 9; the loop stops
        // at 6.
        event->put_Comment(Bstr(u"note " + std::u16string(1, char16_t(u'0' + i))));
        table->Add(event.get());
    }
    ComPtr<IBidirectionalTrace> pair;
    EXPECT_EQ(createInstance(CLSID_BidirectionalTrace, pair), S_OK);
    // Assembled from the inside out: the pair goes into a collection, that into a bidirectional
    // fibre with the fibre of each direction, and the fibre into the new document.
    pair->put_TraceAB(traceAB.get());
    pair->put_TraceBA(traceBA.get());
    pair->put_EventTable(table.get());
    ComPtr<IBidirectionalTraceCollection> pairs;
    EXPECT_EQ(createInstance(CLSID_BidirectionalTraceCollection, pairs), S_OK);
    pairs->Add(pair.get());
    ComPtr<IFiberCollection> fibersAB;
    ComPtr<IFiberCollection> fibersBA;
    ab->get_Fibers(fibersAB.put());
    ba->get_Fibers(fibersBA.put());
    ComPtr<IFiber> fiberAB;
    ComPtr<IFiber> fiberBA;
    fibersAB->get_Item(0, fiberAB.put());
    fibersBA->get_Item(0, fiberBA.put());
    ComPtr<IBidirectionalFiber> fiber;
    EXPECT_EQ(createInstance(CLSID_BidirectionalFiber, fiber), S_OK);
    fiber->put_FiberAB(fiberAB.get());
    fiber->put_FiberBA(fiberBA.get());
    fiber->put_BidirectionalTraces(pairs.get());
    ComPtr<IBidirectionalFiberCollection> fibers;
    EXPECT_EQ(createInstance(CLSID_BidirectionalFiberCollection, fibers), S_OK);
    fibers->Add(fiber.get());
    ComPtr<ITraceStore> document;
    EXPECT_EQ(createInstance(CLSID_TraceStore, document), S_OK);
    document->put_BidirectionalFibers(fibers.get());
    return document;
}

// The bidirectional table of a pair: every event numbered two wide without the marks a direction's
// event table gives, the mean values, the cumulative loss the bidirectional measurements give, and
// each direction's loss; the comment of every row below it.
TEST_F(AsciiReport, TheBidirectionalTableListsThePairsEvents)
{
    // The event table setup stays as constructed here, and with it a comment line follows each
    // row.
    auto document = pairDocument();
    ASSERT_TRUE(exportAs(document.get(), "pair.asc", Ascii));
    const auto lines = linesOf(read("pair.asc"));
    auto title = std::find(lines.begin(), lines.end(), "                                     BIDIR TABLE");
    ASSERT_NE(title, lines.end());
    // A missing fault table fails here too: find then returns the end, which is not before the
    // title.
    EXPECT_LT(std::find(lines.begin(), lines.end(), "                                 FAULT TABLE"), title)
        << "the two directions' blocks come first";
    EXPECT_EQ(*(title + 2), std::string(93, '-'));
    EXPECT_EQ(*(title + 3),
        "No,Loc(km),Event Type,Avg. Loss(dB),Atten(dB/km),Cumul(dB),A to B Loss(dB),B to A Loss(dB)");
    ComPtr<IBidirectionalFiberCollection> fibers;
    document->get_BidirectionalFibers(fibers.put());
    ComPtr<IBidirectionalFiber> fiber;
    fibers->get_Item(0, fiber.put());
    ComPtr<IBidirectionalTraceCollection> pairs;
    fiber->get_BidirectionalTraces(pairs.put());
    ComPtr<IBidirectionalTrace> pair;
    pairs->get_Item(0, pair.put());
    ComPtr<IBidirectionalTraceMeasurements> measurements;
    // A second measurement of the same pair, made apart from the export, supplies the expected
    // cumulative losses in place of fixed numbers.
    ASSERT_EQ(createInstance(CLSID_BidirectionalTraceMeasurements, measurements), S_OK);
    measurements->put_BidirectionalTrace(pair.get());
    using E = CSerializableSetupEventTable;
    // The switches must match the setup the export used, or the two sums would cover different
    // events. COM's true is -1, so a setting of 1 is converted.
    for (const auto& [put, setting] : { std::pair { &IBidirectionalTraceMeasurements::put_IncludeFiberSections, E::ShowFiberSections },
             std::pair { &IBidirectionalTraceMeasurements::put_IncludeSpanStart, E::IncludeSpanStartLoss },
             std::pair { &IBidirectionalTraceMeasurements::put_IncludeSpanEnd, E::IncludeSpanEndLoss } })
        (measurements.get()->*put)(m_eventTable.Get(setting) == 1 ? -1 : 0);
    ComPtr<IBidirectionalEventCollection> table;
    pair->get_EventTable(table.put());
    const auto cumulative = [&](int index) {
        ComPtr<IBidirectionalEvent> event;
        table->get_Item(index, event.put());
        // If the call leaves the value alone, the text becomes "nan" and the row does not match.
        double value = NAN;
        measurements->CumulativeLoss(event.get(), &value);
        char text[32];
        std::snprintf(text, sizeof text, "%6.3f", value);
        return std::string(text);
    };
    // The directions' own losses: 0, 0.5, 0.25, 0, and sections of 0.2 dB/km.
    const std::vector<std::string> expected {
        " 1,0.0000,Launch Level, 0.125 ,," + cumulative(0) + ", 0.000 , 0.000 ",
        "note 0",
        ",,Fiber Section  (1.0000 km), 0.210 , 0.210 ," + cumulative(1) + ", 0.200 , 0.200 ",
        "note 1",
        " 2,1.0000,Reflective Fault, 0.625 ,," + cumulative(2) + ", 0.500 , 0.500 ",
        "note 2",
        ",,Fiber Section  (1.0000 km), 0.210 , 0.210 ," + cumulative(3) + ", 0.200 , 0.200 ",
        "note 3",
        " 3,2.0000,Non-Reflective Fault, 0.312 ,," + cumulative(4) + ", 0.250 , 0.250 ",
        "note 4",
        ",,Fiber Section  (1.0000 km), 0.210 , 0.210 ," + cumulative(5) + ", 0.200 , 0.200 ",
        "note 5",
        " X,3.0000,End of Analysis, 0.000 ,," + cumulative(6) + ", 0.000 , 0.000 ",
        "note 6",
    };
    // Seven events with a comment each make 14 lines. They start right under the column heads, at
    // title + 4, one line sooner than in the fault table.
    ASSERT_GE(lines.end() - title, static_cast<long>(4 + expected.size()));
    EXPECT_EQ(std::vector<std::string>(title + 4, title + 4 + static_cast<long>(expected.size())), expected);
}

// Lines per trace: Ascii averages at most 500 lines of whole blocks; a trace shorter than that
// writes one line per sample rather than lines of nothing.
TEST_F(AsciiReport, SampleLinesPerTraceLength)
{
    // `step` is the number of samples averaged into one line, and `lines` the number of sample
    // lines that should result.
    struct Case {
        int samples;
        ESaveFormat format;
        std::size_t lines;
        long step;
    };
    // 16010 / 500 gives whole blocks of 32; 500 of them use 16000 samples and the last 10 are left
    // out. For 499 samples the division gives 0, so the step is raised to 1 and each sample has
    // its line.
    const Case cases[] = {
        { 16000, Ascii, 500, 32 },
        { 16010, Ascii, 500, 32 },
        { 499, Ascii, 499, 1 },
        { 200, Ascii, 200, 1 },
        { 1, Ascii, 1, 1 },
        { 200, AsciiPlus, 200, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.samples << " samples, format " << c.format);
        auto document = MakeDocument({ { 1550, c.samples, true } });
        ASSERT_TRUE(exportAs(document.get(), "s.asc", c.format));
        const auto lines = linesOf(read("s.asc"));
        const auto samples = sampleLines(lines);
        EXPECT_EQ(samples.size(), c.lines);
        // The header's count must agree with the lines really written, not with the samples in the
        // trace.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "NUMBER_OF_AVERAGED_POINTS:  " + std::to_string(c.lines)),
            lines.end());
        ASSERT_FALSE(samples.empty());
        // The first line: position 0 and the mean of the trace's first block of samples.
        SafeArrayValue array;
        TraceOf(document.get(), 0, 0).as<ISinglePulseTrace>()->get_Samples(array.put());
        const auto values = array.toVector<double>().value();
        double sum = 0;
        for (long k = 0; k < c.step; ++k)
            sum += values[static_cast<std::size_t>(k)];
        // Four decimals take at least six characters, so the width of 5 adds no padding. With a
        // step of 32 the value is the mean of samples 0 to 31.
        char first[64];
        std::snprintf(first, sizeof first, "0.0000 %-5.4f", sum / static_cast<double>(c.step));
        EXPECT_EQ(samples.front(), first);
        for (const auto& line : samples)
            EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        // Asks the exporter's own block calculation as well; -1 stands for no limit on the lines,
        // as for AsciiPlus.
        EXPECT_EQ(CExportDataToAscii::BlocksFor(c.samples, c.format == Ascii ? 500 : -1).step, c.step);
    }
}

TEST_F(AsciiReport, MakersLineFollowsTheRegistry)
{
    struct Case {
        const char* oemId; // null: absent
        const char* first;
    };
    // The value counts by its leading number: "2x" acts as 2, and "brand", which has none, gives
    // the same line as an absent value. For 3 the line and the blank one after it are left out, so
    // the report opens with TRACE_FILE.
    const Case cases[] = {
        { nullptr, "Rera_Micro_Photonic_Devices   -  DUVE_REPORT" },
        { "1", "Vitrea   -  DUVE_REPORT" },
        { "2x", "Strand_Supply_Works   -  DUVE_REPORT" },
        { "3", "TRACE_FILE:  m.asc" },
        { "brand", "Rera_Micro_Photonic_Devices   -  DUVE_REPORT" },
    };
    auto document = MakeDocument({ {} });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oemId ? c.oemId : "absent");
        // The absent case deletes the value itself, so it holds wherever it stands in the list.
        if (c.oemId)
            registry::writeString(HKEY_LOCAL_MACHINE, "SOFTWARE\\RERA", "OemId", c.oemId);
        else
            registry::deleteValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\RERA", "OemId");
        // The same name is used for each case, so every export has to replace the report of the
        // one before.
        ASSERT_TRUE(exportAs(document.get(), "m.asc", Ascii));
        EXPECT_EQ(linesOf(read("m.asc")).front(), c.first);
    }
}

TEST_F(AsciiReport, OtherFormatsWriteNothing)
{
    auto document = MakeDocument({ {} });
    for (ESaveFormat format : { TraceStoreFormat, Bellcore, Qvt290 }) {
        // The refusal comes before the file is created, and the last check shows that the user is
        // not told.
        EXPECT_FALSE(exportAs(document.get(), "none.asc", format));
        EXPECT_FALSE(std::filesystem::exists(m_folder / "none.asc"));
    }
    EXPECT_TRUE(g_boxes.empty());
}

TEST_F(AsciiReport, AFolderThatIsNotThereIsReportedAndNothingIsWritten)
{
    auto document = MakeDocument({ {} });
    EXPECT_FALSE(exportAs(document.get(), "missing/r.asc", Ascii));
    // One box means that the answer was not taken as a request to try again.
    ASSERT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].rfind(u"Path not found.", 0), 0u) << CString(g_boxes[0]).str();
    // The export does not create the folder it lacks.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "missing"));
}

} // namespace
