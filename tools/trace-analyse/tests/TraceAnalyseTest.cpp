/*
 * Runs the built trace-analyse program and checks its exit code and output. One test parses its
 * JSON for a file of each readable format, and another expects an unreadable input to fail without
 * output. The test of older SOR files also loads each file twice in-process, through the converter
 * and through the SOR codec, to compare event positions with the stored event times.
 */
#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/SorCodec/SorCodec.h"
#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include <nlohmann/json.hpp>

using namespace transcoder;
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
        // With exceptions off, malformed output parses to a discarded value, which fails the
        // object check below with the text shown instead of throwing.
        const auto output = nlohmann::json::parse(run.output, nullptr, false);
        ASSERT_TRUE(output.is_object()) << run.output;
        EXPECT_EQ(output.value("file", std::string()), input.path.string());
        const auto traces = output.value("traces", nlohmann::json::array());
        ASSERT_FALSE(traces.empty());
        // The default of 0 makes a trace without a "samples" key fail just as an empty one does.
        for (const auto& trace : traces)
            EXPECT_GT(trace.value("samples", 0), 0);
    }
}

// Older-revision SOR files of the readers' corpus whose first event lies before the trace's first
// sample (the trace starts at the front panel's offset): they are read, analysed and converted,
// and that event lies where the file's own event times put it.
TEST_F(TraceAnalyseTool, SorFilesWithAnEventBeforeTheFirstSampleAreRead)
{
    const auto corpus = duve::testing::sourceDir() / "files/TraceFileIO/tests/fuzz/corpus/old_sor";
    for (const char* name : {"older-revision.sor", "maker-events.sor"}) {
        SCOPED_TRACE(name);
        const auto file = corpus / name;
        const auto analysed = runToolWithMessages("trace-analyse", {file.string()});
        EXPECT_EQ(analysed.exitCode, 0) << analysed.output;
        const auto converted = runToolWithMessages("trace-convert", {file.string(), (m_scratch / "out.trc").string()});
        EXPECT_EQ(converted.exitCode, 0) << converted.output;

        ComPtr<ITraceStore> document;
        ASSERT_TRUE(SUCCEEDED(m_converter->LoadFromFile(nameOf(file), document.put())))
            << takeThreadError().description;
        auto events = get(firstTrace(document.get()).get(), &ITrace::get_EventTable);
        std::vector<std::pair<LONG, double>> cursors; // cursor A and its position, per physical event
        for (LONG i = 0; i < countOf(events); ++i) {
            // Events without the IPhysicalEvent2 interface are skipped.
            if (auto event = itemOf(events, i).as<IPhysicalEvent2>())
                cursors.emplace_back(get(event.as<IPhysicalEvent>().get(), &IPhysicalEvent::get_CursorA),
                    get(event.get(), &IPhysicalEvent2::get_CursorAPosition));
        }
        // The codec reads the same file without the converter, so its times are an independent
        // measure of the positions.
        auto sor = Create<ISorCodecData>(CLSID_SorCodecData);
        sor->Load(nameOf(file), TRUE);
        SetErrorInfo(0, nullptr);
        auto keyEvents = get(sor.get(), &ISorCodecData::get_KeyEvents);
        // Three events make the last one differ from event 1, so the divisions below have two
        // distinct points to work from.
        ASSERT_GE(cursors.size(), 3u);
        // Equal counts let index i stand for the same event in both lists.
        ASSERT_EQ(countOf(keyEvents), LONG(cursors.size()));
        ASSERT_LT(cursors.front().first, 0) << "the first event lies before the first sample";
        const auto time = [&](LONG i) {
            return double(get(itemOf(keyEvents, i).get(), &IKeyEvent::get_PropagationTime));
        };
        // Metres per unit of the file's time, from the events past the first sample.
        const auto last = LONG(cursors.size()) - 1;
        // Event 0 stays out of the scale, so a wrong position for it cannot shift its own expected
        // value. If events 1 and last are 10000 m and 100000 time units apart, the scale is 0.1,
        // and an event 50 units before event 1 is expected 5 m before it.
        const double scale = (cursors[last].second - cursors[1].second) / (time(last) - time(1));
        // Metres per sample, which makes the tolerance below one and a half samples whatever the
        // file's spacing.
        const double sample = (cursors[last].second - cursors[1].second)
            / double(cursors[last].first - cursors[1].first);
        EXPECT_NEAR(cursors[0].second, cursors[1].second - (time(1) - time(0)) * scale, 1.5 * sample);
    }
}

TEST_F(TraceAnalyseTool, AFileNothingReadsIsAnErrorThatPrintsNoResult)
{
    // The path opens but holds no bytes, so the failure comes from the content and not from a
    // missing file.
    const auto run = runTool("trace-analyse", { "/dev/null" });
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.empty()) << "nothing goes to the standard output";
}

} // namespace
