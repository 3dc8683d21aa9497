/*
 * Saves traces as SOR files, loads them back and checks that levels, events and raw samples
 * survive, starting from built documents, synthetic files of another maker or reference samples.
 * Most tests save twice and compare the second result with the first, so that a change that creeps
 * in again at each save shows up as well as a single loss. The save helper switches the fixture's
 * converter to leave the native image out and does not switch it back, so a test that needs the
 * other setting has to set it before its own save.
 */
#include "ConverterFixture.h"

#include "platform/physics/Units.h"
#include "DocumentBuilder.h"
#include "ForeignSorFile.h"

#include <algorithm>
#include <cmath>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// Raw units per dB, the divisor that turns sample differences into decibels.
double scaleOf(const ComPtr<ISinglePulseTrace>& trace)
{
    return get(require<ISinglePulseTrace2>(trace).get(), &ISinglePulseTrace2::get_ScaleFactor);
}

// Levels above the weakest sample, in dB.
std::vector<double> levelsOf(const ComPtr<ISinglePulseTrace>& trace)
{
    // Taking the weakest sample as zero removes any constant shift between two files, so only the
    // shape in dB is compared. Samples 3000 and 5000 at 1000 units per dB give 0 and 2 dB.
    const auto raw = rawSamplesOf(trace);
    const double scale = scaleOf(trace);
    // min_element of an empty range returns its end, which must not be dereferenced, so an empty
    // trace takes 0 here and yields an empty list.
    const auto lowest = raw.empty() ? 0 : *std::min_element(raw.begin(), raw.end());
    std::vector<double> levels;
    for (auto sample : raw)
        levels.push_back((sample - lowest) / scale);
    return levels;
}

class SorRoundTripTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> load(const std::filesystem::path& path)
    {
        return loadForeignFile(path);
    }

    // Written without the native image, so that reading it back maps the standard blocks.
    ComPtr<ITraceStore> throughSor(ITraceStore* document, const std::string& name, ESaveFormat format = Bellcore)
    {
        EXPECT_EQ(m_converter->put_BellcoreContextSaveOnly(1), S_OK);
        const auto path = scratch(name);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns one. A failed save is therefore recorded and the load still runs,
        // which is why callers assert on the returned document. TRUE lets the passes of a loop
        // write over the names they reuse.
        EXPECT_EQ(m_converter->SaveToFile(document, nameOf(path), format, TRUE), S_OK) << takeThreadError().description;
        return load(path);
    }

    ComPtr<ITraceStore> loadFile(const std::vector<std::uint8_t>& bytes, const std::string& name)
    {
        const auto path = scratch(name);
        writeWholeFile(path, bytes);
        return load(path);
    }

    // The ASSERT on the size leaves only this helper, before any index could run past the shorter
    // list; the calling test goes on. Indices and codes must match exactly, positions and lengths
    // within a micrometre. Length is compared for sections only, and losses are not compared here.
    static void expectSameEvents(const std::vector<EventSummary>& actual, const std::vector<EventSummary>& expected)
    {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            SCOPED_TRACE("item " + std::to_string(i));
            EXPECT_EQ(actual[i].section, expected[i].section);
            EXPECT_EQ(actual[i].type, expected[i].type);
            EXPECT_EQ(actual[i].status, expected[i].status);
            EXPECT_EQ(actual[i].cursorA, expected[i].cursorA);
            EXPECT_EQ(actual[i].cursorB, expected[i].cursorB);
            EXPECT_NEAR(actual[i].position, expected[i].position, 1e-6);
            if (actual[i].section) {
                EXPECT_NEAR(actual[i].length, expected[i].length, 1e-6);
            }
        }
    }
};

