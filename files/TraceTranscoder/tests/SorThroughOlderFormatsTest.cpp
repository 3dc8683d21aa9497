// Other makers' SOR traces through the older formats and back: the levels keep their decibels,
// the event table keeps its shape and its signs, and a file written this way saves as SOR again.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"
#include "ForeignSorFile.h"

#include <cmath>

using namespace transcoder;
using namespace transcoder_test;

namespace {

struct OlderFormat {
    const char* name;
    ESaveFormat format;
    const char* file;
};

const OlderFormat kOlderFormats[] = {
    { "older tree layout", Qvt290, "through.qvt290" },
    { "tree layout of the file-access library", Qvt250, "through.qvt250" },
    { "binary layout of the file-access library", Qvt270, "through.qvt270" },
};

double unitsPerDb(const ComPtr<ISinglePulseTrace>& trace)
{
    return get(require<ISinglePulseTrace2>(trace).get(), &ISinglePulseTrace2::get_ScaleFactor);
}

class SorThroughOlderFormatsTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> load(const std::filesystem::path& path)
    {
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        return document;
    }

    ComPtr<ITraceStore> loadForeign(const SyntheticTrace& trace, const ForeignFileValues& values)
    {
        const auto path = scratch("foreign.sor");
        writeWholeFile(path, foreignSorFile(trace, values));
        return load(path);
    }

    ComPtr<ITraceStore> through(ITraceStore* document, const OlderFormat& format)
    {
        const auto path = scratch(format.file);
        EXPECT_TRUE(SUCCEEDED(m_converter->SaveToFile(document, nameOf(path), format.format, TRUE)))
            << takeThreadError().description;
        return load(path);
    }
};

TEST_F(SorThroughOlderFormatsTest, LevelsKeepTheirDecibels)
{
    auto document = loadForeign(SyntheticTrace {}, ForeignFileValues {});
    ASSERT_TRUE(document);
    const auto original = firstTrace(document.get());
    const auto levels = rawSamplesOf(original);
    const double scale = unitsPerDb(original);
    ASSERT_EQ(scale, 1000.0) << "the file's levels are in 1/1000 dB";
    for (const auto& format : kOlderFormats) {
        SCOPED_TRACE(format.name);
        auto loaded = through(document.get(), format);
        ASSERT_TRUE(loaded);
        const auto trace = firstTrace(loaded.get());
        const auto back = rawSamplesOf(trace);
        ASSERT_EQ(back.size(), levels.size());
        const double backScale = unitsPerDb(trace);
        double worst = 0.0;
        for (size_t i = 0; i < levels.size(); ++i)
            worst = std::max(worst, std::abs(back[i] / backScale - levels[i] / scale));
        EXPECT_LE(worst, 0.5 / 1024 + 1e-9) << "dB";
    }
}

// A trace whose first key event lies past its first sample: the event table still begins with
// an event, and the file saves as SOR again.
TEST_F(SorThroughOlderFormatsTest, FirstEventPastTheFirstSampleKeepsTheTableShape)
{
    struct Case {
        const char* what;
        int offsetSamples;
        int firstEvent;
    };
    const Case cases[] = {
        { "the samples begin before the front panel", -40, 0 },
        { "the first event lies 30 samples in", 0, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForeignFileValues values;
        values.offsetSamples = c.offsetSamples;
        values.firstEvent = c.firstEvent;
        auto document = loadForeign(SyntheticTrace {}, values);
        ASSERT_TRUE(document);
        for (const auto& format : kOlderFormats) {
            SCOPED_TRACE(format.name);
            auto loaded = through(document.get(), format);
            ASSERT_TRUE(loaded);
            const auto events = summariseEvents(firstTrace(loaded.get()).get());
            ASSERT_FALSE(events.empty());
            EXPECT_FALSE(events.front().section) << "the table begins with an event";
            EXPECT_EQ(m_converter->SaveToFile(loaded.get(), nameOf(scratch("again.sor")), Bellcore, TRUE), S_OK)
                << takeThreadError().description;
        }
    }
}

// The model measures each section anew on the samples; a fibre that falls loses.
TEST_F(SorThroughOlderFormatsTest, SectionLossesKeepTheirSign)
{
    const SyntheticTrace synthetic;
    auto document = loadForeign(synthetic, ForeignFileValues {});
    ASSERT_TRUE(document);
    for (const auto& format : kOlderFormats) {
        SCOPED_TRACE(format.name);
        auto loaded = through(document.get(), format);
        ASSERT_TRUE(loaded);
        int sections = 0;
        auto table = get(firstTrace(loaded.get()).get(), &ITrace::get_EventTable);
        for (LONG i = 0; table && i < countOf(table); ++i) {
            auto section = itemOf(table, i).as<IFiberSection>();
            if (!section)
                continue;
            ++sections;
            const LONG a = get(section.get(), &IFiberSection::get_CursorA);
            const LONG b = get(section.get(), &IFiberSection::get_CursorB);
            const double fall = synthetic.slope * (b - a);
            EXPECT_NEAR(get(section.get(), &IFiberSection::get_Loss), fall, 0.05 * fall) << "section " << a << " to " << b;
        }
        EXPECT_EQ(sections, 1);
    }
}

// The older formats hold 52000 points: a longer trace keeps every second point, and the save
// says so in its answer.
TEST_F(SorThroughOlderFormatsTest, ReducedTraceIsReportedByTheSave)
{
    SyntheticTrace longTrace;
    longTrace.samples = 60000;
    auto document = loadForeign(longTrace, ForeignFileValues {});
    ASSERT_TRUE(document);
    for (const auto& format : kOlderFormats) {
        SCOPED_TRACE(format.name);
        EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(scratch(format.file)), format.format, TRUE), S_FALSE);
        const auto description = takeThreadError().description;
        EXPECT_NE(description.find("one point in 2 of 60000 kept"), std::string::npos) << description;
        EXPECT_NE(description.find(format.file), std::string::npos) << description;
    }
}

} // namespace
