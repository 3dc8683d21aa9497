// The older tree layout (root "DUVE TESTS") through the converter: files written key by key from
// the layout load into documents, missing values are refused with the converter's errors, and
// documents saved in the layout load back as they were.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"
#include "OlderTreeBuilder.h"

#include "files/TraceTranscoder/TreeDocument.h"

#include <cmath>
#include <string>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// Builds tree files with chosen contents or defects, loads them through the converter and checks
// either the document or the error that comes back. buildFile() lays down a complete tree, lets
// the caller's edit change it and only then saves, so a test states just the value it is about.
// load() records a failure but still returns, possibly with null, which is why tests assert the
// document before using it. The last tests start from a built document instead and check what a
// save reports, what it keeps and when it may replace a file.
class OlderTreeLayoutTest : public ConverterTest {
protected:
    // A tree of the layout with the fibres given, changed by `edit` before it is saved.
    template <class Edit>
    std::filesystem::path buildFile(const std::vector<OlderFiber>& fibres, const std::vector<OlderPair>& pairs, Edit&& edit)
    {
        auto tree = createTreeFile();
        OlderTreeBuilder builder(tree.get());
        builder.write(fibres, pairs);
        // The edit has to come between write and save: earlier, write() could put the changed
        // value back; later, the change would miss the file.
        edit(builder);
        const auto path = scratch("older.qvt290");
        builder.save(path);
        return path;
    }

    std::filesystem::path buildFile(const std::vector<OlderFiber>& fibres, const std::vector<OlderPair>& pairs = {})
    {
        return buildFile(fibres, pairs, [](OlderTreeBuilder&) {});
    }

    ComPtr<ITraceStore> load(const std::filesystem::path& path)
    {
        ComPtr<ITraceStore> document;
        // EXPECT and not ASSERT, since a fatal assertion can't be used in a function that returns
        // a value. The error text is fetched only if the comparison fails.
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        return document;
    }

    // The format is asked of the converter, not of the document, so call this right after the load
    // it concerns.
    ESaveFormat format()
    {
        ESaveFormat value {};
        m_converter->get_Format(&value);
        return value;
    }

    // The wavelength is in nanometres, as the file stores it; a loaded trace gives metres, 1550
    // becoming 1550e-9.
    static OlderTrace trace(double wavelength)
    {
        OlderTrace t;
        t.wavelength = wavelength;
        t.events = typicalOlderEvents();
        return t;
    }
};

