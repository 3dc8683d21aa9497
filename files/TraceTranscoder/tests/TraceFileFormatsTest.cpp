// The formats of the file-access library, through the converter: the older native formats written
// and read back, and the two other makers' formats read from files built from their layouts.

#include "ConverterFixture.h"
#include "DocumentBuilder.h"

#include "files/TraceFileIO/tests/ForeignFileBuilders.h"

#include <cmath>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// The helpers return values, so they report with EXPECT and the tests assert on the document they
// get back.
class TraceFileFormatsTest : public ConverterTest {
protected:
    ComPtr<ITraceStore> load(const std::filesystem::path& path)
    {
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << takeThreadError().description;
        return document;
    }

    // Asked after a load, this tells which format the converter took the file for.
    ESaveFormat format()
    {
        ESaveFormat value {};
        m_converter->get_Format(&value);
        return value;
    }
};

// Saves a document with two traces, checks the answer and the dirty state, then compares the
// loaded copy with the original trace by trace.
TEST_F(TraceFileFormatsTest, OlderNativeFormatsKeepTracesAndEventsThroughTheConverter)
{
    struct Case {
        const char* what;
        ESaveFormat format;
        const char* name;
        bool events;
        HRESULT saved; // neither holds the gains' own numbers of averages nor the exact wavelength
    };
    const Case cases[] = {
        {"tree layout", Qvt250, "trace.qvt250", true, S_FALSE},
        {"binary layout", Qvt270, "trace.qvt270", true, S_FALSE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = buildDocument({ { 1310e-9, 1550e-9 } });
        const auto path = scratch(c.name);
        ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), c.format, FALSE), c.saved)
            << takeThreadError().description;
        // The text streamed into the assertion is evaluated only when it fails, so after the
        // expected S_FALSE the report is still waiting. It is taken and dropped here, before the
        // next save.
        takeThreadError();
        // A save that answers S_FALSE still counts as a save: the document is no longer marked as
        // changed.
        EXPECT_EQ(isDirty(document.get()), S_FALSE);
        // The code is the storage error for a file that already exists. The same path is saved
        // again with Overwrite off, and the load below then reads the file from the first save.
        EXPECT_EQ(m_converter->SaveToFile(document.get(), nameOf(path), c.format, FALSE), hresultOf(0x80030050))
            << "an existing file is kept without Overwrite";

        auto loaded = load(path);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(format(), c.format);
        EXPECT_EQ(isDirty(loaded.get()), S_FALSE);
        auto fibers = get(loaded.get(), &ITraceStore::get_Fibers);
        auto traces = get(itemOf(fibers, 0).get(), &IFiber::get_Traces);
        ASSERT_EQ(countOf(traces), 2);
        // Traces are paired by index, so their order in the fibre has to survive as well.
        auto originals = get(itemOf(get(document.get(), &ITraceStore::get_Fibers), 0).get(), &IFiber::get_Traces);
        for (LONG t = 0; t < 2; ++t) {
            SCOPED_TRACE(t);
            auto trace = require<ISinglePulseTrace>(itemOf(traces, t));
            auto original = require<ISinglePulseTrace>(itemOf(originals, t));
            EXPECT_EQ(rawSamplesOf(trace), rawSamplesOf(original));
            // The tolerance is a thousandth of a nanometre, since these formats do not hold the
            // exact wavelength.
            EXPECT_NEAR(get(require<IAcquisitionSettings>(trace).get(), &IAcquisitionSettings::get_Wavelength),
                get(require<IAcquisitionSettings>(original).get(), &IAcquisitionSettings::get_Wavelength), 1e-12);
            EXPECT_NEAR(get(trace.get(), &ISinglePulseTrace::get_SamplingPeriod), kSamplingPeriod, 1e-15);
            const auto items = summariseEvents(trace.get());
            // A case with events set to false would expect an empty table, not skip the
            // comparison.
            const auto expected = c.events ? summariseEvents(original.get()) : std::vector<EventSummary>();
            ASSERT_EQ(items.size(), expected.size());
            for (size_t i = 0; i < items.size(); ++i) {
                EXPECT_EQ(items[i].section, expected[i].section) << i;
                EXPECT_EQ(items[i].type, expected[i].type) << i;
                EXPECT_EQ(items[i].status, expected[i].status) << i;
                EXPECT_EQ(items[i].cursorA, expected[i].cursorA) << i;
                EXPECT_EQ(items[i].cursorB, expected[i].cursorB) << i;
                // NaN is not near anything, itself included, so a loss the original does not have
                // is left out of the comparison.
                if (!std::isnan(expected[i].loss)) {
                    EXPECT_NEAR(items[i].loss, expected[i].loss, 1e-5) << i;
                }
            }
        }
    }
}

