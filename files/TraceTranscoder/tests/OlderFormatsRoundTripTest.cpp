// Every older format the converter writes, round trip: a document saved loads with its traces
// and events, and a loaded document saved again loads the same, single-ended and bidirectional.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"
#include "OlderTreeBuilder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace transcoder;
using namespace transcoder_test;

namespace {

struct WritableFormat {
    const char* name;
    ESaveFormat format;
    const char* file;
    bool keepsFibres; // the older tree layout has fibres; TraceFileIO's formats one list of traces
    // What a save of the built documents says the file leaves out: the library's tree layout holds
    // neither the company name nor the full date, the older tree layout no span totals, the
    // library's binary layout one number of averages where the gains' records hold three.
    const char* leftOut;
};

const WritableFormat kFormats[] = {
    {"older tree layout", Qvt290, "doc.qvt290", true, "left out (the format holds no span totals"},
    {"tree layout of the file-access library", Qvt250, "doc.qvt250", false, "the manufacturing date cut to 11 of its"},
    {"binary layout of the file-access library", Qvt270, "doc.qvt270", false,
        "the acquisitions' numbers of averages 4096, 4097 left out (the format holds one: 4098 kept)"},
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
        return saveAndLoad(document, format, name, format.leftOut);
    }

    // A document read back from the older tree layout holds no span totals unless an analysis
    // measured them, and none does here: its save leaves none out. One read back from the binary
    // layout holds one number of averages.
    ComPtr<ITraceStore> saveAgainAndLoad(ITraceStore* document, const WritableFormat& format, const std::string& name)
    {
        return saveAndLoad(document, format, name, format.format == Qvt250 ? format.leftOut : nullptr);
    }

    ComPtr<ITraceStore> saveAndLoad(ITraceStore* document, const WritableFormat& format, const std::string& name,
        const char* leftOut)
    {
        SCOPED_TRACE(name);
        const auto path = scratch(name + format.file);
        const HRESULT saved = m_converter->SaveToFile(document, nameOf(path), format.format, FALSE);
        const auto said = takeThreadError().description;
        EXPECT_EQ(saved, leftOut ? S_FALSE : S_OK) << said;
        if (leftOut) {
            EXPECT_NE(said.find(leftOut), std::string::npos) << said;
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
        auto second = saveAgainAndLoad(first.get(), format, "second-");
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

// The trace's span totals and noise through each format, against the values written: each comes
// back as written within the format's resolution (the library's layouts hold 32-bit floats), or
// the save names it as left out. The formats keep the trace's noise as one gain's noise: where
// the acquisitions hold a noise of their own, the trace's other one cannot be kept.
TEST_F(OlderFormatsRoundTripTest, EachSpanValueAndTheNoiseComesBackOrTheSaveSaysItIsLeftOut)
{
    struct Field {
        const char* name;
        HRESULT (ITrace::*getter)(double*);
        HRESULT (ITrace::*setter)(double);
        double written;
        const char* leftOutAs;
    };
    const Field kFields[] = {
        { "total ORL", &ITrace::get_TotalOrl, &ITrace::put_TotalOrl, 38.0, "total ORL" },
        { "span loss", &ITrace::get_SpansLoss, &ITrace::put_SpansLoss, 1.25, "span loss" },
        { "span length", &ITrace::get_SpansLength, &ITrace::put_SpansLength, 1830.37, "span length" },
        { "RMS noise", &ITrace::get_RmsNoise, &ITrace::put_RmsNoise, 22.37, "RMS noise of 22.370 dB" },
    };
    struct Case {
        const char* what;
        double acquisitionNoise; // NaN: the acquisition records hold none
        ESaveFormat format;
        std::vector<const char*> leftOut;
    };
    const double none = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        { "older tree layout", none, Qvt290, { "total ORL", "span loss", "span length" } },
        { "tree layout of the library", none, Qvt250, {} },
        { "binary layout of the library", none, Qvt270, {} },
        { "older tree layout, acquisitions with their own noise", 18.5, Qvt290,
            { "total ORL", "span loss", "span length", "RMS noise" } },
        { "tree layout of the library, acquisitions with their own noise", 18.5, Qvt250, { "RMS noise" } },
        { "binary layout of the library, acquisitions with their own noise", 18.5, Qvt270, { "RMS noise" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = buildDocument({ { 1310e-9 } });
        const auto trace = firstTrace(document.get());
        for (const auto& field : kFields)
            put(static_cast<ITrace*>(trace.get()), field.setter, field.written);
        auto records = get(trace.get(), &ISinglePulseTrace::get_AcquisitionDatas);
        for (LONG i = 0; std::isfinite(c.acquisitionNoise) && i < countOf(records); ++i) {
            auto record = itemOf(records, i);
            put(record.get(), &IAcquisitionData::put_NumberOfAddedSamplesDecimation, 1L);
            put(record.get(), &IAcquisitionData::put_NormalizationGainAppliedForStitch, 1.0);
            put(record.get(), &IAcquisitionData::put_NormalizationExponent, 25.0);
            put(record.get(), &IAcquisitionData::put_BaseSumBits, 10L);
            put(record.get(), &IAcquisitionData::put_LowBandwidthFilteredRawDataRmsNoise,
                std::pow(10.0, 0.2 * c.acquisitionNoise) / get(record.get(), &IAcquisitionData::get_NormalizationFactor));
            ASSERT_NEAR(get(record.get(), &IAcquisitionData::get_LowBandwidthFilteredRmsNoise), c.acquisitionNoise, 1e-9);
        }
        const auto path = scratch("fields-" + std::to_string(&c - cases) + (c.format == Qvt290 ? ".qvt290"
                    : c.format == Qvt250                                                    ? ".qvt250"
                                                                                            : ".qvt270"));
        const HRESULT saved = m_converter->SaveToFile(document.get(), nameOf(path), c.format, TRUE);
        const auto said = takeThreadError().description;
        ASSERT_TRUE(SUCCEEDED(saved)) << said;
        ComPtr<ITraceStore> loaded;
        ASSERT_EQ(m_converter->LoadFromFile(nameOf(path), loaded.put()), S_OK) << takeThreadError().description;
        const auto back = firstTrace(loaded.get());
        for (const auto& field : kFields) {
            SCOPED_TRACE(field.name);
            const bool reported = std::find_if(c.leftOut.begin(), c.leftOut.end(), [&](const char* name) {
                return std::string(field.leftOutAs).rfind(name, 0) == 0;
            }) != c.leftOut.end();
            if (reported) {
                EXPECT_EQ(saved, S_FALSE);
                EXPECT_NE(said.find(field.leftOutAs), std::string::npos) << said;
                continue;
            }
            EXPECT_EQ(said.find(field.leftOutAs), std::string::npos) << said;
            EXPECT_NEAR(get(static_cast<ITrace*>(back.get()), field.getter), field.written, 1e-6 * field.written);
        }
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
        auto second = saveAgainAndLoad(first.get(), format, "pair-again-");
        ASSERT_TRUE(second);
        EXPECT_EQ(describeDocument(second.get()), describeDocument(first.get()));
    }
}

} // namespace
