// trace-analyse on the bidirectional pairs of a document written by the converter, and against a
// reference file.

#include "tools/trace-convert/tests/ToolInputs.h"

#include "files/TraceTranscoder/tests/ConverterFixture.h"
#include "files/TraceTranscoder/tests/DocumentBuilder.h"

#include "platform/testing/TestPaths.h"

#include <nlohmann/json.hpp>

using namespace transcoder;
using namespace transcoder_test;
using namespace tool_test;

namespace {

using TraceAnalysePairs = ConverterTest;

// The shipped demonstration measurement, a trace the analysis takes as it is.
ComPtr<ITraceStore> demonstration(ITraceTranscoder* converter)
{
    ComPtr<ITraceStore> document;
    const auto path = duve::testing::inSource("files/TraceTranscoder/demo/span-25km.sor");
    // A helper that returns a value cannot use ASSERT, so a failed load is recorded here and the
    // document is returned as it stands.
    EXPECT_EQ(converter->LoadFromFile(Bstr::fromUtf8(path.string()), document.put()), S_OK) << path;
    return document;
}

// A document whose one bidirectional fibre pairs two measurements of the demonstration link.
ComPtr<ITraceStore> pairDocument(ITraceTranscoder* converter)
{
    auto pair = Create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
    // Each direction gets its trace from a load of its own, so both hold the same measurement and
    // neither is reversed.
    put(pair.get(), &IBidirectionalTrace::put_TraceAB, static_cast<ITrace*>(firstTrace(demonstration(converter).get()).get()));
    put(pair.get(), &IBidirectionalTrace::put_TraceBA, static_cast<ITrace*>(firstTrace(demonstration(converter).get()).get()));
    auto pairs = Create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
    call(pairs.get(), &IBidirectionalTraceCollection::Add, pair.get());
    auto fiber = Create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
    put(fiber.get(), &IBidirectionalFiber::put_BidirectionalTraces, pairs.get());
    // The tool takes a pair's name from its AB fibre alone, so this identifier is the one the test
    // finds under "fiber".
    put(fiber.get(), &IBidirectionalFiber::put_FiberAB, buildFiber({}, "AB").get());
    put(fiber.get(), &IBidirectionalFiber::put_FiberBA, buildFiber({}, "BA").get());
    auto fibers = Create<IBidirectionalFiberCollection>(CLSID_BidirectionalFiberCollection);
    call(fibers.get(), &IBidirectionalFiberCollection::Add, fiber.get());
    auto document = Create<ITraceStore>(CLSID_TraceStore);
    put(document.get(), &ITraceStore::put_BidirectionalFibers, fibers.get());
    return document;
}

TEST_F(TraceAnalysePairs, PrintsBothDirectionsAndTheMergedTableOfEachPair)
{
    const auto path = scratch("pair.trc");
    ASSERT_EQ(m_converter->SaveToFile(pairDocument(m_converter.get()).get(), nameOf(path), TraceStoreFormat, FALSE),
        S_OK)
        << takeThreadError().description;
    const auto run = runTool("trace-analyse", {path.string()});
    // A failed merge does not change the exit code: analysePair catches it and writes the reason
    // into the pair, so the merged table is checked separately below.
    ASSERT_EQ(run.exitCode, 0);
    // With exceptions off, unreadable output parses to a discarded value, which fails the object
    // check and gets printed.
    const auto output = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(output.is_object()) << run.output;
    // The tool leaves "bidirectional" out when there are no pairs; the empty default turns that
    // into a size mismatch.
    const auto pairs = output.value("bidirectional", nlohmann::json::array());
    ASSERT_EQ(pairs.size(), 1u) << run.output;
    const auto& pair = pairs[0];
    EXPECT_EQ(pair.value("fiber", std::string()), "AB");
    // Exact comparison holds because the tool rounds to one decimal: 1550.0000000000002 becomes
    // 15500 tenths, then 1550.0.
    EXPECT_EQ(pair.value("wavelength_nm", 0.0), 1550.0);
    EXPECT_FALSE(pair.value("ab", nlohmann::json::array()).empty());
    EXPECT_FALSE(pair.value("ba", nlohmann::json::array()).empty());
    ASSERT_TRUE(pair.contains("merged")) << run.output;
    // After a failed merge the key is still there but holds null, so only the type check tells the
    // two apart; the message then shows the pair's error.
    ASSERT_TRUE(pair["merged"].is_array()) << pair.value("error", std::string());
    EXPECT_FALSE(pair["merged"].empty());
}

TEST_F(TraceAnalysePairs, AnalysesEachTraceAgainstTheReferenceFile)
{
    const auto reference = scratch("reference.trc");
    const auto current = scratch("current.trc");
    // The native save names the SOR level reference it leaves out.
    ASSERT_TRUE(SUCCEEDED(
        m_converter->SaveToFile(demonstration(m_converter.get()).get(), nameOf(reference), TraceStoreFormat, FALSE)));
    // The native save names the SOR level reference it leaves out.
    ASSERT_TRUE(SUCCEEDED(
        m_converter->SaveToFile(demonstration(m_converter.get()).get(), nameOf(current), TraceStoreFormat, FALSE)));
    const auto run = runTool("trace-analyse", {"--reference", reference.string(), current.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto output = nlohmann::json::parse(run.output, nullptr, false);
    ASSERT_TRUE(output.is_object()) << run.output;
    EXPECT_EQ(output.value("reference", std::string()), reference.string());
    const auto traces = output.value("traces", nlohmann::json::array());
    // Only the analysed file's traces are listed; those of the reference never get an entry.
    ASSERT_EQ(traces.size(), 1u);
    // Both bits must be clear: a status of 20 passes, while 260 (256 + 4) leaves 256 and fails.
    // Sections carry no status and count as 0.
    for (const auto& event : traces[0].value("events", nlohmann::json::array()))
        EXPECT_EQ(event.value("status", 0) & (256 | 1024), 0) << "the same trace: nothing new, nothing added";
}

TEST_F(TraceAnalysePairs, AReferenceThatDoesNotLoadIsAnError)
{
    const auto current = scratch("current.trc");
    // The native save names the SOR level reference it leaves out.
    ASSERT_TRUE(SUCCEEDED(
        m_converter->SaveToFile(demonstration(m_converter.get()).get(), nameOf(current), TraceStoreFormat, FALSE)));
    // The reference is loaded before the input, and the JSON is printed only at the very end, so
    // this failure leaves the output empty.
    const auto run = runTool("trace-analyse", {"--reference", "/dev/null", current.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.output.empty());
    // The option takes the only path as its value, which leaves no file to analyse: a usage error,
    // told apart from the failure above by its exit code.
    EXPECT_EQ(runTool("trace-analyse", {"--reference", current.string()}).exitCode, 2) << "a file is missing";
}

} // namespace