// Builds each file in memory, loads it through the converter and checks the recognised format, the
// number of samples, the first decoded sample and the wavelength.
TEST_F(TraceFileFormatsTest, OtherMakersFormatsLoadWithTheirSamples)
{
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        ESaveFormat format;
        size_t samples;
        double wavelength;
        std::uint16_t firstSample; // the reader's decoding of the first value written
    };
    // In the Tektronix rows the wavelength follows the builder's code: 1 is 850 nm, 2 is 1300 nm,
    // 3 is 1310 nm and 4 is 1550 nm. Each of them starts with the value 1000, so the first sample
    // has to be 1785 whatever the form or layout.
    const Case cases[] = {
        { "Laser Precision", tfio_test::LaserPrecisionBuilder::t4(1550, { 0xC1, 0xC1, 0xC1, 0xC1 }, 4).bytes, LaserPrecision, 4,
            1550e-9, 3201 },
        { "Tektronix", tfio_test::TektronixBuilder::form7(3, { 1000, 0, -5, 20 }).bytes, Tektronix, 4, 1310e-9, 1785 },
        { "Tektronix form 6, layout 1", tfio_test::TektronixBuilder::layout(1, 6, 4, { 1000, 0, 20 }).bytes, Tektronix, 3, 1550e-9, 1785 },
        { "Tektronix form 6, layout 2", tfio_test::TektronixBuilder::layout(2, 6, 3, { 1000, 0, 20 }).bytes, Tektronix, 3, 1310e-9, 1785 },
        { "Tektronix form 9, layout 3", tfio_test::TektronixBuilder::layout(3, 9, 4, { 1000, 20 }).bytes, Tektronix, 2, 1550e-9, 1785 },
        { "Tektronix form 9, layout 4", tfio_test::TektronixBuilder::layout(4, 9, 1, { 1000, 20 }).bytes, Tektronix, 2, 850e-9, 1785 },
        { "Tektronix form 9, layout 5", tfio_test::TektronixBuilder::layout(5, 9, 2, { 1000, 20 }).bytes, Tektronix, 2, 1300e-9, 1785 },
        { "Tektronix form 9, layout 6", tfio_test::TektronixBuilder::layout(6, 9, 4, { 1000, 0, 0, 20 }).bytes, Tektronix, 4, 1550e-9, 1785 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share this name, so the extension cannot tell the formats apart; the content
        // has to.
        const auto path = scratch("foreign.bin");
        writeWholeFile(path, c.bytes);
        auto document = load(path);
        ASSERT_TRUE(document);
        EXPECT_EQ(format(), c.format);
        auto trace = firstTrace(document.get());
        // An ASSERT, because front() below needs at least one sample.
        ASSERT_EQ(rawSamplesOf(trace).size(), c.samples);
        EXPECT_EQ(rawSamplesOf(trace).front(), c.firstSample);
        // One nanometre is close enough to keep 1300 and 1310 nm apart.
        EXPECT_NEAR(get(require<IAcquisitionSettings>(trace).get(), &IAcquisitionSettings::get_Wavelength), c.wavelength, 1e-9);
    }
}

} // namespace
