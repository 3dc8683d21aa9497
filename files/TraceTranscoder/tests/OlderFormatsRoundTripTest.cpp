// Every older format the converter writes, round trip: a document saved loads with its traces
// and events, and a loaded document saved again loads the same, single-ended and bidirectional.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"
#include "OlderTreeBuilder.h"

#include <algorithm>

using namespace transcoder;
using namespace transcoder_test;

namespace {

struct WritableFormat {
    const char* name;
    ESaveFormat format;
    const char* file;
    bool keepsFibres; // the older tree layout has fibres; TraceFileIO's formats one list of traces
    bool leavesTextsOut; // the library's tree layout holds neither the company name nor the full date
};

const WritableFormat kFormats[] = {
    { "older tree layout", Qvt290, "doc.qvt290", true, false },
    { "tree layout of the file-access library", Qvt250, "doc.qvt250", false, true },
    { "binary layout of the file-access library", Qvt270, "doc.qvt270", false, false },
};

// The trace and event lines alone, sections left out (the model measures them on the samples
// anew). Where the format has no fibres, its fibres' lines are dropped and its traces taken in
// any order: the binary layout's reader puts them in rising wavelength.
std::vector<std::string> tracesAndEvents(const std::vector<std::string>& lines, bool keepFibres, bool keepSections = false)
{
    std::vector<std::string> blocks;
    for (const auto& line : lines) {
        if ((!keepSections && line.rfind("  section", 0) == 0) || (!keepFibres && line.rfind("fibre ", 0) == 0))
            continue;
        if (blocks.empty() || line.rfind("  ", 0) != 0)
            blocks.emplace_back();
        blocks.back() += line + "\n";
    }
    if (!keepFibres)
        std::sort(blocks.begin(), blocks.end());
    return blocks;
}

class OlderFormatsRoundTripTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> saveAndLoad(ITraceStore* document, const WritableFormat& format, const std::string& name)
    {
        const auto path = scratch(name + format.file);
        const HRESULT saved = m_converter->SaveToFile(document, nameOf(path), format.format, FALSE);
        const auto said = takeThreadError().description;
        EXPECT_EQ(saved, format.leavesTextsOut ? S_FALSE : S_OK) << said;
        if (format.leavesTextsOut) {
            EXPECT_NE(said.find("the manufacturing date cut to 11 of its"), std::string::npos) << said;
        }
        ComPtr<ITraceStore> loaded;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), loaded.put()), S_OK) << takeThreadError().description;
        ESaveFormat found {};
        m_converter->get_Format(&found);
        EXPECT_EQ(found, format.format);
        if (loaded) {
            EXPECT_EQ(isDirty(loaded.get()), S_FALSE);
        }
        return loaded;
    }
};

TEST_F(OlderFormatsRoundTripTest, EveryFibreTraceAndEventComesBack)
{
    for (const auto& format : kFormats) {
        SCOPED_TRACE(format.name);
        auto document = buildDocument({ { 1310e-9, 1550e-9, 1625e-9 }, { 1490e-9 } });
        auto first = saveAndLoad(document.get(), format, "first-");
        ASSERT_TRUE(first);
        EXPECT_EQ(tracesAndEvents(describeDocument(first.get()), format.keepsFibres),
            tracesAndEvents(describeDocument(document.get()), format.keepsFibres));
        auto second = saveAndLoad(first.get(), format, "second-");
        ASSERT_TRUE(second);
        EXPECT_EQ(tracesAndEvents(describeDocument(second.get()), format.keepsFibres, true),
            tracesAndEvents(describeDocument(first.get()), format.keepsFibres, true));
    }
}

// The span's return loss the trace holds comes back as it was in the file-access library's
// layouts, which have room for it: a save does not measure it anew.
TEST_F(OlderFormatsRoundTripTest, TheSpansReturnLossComesBackAsTheTraceHeldIt)
{
    for (const auto& format : kFormats) {
        if (format.format == Qvt290)
            continue;
        SCOPED_TRACE(format.name);
        auto document = buildDocument({ { 1310e-9 } });
        auto loaded = saveAndLoad(document.get(), format, "orl-");
        ASSERT_TRUE(loaded);
        EXPECT_NEAR(get(firstTrace(loaded.get()).get(), &ITrace::get_TotalOrl),
            get(firstTrace(document.get()).get(), &ITrace::get_TotalOrl), 0.001);
    }
}

// The tree layout of the file-access library keeps no pair: its reader takes every file as
// single-ended.
TEST_F(OlderFormatsRoundTripTest, ABidirectionalPairComesBackWithBothTraces)
{
    for (const auto& format : kFormats) {
        if (format.format == Qvt250)
            continue;
        SCOPED_TRACE(format.name);
        auto document = buildBidirectionalDocument({}, { 1310e-9 });
        auto first = saveAndLoad(document.get(), format, "pair-");
        ASSERT_TRUE(first);
        auto pairs = get(first.get(), &ITraceStore::get_BidirectionalFibers);
        ASSERT_TRUE(pairs);
        ASSERT_EQ(countOf(pairs), 1);
        auto pair = firstPair(first.get());
        auto original = firstPair(document.get());
        for (auto side : { &IBidirectionalTrace::get_TraceAB, &IBidirectionalTrace::get_TraceBA }) {
            auto loaded = require<IRawSamples>(get(pair.get(), side));
            auto built = require<IRawSamples>(get(original.get(), side));
            EXPECT_EQ(get(loaded.get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>(),
                get(built.get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>());
        }
        auto merged = get(pair.get(), &IBidirectionalTrace::get_EventTable);
        ASSERT_TRUE(merged);
        EXPECT_GT(countOf(merged), 2) << "the pair's events merged from both directions";
        auto second = saveAndLoad(first.get(), format, "pair-again-");
        ASSERT_TRUE(second);
        EXPECT_EQ(describeDocument(second.get()), describeDocument(first.get()));
    }
}

} // namespace
