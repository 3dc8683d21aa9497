#include "tools/pages-demo/PagesDemo.h"

#include "analysis/EventSolver/EventSolver.h"
#include "platform/server/ObjectCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "platform/controls/ControlConstants.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/DemoRun.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"

#include <cstdio>
#include <string>

using object_calls::Create;

namespace pages_demo {

std::optional<Start> Begin(int argc, char** argv, const char* program, int& status)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    if (!options || options->m_help || options->m_rest.size() > 1) {
        status = printUsage(options, problem,
            std::string("usage: ") + program + " [--screenshot FILE.png] [--exit] [--input SCRIPT] [TRACE-FILE]");
        return std::nullopt;
    }
    Start start { *options, options->m_rest.empty() ? duve::testing::sourceDir() / "files/TraceTranscoder/demo/span-25km.sor"
                                                    : std::filesystem::path(options->m_rest[0]) };
    duve::testing::registerBuiltServers({ "TraceStore", "HiveFile", "SorCodec", "TraceTranscoder", "LegacySolver", "EventSolver" });
    return start;
}

namespace {

template <class Collection, class Visit>
void forEachItem(Collection* collection, Visit visit)
{
    LONG count = 0;
    if (collection)
        throwIfFailed(collection->get_Count(&count), collection);
    for (LONG i = 0; i < count; ++i)
        visit(i);
}

void analyseAll(ITraceStore* document)
{
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    forEachItem(fibers.get(), [&](LONG f) {
        ComPtr<IFiber> fiber;
        throwIfFailed(fibers->get_Item(f, fiber.put()), fibers.get());
        ComPtr<ITraceCollection> traces;
        throwIfFailed(fiber->get_Traces(traces.put()), fiber.get());
        forEachItem(traces.get(), [&](LONG t) {
            ComPtr<ITrace> trace;
            throwIfFailed(traces->get_Item(t, trace.put()), traces.get());
            auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
            throwIfFailed(analysis->put_Trace(trace.get()), analysis.get());
            throwIfFailed(analysis->Analyse(), analysis.get());
        });
    });
}

} // namespace

ComPtr<ITraceStore> LoadAnalysed(const std::filesystem::path& file, const char* program)
{
    try {
        auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
        ComPtr<ITraceStore> document;
        throwIfFailed(converter->LoadFromFile(Bstr::fromUtf8(file.string()).get(), document.put()), converter.get());
        analyseAll(document.get());
        return document;
    } catch (const ComError& error) {
        std::fprintf(stderr, "%s: %s: %s\n", program, file.string().c_str(), error.what());
        return {};
    }
}

ComPtr<ITrace> FirstTrace(ITraceStore* document)
{
    ComPtr<IFiberCollection> fibers;
    throwIfFailed(document->get_Fibers(fibers.put()), document);
    ComPtr<IFiber> fiber;
    throwIfFailed(fibers->get_Item(0, fiber.put()), fibers.get());
    ComPtr<ITraceCollection> traces;
    throwIfFailed(fiber->get_Traces(traces.put()), fiber.get());
    ComPtr<ITrace> trace;
    throwIfFailed(traces->get_Item(0, trace.put()), traces.get());
    return trace;
}

int Run(CWnd& window, const DemoOptions& options, const char* program)
{
    const int status = runDemoWindow(window.GetSafeHwnd(), options, program);
    if (window.GetSafeHwnd())
        window.DestroyWindow();
    return status;
}

int DemoResultHost::MessageBox(UINT, UINT, UINT) { return IDOK; }

} // namespace pages_demo
