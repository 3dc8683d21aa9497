/*
 * Tests the loading of ASCII trace files from texts built here. The writers nest as the format
 * does: asciiFile puts a count before the groups, fibres and traces, writeTrace writes one trace
 * block, and writeRecord the records at its end. Most tests pass such a text through the fixture's
 * load, which writes it to a scratch file and opens it with the converter, so that recognition of
 * the format is tested along with the reading. The last test also calls the text reader directly.
 */
#include "ConverterFixture.h"
#include "DocumentBuilder.h"

#include "files/TraceTranscoder/AsciiTraceFile.h"
#include "files/TraceTranscoder/TranscoderErrors.h"

#include <sstream>

using namespace transcoder;
using namespace transcoder_test;

namespace {

// One trace block as the simulator writes it, with the values a test looks at.
struct AsciiTrace {
    int fiberCode = 1;
    int modelNumber = 155;
    // All three are exact multiples of 1/1024, so the raw samples can be compared for equality.
    std::vector<double> samples { 10.0, 9.5, -12.5 };
    double pulseNs = 10.0;
    double wavelengthNm = 1550.0;
    int records = 1;
};

// Every record is the same. Its 1.5501e-6 differs from its 1550 on purpose of the check: a reader
// taking the former as the nominal wavelength would fail the test for 1.55e-6.
void writeRecord(std::ostream& out)
{
    out << "1\n2e7\n5e-8\n1e-9\n1e-8\n1.5501e-6\n100\n10\n1550\n2e7\n0.01\n25\n1\n";
    out << "2\n1000\n10\n4\n0\n0\n4e-5\n0\n0\n10\n2e7\n0.02\n100\n5\n-60\n0.03\n4e-5\n0\n";
    out << "2\n0.5\n0.25\n3\n1\n2\n3\n";
}

void writeTrace(std::ostream& out, const AsciiTrace& trace)
{
    out << trace.fiberCode << "\n" << trace.modelNumber << "\n24\n";
    // Pulse and wavelength are written in nanoseconds and nanometres, while the sampling period,
    // 1e-8, is already in seconds.
    out << "0\n1.4677\n-79.4\n0.5\n0.3\n22.5\n0.1\n1e-8\n30\n-2\n" << trace.pulseNs << "\n40000\n" << trace.wavelengthNm << "\n";
    // The sample count must match the lines that follow, because the reader has nothing else to
    // tell it where the record count comes.
    out << "5\n-65\n0.05\n" << trace.samples.size() << "\n";
    for (double sample : trace.samples)
        out << sample << "\n";
    out << trace.records << "\n";
    for (int r = 0; r < trace.records; ++r)
        writeRecord(out);
}

// Groups of fibres of traces.
std::string asciiFile(const std::vector<std::vector<std::vector<AsciiTrace>>>& groups, const char* header = "% RERA ASCII FILE")
{
    std::ostringstream out;
    // An empty list of groups still gives a valid text: the header and a count of 0.
    out << header << "\n" << groups.size() << "\n";
    for (const auto& fibres : groups) {
        out << fibres.size() << "\n";
        for (const auto& traces : fibres) {
            out << traces.size() << "\n";
            for (const auto& trace : traces)
                writeTrace(out, trace);
        }
    }
    return out.str();
}

class AsciiTraceFileTest : public ConverterTest {
protected:
    // Loads the text and checks the result against `expected`. The document is null after a
    // refused load, so callers that expect success assert it before using it.
    ComPtr<ITraceStore> load(const std::string& text, HRESULT expected = S_OK)
    {
        const auto path = scratch("trace.asc");
        writeWholeFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), expected) << takeThreadError().description;
        return document;
    }
};

