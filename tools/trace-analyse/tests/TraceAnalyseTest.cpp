#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"

#include <nlohmann/json.hpp>

using namespace transcoder_test;
using namespace tool_test;

namespace {

using TraceAnalyseTool = ConverterTest;

TEST_F(TraceAnalyseTool, AnalysesEveryTraceOfEveryFormatThatLoads)
{
    for (const auto& input : writeEveryReadableFormat(m_scratch)) {
        SCOPED_TRACE(input.format);
        const auto run = runTool("trace-analyse", { input.path.string() });
        ASSERT_EQ(run.exitCode, 0);
        const auto output = nlohmann::json::parse(run.output, nullptr, false);
        ASSERT_TRUE(output.is_object()) << run.output;
        EXPECT_EQ(output.value("file", std::string()), input.path.string());
        const auto traces = output.value("traces", nlohmann::json::array());
        ASSERT_FALSE(traces.empty());
        for (const auto& trace : traces)
            EXPECT_GT(trace.value("samples", 0), 0);
    }
}

TEST_F(TraceAnalyseTool, AFileNothingReadsIsAnErrorThatPrintsNoResult)
{
    const auto run = runTool("trace-analyse", { "/dev/null" });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.empty()) << "nothing goes to the standard output";
}

} // namespace
