#include "ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"
#include "platform/physics/DuveDefaults.h"

#include <nlohmann/json.hpp>

using namespace transcoder;
using namespace transcoder_test;
using namespace tool_test;

namespace {

class TraceConvertTool : public ConverterTest {
protected:
    LONG samplesOfFirstTrace(const std::filesystem::path& path)
    {
        ComPtr<ITraceStore> document;
        EXPECT_EQ(m_converter->LoadFromFile(nameOf(path), document.put()), S_OK) << path << ": " << takeThreadError().description;
        return document ? get(firstTrace(document.get()).get(), &ISinglePulseTrace::get_NumberOfSamples) : -1;
    }
};

TEST_F(TraceConvertTool, ConvertsEveryReadableFormatIntoEveryWritableOne)
{
    const char* writable[] = { "trc", "sor", "sor100", "qvt250", "qvt270", "qvt290" };
    for (const auto& input : writeEveryReadableFormat(m_scratch)) {
        const LONG samples = samplesOfFirstTrace(input.path);
        for (const char* format : writable) {
            SCOPED_TRACE(input.format + " to " + format);
            const auto output = scratch(std::string("out.") + format);
            const auto run = runTool("trace-convert", { input.path.string(), output.string() });
            ASSERT_EQ(run.exitCode, 0);
            EXPECT_EQ(samplesOfFirstTrace(output), samples);
            std::filesystem::remove(output);
        }
    }
}

TEST_F(TraceConvertTool, RefusesWhatItCannotDoWithAMessageAndAStatus)
{
    const auto input = scratch("in.trc");
    ASSERT_EQ(m_converter->SaveToFile(buildDocument({ { 1310e-9 } }).get(), nameOf(input), TraceStoreFormat, TRUE), S_OK);
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        int exitCode;
    };
    const Case cases[] = {
        { "no output format", { input.string(), scratch("out.txt").string() }, 2 },
        { "a format it does not write", { input.string(), scratch("out").string(), "--format", "ascii" }, 2 },
        { "a file nothing reads", { "/dev/null", scratch("out.sor").string() }, 1 },
        { "no arguments", {}, 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(runTool("trace-convert", c.arguments).exitCode, c.exitCode) << c.what;
}

// Duve's default reflectance threshold, -72 dB, is past the SOR field's -65.535 dB: the file's
// block holds the limit, as sor-dump shows, and the trace read back keeps its own -72 dB from the
// image the file carries.
TEST_F(TraceConvertTool, DefaultReflectanceThresholdReachesTheSorFileAtTheFieldsLimit)
{
    auto document = buildDocument({{1550e-9}});
    put(require<IEventDetectionThresholds>(firstTrace(document.get())).get(),
        &IEventDetectionThresholds::put_Reflectance, DuveSignalProcessing::kDefaultReflectance);
    const auto input = scratch("default.trc");
    ASSERT_EQ(m_converter->SaveToFile(document.get(), nameOf(input), TraceStoreFormat, TRUE), S_OK);
    const auto output = scratch("default.sor");
    ASSERT_EQ(runTool("trace-convert", {input.string(), output.string()}).exitCode, 0);

    const auto dump = runTool("sor-dump", {output.string()});
    ASSERT_EQ(dump.exitCode, 0);
    const auto blocks = nlohmann::json::parse(dump.output, nullptr, false);
    EXPECT_EQ(blocks["FxdParams"]["ReflectanceThreshold"], 65535) << dump.output.substr(0, 3000);

    ComPtr<ITraceStore> loaded;
    ASSERT_EQ(m_converter->LoadFromFile(nameOf(output), loaded.put()), S_OK) << takeThreadError().description;
    const auto thresholds = require<IEventDetectionThresholds>(firstTrace(loaded.get()));
    EXPECT_DOUBLE_EQ(get(thresholds.get(), &IEventDetectionThresholds::get_Reflectance),
        DuveSignalProcessing::kDefaultReflectance);
}

// Another maker's SOR file goes to the legacy analysis server by its model number, which the
// library's formats keep in a byte, and the server reads levels as stored, which the older formats
// rescale: the tool says when a converted trace will not be analysed as the original was.
TEST_F(TraceConvertTool, WarnsWhenTheConvertedTraceWillBeAnalysedOtherwise)
{
    const auto input = scratch("other-maker.sor");
    writeWholeFile(input, independentSorFile());
    struct Case {
        const char* format;
        const char* warning; // nullptr: the trace is analysed as the original
    };
    const Case cases[] = {
        {"trc", nullptr},
        {"sor", nullptr},
        {"qvt250", "a reload goes to the signal-processing engine, not to the legacy analysis server"},
        {"qvt270", "a reload goes to the signal-processing engine, not to the legacy analysis server"},
        {"qvt290", "the legacy analysis server reads the levels as stored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const auto output = scratch(std::string("converted.") + c.format);
        const auto run = runToolWithMessages("trace-convert", {input.string(), output.string()});
        ASSERT_EQ(run.exitCode, 0) << run.output;
        if (c.warning) {
            EXPECT_NE(run.output.find(c.warning), std::string::npos) << run.output;
        } else {
            EXPECT_EQ(run.output.find("the trace's analysis"), std::string::npos) << run.output;
        }
    }
}

} // namespace