TEST_F(OlderTreeLayoutTest, FibresTracesAndEventsLoadAsTheFileHoldsThem)
{
    auto group = typicalOlderEvents();
    // Position 2 puts the group between the splice at 300 and the end at 700, keeping the events
    // in rising order. With sections in between, the file then holds seven fault items.
    group.insert(group.begin() + 2, OlderEvent { 5, 0, 500, 10, 0.1, 1000.0, false, false, "", { 500, 505 } });
    OlderTrace withGroup = trace(1550);
    withGroup.events = group;
    withGroup.withAcquisitionMode = false;
    // Four traces: every trace that the file names is read.
    const std::vector<OlderFiber> fibres = {
        { "F-A", { trace(1310), withGroup, trace(1625), trace(1490) } },
        { "F-B", { trace(1310) } },
    };
    auto document = load(buildFile(fibres));
    ASSERT_TRUE(document);
    EXPECT_EQ(format(), Qvt290);
    EXPECT_EQ(get(document.get(), &ITraceStore::get_SaveSoftwareVersion).utf8(), "Qvt 2.90");
    auto collection = get(document.get(), &ITraceStore::get_Fibers);
    ASSERT_EQ(countOf(collection), 2);
    EXPECT_EQ(countOf(get(itemOf(collection, 0).get(), &IFiber::get_Traces)), 4);
    EXPECT_EQ(get(itemOf(collection, 1).get(), &IFiber::get_Identifier).utf8(), "F-B");

    auto second = require<ISinglePulseTrace>(itemOf(get(itemOf(collection, 0).get(), &IFiber::get_Traces), 1));
    EXPECT_EQ(get(require<IRawSamples>(second).get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>(),
        olderSamples(1000, 1550));
    EXPECT_NEAR(get(require<IAcquisitionSettings>(second).get(), &IAcquisitionSettings::get_Wavelength), 1550e-9, 1e-15);
    EXPECT_EQ(get(require<IAcquisitionSettings>(second).get(), &IAcquisitionSettings::get_RealTime), VARIANT_TRUE)
        << "no acquisition mode and 5 s: real time";
    const auto lines = describeDocument(document.get());
    // The file's types 8, 2, 5 and 6 load as 3, 2, 3 and 4, and the launch and end get the
    // statuses 72 and 132. Losses of 1000 and reflectances of -1000 or 1000 have become nan. Each
    // section runs from the start cursor of one event to that of the next.
    const std::vector<std::string> expected = {
        "trace 1550 nm, 1000 samples",
        "  event type 3 status 72 at 0/0/8/28 loss nan refl -45 subs 0 ''",
        "  section 0..300 ''",
        "  event type 2 status 0 at 280/300/308/328 loss 0.35 refl nan subs 0 'splice tray'",
        "  section 300..500 ''",
        "  event type 3 status 0 at 480/500/510/530 loss 0.1 refl nan subs 2 ''",
        "  section 500..700 ''",
        "  event type 4 status 132 at 680/700/708/728 loss nan refl -14.5 subs 0 ''",
    };
    std::vector<std::string> found;
    bool inSecond = false;
    for (const auto& line : lines) {
        // Lines are gathered from the 1550 nm trace up to the next trace line. That works because
        // another trace follows in the same fibre; were it the last one, the next "fibre" line
        // would be gathered as well.
        if (line.rfind("trace ", 0) == 0)
            inSecond = line.rfind("trace 1550", 0) == 0;
        if (inSecond)
            found.push_back(line.rfind("trace ", 0) == 0 ? line.substr(0, line.find(" #")) : line);
    }
    EXPECT_EQ(found, expected);
}

TEST_F(OlderTreeLayoutTest, MissingValuesAreRefusedWithTheConvertersErrors)
{
    struct Case {
        const char* what;
        std::string path;
        const char* tag;
        HRESULT expected;
    };
    const auto traceKey = OlderTreeBuilder::tracePath(1, 1);
    // One value is removed per case. Without the fibre quantity the file is not recognised as this
    // layout and gets an error of its own; the other cases are recognised and then refused with
    // 0x8007000D, the Win32 code for invalid data.
    const Case cases[] = {
        { "no fibre quantity: no file of the layout", OlderTreeBuilder::root() + "\\FIBERS", "QUANTITY", hresultOf(0xC0040418) },
        { "no sample quantity", traceKey, "SAMPLE QUANTITY", hresultOf(0x8007000D) },
        { "no model number", traceKey + "\\HARDWARE", "MODEL NUMBER", hresultOf(0x8007000D) },
        { "no sampling period", traceKey + "\\ACQUISITION\\INFORMATIONS\\INFORMATION 1", "DELTA T", hresultOf(0x8007000D) },
        { "no wavelength", traceKey + "\\ACQUISITION\\SETTINGS\\SETTING 1", "WAVELENGTH", hresultOf(0x8007000D) },
        { "no trace quantity", OlderTreeBuilder::fiberPath(1) + "\\TRACES", "QUANTITY", hresultOf(0x8007000D) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = buildFile({ { "F", { trace(1310) } } }, {}, [&](OlderTreeBuilder& b) { b.deleteTag(c.path, c.tag); });
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), c.expected);
        // A refused load must leave the pointer null, so no half-read document reaches the caller.
        EXPECT_FALSE(document);
    }
}

TEST_F(OlderTreeLayoutTest, AFaultWithoutItsSpanMarksEmptiesTheEventTableOnly)
{
    const auto path = buildFile({ { "F", { trace(1310) } } }, {},
        [](OlderTreeBuilder& b) { b.deleteTag(OlderTreeBuilder::tracePath(1, 1) + "\\FAULTS\\FAULT 3", "SPAN START"); });
    auto document = load(path);
    ASSERT_TRUE(document);
    auto table = get(firstTrace(document.get()).get(), &ITrace::get_EventTable);
    EXPECT_EQ(countOf(table), 0);
}