TEST_F(AsciiTraceFileTest, TraceBlockFillsTheTraceItsModuleAndItsRecords)
{
    // The marker stands in the middle of the first line here, which shows that the line need not
    // begin with it.
    auto document = load(asciiFile({ { { AsciiTrace {} } } }, "exported by % RERA ASCII FILE v2"));
    ASSERT_TRUE(document);
    ESaveFormat format {};
    m_converter->get_Format(&format);
    EXPECT_EQ(format, TraceStoreFormat) << "an ASCII file reports the native format";
    EXPECT_EQ(isDirty(document.get()), S_FALSE);

    auto trace = firstTrace(document.get());
    // Raw samples are the file's values times 1024, kept in 16 bits: 10.0 gives 10240, 9.5 gives
    // 9728, and -12.5 gives -12800, which reads as 52736 when unsigned.
    EXPECT_EQ(get(require<IRawSamples>(trace).get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>(),
        (std::vector<std::uint16_t> { 10240, 9728, static_cast<std::uint16_t>(-12800) }));
    auto settings = require<IAcquisitionSettings>(trace);
    EXPECT_DOUBLE_EQ(get(settings.get(), &IAcquisitionSettings::get_Pulse), 1e-8);
    EXPECT_DOUBLE_EQ(get(settings.get(), &IAcquisitionSettings::get_Wavelength), 1.55e-6);
    EXPECT_EQ(get(settings.get(), &IAcquisitionSettings::get_Offset), -2);
    EXPECT_DOUBLE_EQ(get(trace.get(), &ISinglePulseTrace::get_SamplingPeriod), 1e-8);
    auto module = get(trace.get(), &ITrace::get_ModuleInformation);
    EXPECT_EQ(get(module.get(), &IModuleInformation::get_ModelName).utf8(), "Simulator");
    EXPECT_EQ(get(require<IModuleOrcaInformation>(module).get(), &IModuleOrcaInformation::get_ModelNumber), 155);
    auto section = itemOf(get(trace.get(), &ITrace::get_PhysicalFiberCharacteristics), 0);
    EXPECT_DOUBLE_EQ(get(section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior), 1.4677);
    auto records = get(trace.get(), &ISinglePulseTrace::get_AcquisitionDatas);
    ASSERT_EQ(countOf(records), 1);
    auto record = itemOf(records, 0);
    EXPECT_DOUBLE_EQ(get(record.get(), &IAcquisitionData::get_NominalWavelength), 1.55e-6);
    EXPECT_EQ(get(record.get(), &IAcquisitionData::get_NumberOfAverages), 1000);
    EXPECT_DOUBLE_EQ(get(record.get(), &IAcquisitionData::get_UsedPortionStart), 0.0);
    EXPECT_NEAR(get(record.get(), &IAcquisitionData::get_ExpectedInjection), 22.5, 1e-9)
        << "the record takes the trace's expected injection, which the file gives only once";
    EXPECT_FALSE(get(trace.get(), &ITrace::get_EventTable)) << "the file holds no events";
}

TEST_F(AsciiTraceFileTest, GroupsShareOneFibreCollection)
{
    struct Case {
        const char* what;
        std::vector<std::vector<std::vector<AsciiTrace>>> groups;
        LONG fibres; // -1: no fibre collection
        // The expected number of traces of each fibre, in the order of the joined collection.
        std::vector<LONG> traces;
    };
    // Groups leave no mark in the document: in the second case, a group whose fibre has one trace
    // and a group whose fibre has two become fibres 0 and 1 of one collection.
    const Case cases[] = {
        { "no groups", {}, -1, {} },
        { "two groups of one fibre", { { { AsciiTrace {} } }, { { AsciiTrace {}, AsciiTrace {} } } }, 2, { 1, 2 } },
        { "a fibre without traces", { { {}, { AsciiTrace {} } } }, 2, { 0, 1 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto document = load(asciiFile(c.groups));
        ASSERT_TRUE(document);
        auto fibers = get(document.get(), &ITraceStore::get_Fibers);
        // No collection at all is expected here, which is not the same as a collection of 0
        // fibres.
        if (c.fibres < 0) {
            EXPECT_FALSE(fibers);
            continue;
        }
        ASSERT_EQ(countOf(fibers), c.fibres);
        for (LONG f = 0; f < c.fibres; ++f) {
            auto traces = get(itemOf(fibers, f).get(), &IFiber::get_Traces);
            // A fibre without traces passes whether its collection is null or empty.
            EXPECT_EQ(traces ? countOf(traces) : 0, c.traces[static_cast<size_t>(f)]) << f;
        }
    }
}

TEST_F(AsciiTraceFileTest, FileCutShortOrCountingPastItsEndIsRefusedWhole)
{
    const auto whole = asciiFile({ { { AsciiTrace {} } } });
    struct Case {
        const char* what;
        std::string text;
    };
    // The first case declares three samples and holds two. The second drops the final "3" and its
    // line end, so just one value is missing. The last two declare 2000000000 samples and
    // 4000000000 groups with almost nothing behind them; the latter does not fit a signed 32-bit
    // number. All must fail as unreadable and leave no document.
    const Case cases[] = {
        { "cut inside the samples", whole.substr(0, whole.find("-12.5")) },
        { "cut before the last line", whole.substr(0, whole.size() - 2) },
        { "a sample count far beyond the file", "% RERA ASCII FILE\n1\n1\n1\n1\n1\n24\n0\n1.4677\n-79\n0\n0\n22\n0\n1e-8\n30\n0\n10\n40000\n1550\n5\n-65\n0.05\n2000000000\n1\n" },
        { "a group count far beyond the file", "% RERA ASCII FILE\n4000000000\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(load(c.text, E_CANNOT_READ_FILE));
    }
}

TEST_F(AsciiTraceFileTest, OtherTextIsNotAnAsciiTraceFile)
{
    // Called directly, the reader answers text without the marker with an empty result, not an
    // error. The load below shows what the converter makes of such a file: an unknown type.
    EXPECT_FALSE(ReadAsciiTraceText("% another file\n1\n", "other"));
    EXPECT_FALSE(ReadAsciiTraceText("", "empty"));
    load("plain words\n", E_UNKNOWN_FILE_TYPE);
}

} // namespace