// A scale lost on the way would stretch the trace: 20 dB at 1024 units per dB is 20480 units,
// which read at 1000 units per dB becomes 20.48 dB.
TEST_F(SorRoundTripTest, LevelsKeepTheirSpanWhateverTheTracesScale)
{
    struct Case {
        const char* what;
        double scale;
    };
    const Case cases[] = {
        { "another maker's SOR samples, 1000 units per dB", 1000.0 },
        { "this system's samples, 1024 units per dB", 1024.0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = buildDocument({ { 1310e-9 } });
        auto trace = firstTrace(document.get());
        put(require<ISinglePulseTrace2>(trace).get(), &ISinglePulseTrace2::put_ScaleFactor, c.scale);
        // Taken before the first save, so both loaded documents are measured against the untouched
        // trace.
        const auto expected = levelsOf(trace);

        auto once = throughSor(document.get(), "once.sor");
        ASSERT_TRUE(once);
        auto twice = throughSor(once.get(), "twice.sor");
        ASSERT_TRUE(twice);
        for (const auto& loaded : { once, twice }) {
            const auto levels = levelsOf(firstTrace(loaded.get()));
            ASSERT_EQ(levels.size(), expected.size());
            // levelsOf puts the weakest sample at 0, so the largest level is the whole span.
            const auto spanOf = [](const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); };
            // 0.001 dB is one unit at 1000 units per dB and slightly more than one at 1024, which
            // leaves room for rounding between the two scales.
            EXPECT_NEAR(spanOf(levels), spanOf(expected), 0.001);
            for (size_t i = 0; i < levels.size(); ++i)
                ASSERT_NEAR(levels[i], expected[i], 0.001) << i;
        }
        // Raw units are compared exactly here: rounding is tolerated in the first save, but the
        // second must not round again.
        EXPECT_EQ(rawSamplesOf(firstTrace(twice.get())), rawSamplesOf(firstTrace(once.get())))
            << "a re-save changes nothing";
    }
}

// Sample indices count from the first sample, distances from the front panel, and the offset is
// the difference between them. The event 300 samples from the panel has index 514 at offset -214
// and index 150 at offset 150, yet its position stays the same.
TEST_F(SorRoundTripTest, SectionLengthsRunBetweenTheirEventsWhateverTheOffset)
{
    const SyntheticTrace synthetic;
    for (int offset : { -214, 0, 150 }) {
        SCOPED_TRACE("offset " + std::to_string(offset));
        ForeignFileValues values;
        values.offsetSamples = offset;
        values.firstEvent = 300;
        auto document = loadFile(foreignSorFile(synthetic, values), "offset.sor");
        ASSERT_TRUE(document);
        const auto items = summariseEvents(firstTrace(document.get()).get());
        // The launch event the file lacks, the first key event and the end, sections between.
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[0].status, 0x48);
        EXPECT_DOUBLE_EQ(items[0].position, 0.0);
        EXPECT_EQ(items[2].cursorA, 300 - offset);
        EXPECT_EQ(items[4].cursorA, synthetic.end);
        // The first three factors give a sampling period of 5 ns; the 2 accounts for light going
        // out and back. One sample is about 0.511 m, so the event at 300 lies near 153 m.
        const double metresPerSample = 250000 * 0.0002 * 1e-10 * physics::kSpeedOfLight / (2 * 1.4677);
        EXPECT_NEAR(items[2].position, 300 * metresPerSample, 1e-3);
        EXPECT_NEAR(items[4].position, (synthetic.end + offset) * metresPerSample, 1e-3);
        // The offset moves the end event but not the key event, so the length has to follow the
        // positions and cannot be taken from the file's offset-free sample count.
        EXPECT_NEAR(items[3].length, items[4].position - items[2].position, 1e-3);
        EXPECT_GT(items[1].length, 0.0);
    }
}

TEST_F(SorRoundTripTest, EventsKeepTheirOrderAndPlacesThroughRepeatedSaves)
{
    struct Case {
        const char* what;
        int offset;
        int firstEvent;
        ESaveFormat format;
    };
    const Case cases[] = {
        { "data before the front panel, first event at it", -214, 0, Bellcore },
        { "data after the front panel, launch event added", 150, 300, Bellcore },
        { "no offset, revision 1.00", 0, 300, Bellcore100 },
        { "offset, revision 1.00", 150, 300, Bellcore100 },
    };
    const SyntheticTrace synthetic;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ForeignFileValues values;
        values.offsetSamples = c.offset;
        values.firstEvent = c.firstEvent;
        auto original = loadFile(foreignSorFile(synthetic, values), "original.sor");
        ASSERT_TRUE(original);
        auto once = throughSor(original.get(), "once.sor", c.format);
        ASSERT_TRUE(once);
        auto twice = throughSor(once.get(), "twice.sor", c.format);
        ASSERT_TRUE(twice);
        // Reference for the second save. What the first save loses is accepted for revision 1.00,
        // but the loss must not grow: cursor B may move by one sample once, not once per save.
        const auto first = summariseEvents(firstTrace(once.get()).get());
        // Revision 1.00 keeps no markers: an event's cursor B comes back one sample on.
        if (c.format == Bellcore)
            expectSameEvents(first, summariseEvents(firstTrace(original.get()).get()));
        expectSameEvents(summariseEvents(firstTrace(twice.get()).get()), first);
        EXPECT_EQ(rawSamplesOf(firstTrace(twice.get())), rawSamplesOf(firstTrace(original.get())));
    }
}