// A read that went on over every quantity would not end: the read stops at the first key missing.
TEST_F(OlderTreeLayoutTest, QuantitiesBeyondTheKeysThatAreThereEndTheRead)
{
    // The pair { 0, 0 } is there so that the tree has a BIDIRS key with one entry; 2147483647 is
    // the largest value a LONG holds.
    const auto path = buildFile({ { "F", { trace(1310) } } }, { { 0, 0 } }, [](OlderTreeBuilder& b) {
        b.writeLong(OlderTreeBuilder::root() + "\\FIBERS", "QUANTITY", 2147483647);
        b.writeLong(OlderTreeBuilder::root() + "\\BIDIRS", "QUANTITY", 2147483647);
        b.writeLong(OlderTreeBuilder::tracePath(1, 1) + "\\FAULTS\\FAULT 4\\SUBFAULTS", "QUANTITY", 2147483647);
    });
    ComPtr<ITraceStore> document;
    // The load is refused as a whole: the one fibre that is present is not handed back as a
    // shorter document.
    EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), hresultOf(0x8007000D));
    EXPECT_FALSE(document);
}

TEST_F(OlderTreeLayoutTest, SamplesBeyondTheStoredArrayAreNotRead)
{
    const auto path = buildFile({ { "F", { trace(1310) } } }, {},
        [](OlderTreeBuilder& b) { b.writeLong(OlderTreeBuilder::tracePath(1, 1), "SAMPLE QUANTITY", 5000000); });
    auto document = load(path);
    ASSERT_TRUE(document);
    // The stored array sets the limit: 5000000 samples are claimed, 2000 bytes are there, so 1000
    // samples load. A quantity that is too large is thus tolerated, where a missing one is
    // refused.
    EXPECT_EQ(get(firstTrace(document.get()).get(), &ISinglePulseTrace::get_NumberOfSamples), 1000);
}

TEST_F(OlderTreeLayoutTest, EveryPairTakesItsOwnFibres)
{
    const std::vector<OlderFiber> fibres = {
        { "plain", { trace(1310) } },
        { "AB-1", { trace(1310) } },
        { "BA-1", { trace(1310) } },
        { "AB-2", { trace(1550) } },
        { "BA-2", { trace(1550) } },
    };
    // The pairs are listed against the order of the fibres, and fibre 0 belongs to neither. A
    // reader that took fibres in sequence, or the first two for every pair, would give the wrong
    // identifiers.
    auto document = load(buildFile(fibres, { { 3, 4 }, { 1, 2 } }));
    ASSERT_TRUE(document);
    auto plain = get(document.get(), &ITraceStore::get_Fibers);
    ASSERT_TRUE(plain);
    // Fibres used by a pair leave the plain collection: five in the file, four of them paired, one
    // left.
    ASSERT_EQ(countOf(plain), 1);
    EXPECT_EQ(get(itemOf(plain, 0).get(), &IFiber::get_Identifier).utf8(), "plain");
    auto pairs = get(document.get(), &ITraceStore::get_BidirectionalFibers);
    ASSERT_TRUE(pairs);
    ASSERT_EQ(countOf(pairs), 2);
    // Pairs come in the order of the BIDIR keys, so { 3, 4 } is first.
    const char* expected[][2] = { { "AB-2", "BA-2" }, { "AB-1", "BA-1" } };
    for (LONG p = 0; p < 2; ++p) {
        auto pair = itemOf(pairs, p);
        EXPECT_EQ(get(get(pair.get(), &IBidirectionalFiber::get_FiberAB).get(), &IFiber::get_Identifier).utf8(), expected[p][0]);
        EXPECT_EQ(get(get(pair.get(), &IBidirectionalFiber::get_FiberBA).get(), &IFiber::get_Identifier).utf8(), expected[p][1]);
        auto bidirectional = itemOf(get(pair.get(), &IBidirectionalFiber::get_BidirectionalTraces), 0);
        EXPECT_TRUE(get(bidirectional.get(), &IBidirectionalTrace::get_TraceAB));
        EXPECT_TRUE(get(bidirectional.get(), &IBidirectionalTrace::get_EventTable));
    }
}

TEST_F(OlderTreeLayoutTest, AFibreIndexBeyondTheFibresSkipsThePair)
{
    // Index 0 is valid and 7 is not, so one bad side is enough to drop the pair.
    auto document = load(buildFile({ { "AB", { trace(1310) } }, { "BA", { trace(1310) } } }, { { 0, 7 } }));
    ASSERT_TRUE(document);
    // With its only pair skipped, the document has no pair collection at all, and both fibres stay
    // in the plain one.
    EXPECT_FALSE(get(document.get(), &ITraceStore::get_BidirectionalFibers));
    EXPECT_EQ(countOf(get(document.get(), &ITraceStore::get_Fibers)), 2);
}

// As a fibre the file does not hold, a trace its fibre does not hold skips the pair, rather than
// failing the whole load with the trace collection's "The parameter is incorrect."
TEST_F(OlderTreeLayoutTest, ATraceIndexBeyondItsFibresTracesSkipsThePair)
{
    const struct {
        const char* what;
        const char* tag;
        LONG index;
    } cases[] = {
        {"beyond the traces of fibre AB", "TRACE INDEX AB", 1},
        {"before the traces of fibre BA", "TRACE INDEX BA", -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = buildFile({{"AB", {trace(1310)}}, {"BA", {trace(1310)}}}, {{0, 1}},
            [&](OlderTreeBuilder& b) { b.writeLong(OlderTreeBuilder::root() + "\\BIDIRS\\BIDIR 1", c.tag, c.index); });
        auto document = load(path);
        ASSERT_TRUE(document);
        EXPECT_FALSE(get(document.get(), &ITraceStore::get_BidirectionalFibers));
        EXPECT_EQ(countOf(get(document.get(), &ITraceStore::get_Fibers)), 2);
    }
}

TEST_F(OlderTreeLayoutTest, ASavedDocumentLoadsBackAndSavesTheSameAgain)
{
    auto document = buildDocument({ { 1310e-9, 1550e-9, 1625e-9, 1490e-9 }, { 1310e-9 } });
    const auto first = scratch("first.qvt290");
    // The built traces hold span totals, which the layout has no place for.
    ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(first), Qvt290, FALSE), S_FALSE);
    const auto said = takeThreadError().description;
    EXPECT_NE(said.find("the trace's total ORL, span loss left out (the format holds no span totals"), std::string::npos)
        << said;
    auto loaded = load(first);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(format(), Qvt290);
    const auto lines = describeDocument(loaded.get());
    const auto built = describeDocument(document.get());
    // Equal sizes are asserted first because the loop indexes both lists with the same i.
    ASSERT_EQ(lines.size(), built.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("  section", 0) != 0) { // sections are measured on the samples anew
            EXPECT_EQ(lines[i], built[i]) << i;
        }
    }

    const auto second = scratch("second.qvt290");
    // S_OK this time: the loaded document has no span totals, so nothing is left out.
    ASSERT_EQ(m_converter->SaveToFile(loaded.get(), nameOf(second), Qvt290, FALSE), S_OK) << takeThreadError().description;
    // Sections are included in this comparison, since both sides come from a load and were
    // measured in the same way.
    EXPECT_EQ(describeDocument(load(second).get()), lines);
}

TEST_F(OlderTreeLayoutTest, ASaveWithoutOverwriteKeepsTheFileThatIsThere)
{
    auto document = buildDocument({ { 1310e-9 } });
    const auto path = scratch("kept.qvt290");
    // Three bytes that are no document: finding them unchanged shows that the refused save did not
    // touch the file, and the load at the end can succeed only if the second save replaced them.
    writeWholeFile(path, { 1, 2, 3 });
    // 0x80030050 is the storage error for a file that already exists.
    EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Qvt290, FALSE), hresultOf(0x80030050));
    EXPECT_EQ(readWholeFile(path), (std::vector<std::uint8_t> { 1, 2, 3 }));
    EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), Qvt290, TRUE), S_FALSE) << "without the span totals";
    EXPECT_TRUE(load(path));
}

} // namespace