// The independent reader's distances of the key events, in km from the file's user offset (its
// "user offset", one-way 100 ps, at its "index"), which the document counts from the front panel.
TEST_F(SorRoundTripTest, ReferenceFilesSurviveTheirWayThroughBothFormats)
{
    // One distance for each event, none for the sections between them.
    struct Case {
        const char* file;
        std::vector<double> kilometres;
        double userOffset;
        double groupIndex;
    };
    const Case cases[] = {
        {"sor/sample1310_lowDR.sor", {0.0, 2.020, 17.065}, 0.0, 1.475},
        {"sor/M200_Sample_005_S13.sor", {0.0, 0.091, 0.395, 0.796, 3.787}, 7475.0, 1.4677},
    };
    for (const auto& c : cases) {
        const auto path = samplesDir() / c.file;
        // The skip returns from the whole test, so the cases after a missing file do not run
        // either.
        if (!std::filesystem::exists(path))
            GTEST_SKIP() << "the reference samples are not here: " << path;
        SCOPED_TRACE(c.file);
        auto original = load(path);
        ASSERT_TRUE(original);
        const auto items = summariseEvents(firstTrace(original.get()).get());
        std::vector<double> positions;
        // Sections are left out so that the positions line up one to one with the reader's
        // distances.
        for (const auto& item : items) {
            if (!item.section)
                positions.push_back(item.position);
        }
        ASSERT_EQ(positions.size(), c.kilometres.size());
        // The offset is already one-way, so there is no division by 2. For 7475 at index 1.4677
        // the origin is about 152.7 m, where that file's first event is expected.
        const double origin = c.userOffset * 1e-10 * 299792458.0 / c.groupIndex;
        for (size_t i = 0; i < positions.size(); ++i)
            EXPECT_NEAR(positions[i], origin + c.kilometres[i] * 1000.0, 1.0) << i;

        ComPtr<ITraceStore> document = original;
        // Each round goes through a native file and then a SOR file, and the second round starts
        // from the result of the first. The original stays loaded for the comparison after the
        // loop.
        for (const char* name : { "first", "second" }) {
            // throughSor leaves this at 1, so the second round has to set it back before the
            // native save.
            ASSERT_EQ(m_converter->put_BellcoreContextSaveOnly(0), S_OK);
            const auto native = scratch(std::string(name) + ".trc");
            const HRESULT saved = m_converter->SaveToFile(document.get(), nameOf(native), TraceStoreFormat, TRUE);
            const auto said = takeThreadError().description;
            // The native file has no place for the other maker's instrument texts: the first save
            // says so; the second saves what the first SOR save wrote, this system's own.
            const bool first = std::string(name) == "first";
            // S_FALSE is a success code too, so SUCCEEDED could not tell a complete save from one
            // that left something out.
            ASSERT_EQ(saved, first ? S_FALSE : S_OK) << said;
            if (first) {
                EXPECT_NE(said.find("the SOR file's mainframe ID"), std::string::npos) << said;
            }
            // The loaded native document is a temporary that lives until the end of this
            // statement, long enough for the raw pointer passed to throughSor.
            document = throughSor(load(native).get(), std::string(name) + ".sor");
            ASSERT_TRUE(document);
        }
        const auto trace = firstTrace(document.get());
        expectSameEvents(summariseEvents(trace.get()), items);
        EXPECT_EQ(rawSamplesOf(trace), rawSamplesOf(firstTrace(original.get())));
        EXPECT_DOUBLE_EQ(scaleOf(trace), scaleOf(firstTrace(original.get())));
    }
}

} // namespace
