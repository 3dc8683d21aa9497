/*
 * Carries a demo program from its command line to its exit status and plays the frame its pages
 * call back into. Begin has to come first, since it registers the servers that LoadAnalysed then
 * creates objects from. The loaded document yields a trace through FirstTrace, and Run shows the
 * window. DemoResultHost answers from what Attach lent it, so requests made earlier find no status
 * line, owner or values and mostly do nothing.
 */
#include "tools/pages-demo/PagesDemo.h"

#include "analysis/EventSolver/EventSolver.h"
#include "platform/server/ObjectCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComError.h"
#include "app/Duve/results/CPropertyPageEvent.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/Duve/setup/CThresholdFailWarnPass.h"
#include "platform/controls/ControlConstants.h"
#include "platform/controls/DialogApi.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/DemoRun.h"
#include "platform/server/ComApi.h"
#include "platform/testing/BuiltServers.h"
#include "platform/testing/TestPaths.h"

#include <cstdio>
#include <string>

using object_calls::Create;

namespace pages_demo {

// status is written only when nothing is returned; on success the caller's value stays as it was.
std::optional<Start> Begin(int argc, char** argv, const char* program, int& status)
{
    std::string problem;
    auto options = DemoOptions::parse(DemoOptions::argumentsOf(argc, argv), problem);
    // options is tested before it is dereferenced. Two leftover words, as in "a.sor b.sor", count
    // as wrong usage.
    if (!options || options->m_help || options->m_rest.size() > 1) {
        status = printUsage(options, problem,
            std::string("usage: ") + program + " [--screenshot FILE.png] [--exit] [--input SCRIPT] [TRACE-FILE]");
        return std::nullopt;
    }
    Start start { *options, options->m_rest.empty() ? duve::testing::sourceDir() / "files/TraceTranscoder/demo/span-25km.sor"
                                                    : std::filesystem::path(options->m_rest[0]) };
    // Registered only once the command line has passed, so asking for help leaves the servers
    // alone.
    duve::testing::registerBuiltServers({ "TraceStore", "HiveFile", "SorCodec", "TraceTranscoder", "LegacySolver", "EventSolver" });
    return start;
}

namespace {

template <class Collection, class Visit>
void forEachItem(Collection* collection, Visit visit)
{
    // Stays 0 for a null collection, which is then simply not visited. The count is read once, so
    // a visit must not add or remove items.
    LONG count = 0;
    if (collection)
        throwIfFailed(collection->get_Count(&count), collection);
    for (LONG i = 0; i < count; ++i)
        visit(i);
}

// Each trace gets an analysis object of its own, released when its visit ends. The first failure
// throws out of both loops and leaves the remaining traces unanalysed.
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
    // A document whose analysis fails halfway is released as the exception leaves this block, so
    // callers get a fully analysed one or null. Exceptions other than ComError pass through.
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
    // The count is not read first: an empty collection shows as a failed get_Item. Nothing is
    // caught here, so the caller handles the ComError.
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
    // The handle is asked for again because closing the window during the run may already have
    // destroyed it.
    if (window.GetSafeHwnd())
        window.DestroyWindow();
    return status;
}

void DemoResultHost::Attach(Window window)
{
    m_window = std::move(window);
    CRect client;
    m_window.window->GetClientRect(&client);
    // Placed once, from the client size at this moment: in an area 640 by 400 the line spans x 4
    // to 636 and y 382 to 400.
    m_status.Create("Taps that ask the frame for something are answered here.", WS_CHILD | WS_VISIBLE | SS_LEFT,
        CRect(4, client.bottom - kStatusLineHeight + 4, client.right - 4, client.bottom), m_window.window, kStatusLine);
}

void DemoResultHost::Say(const char* text)
{
    if (m_status.GetSafeHwnd())
        m_status.SetWindowText(text);
}

void DemoResultHost::UpdateDataViews(int level)
{
    // Calling an empty std::function would throw, so a window that lends no refresh is skipped.
    if (m_window.updateDataViews)
        m_window.updateDataViews(level);
}

// The box Duve's frame shows, from the same strings.
int DemoResultHost::MessageBox(UINT textId, UINT captionId, UINT style)
{
    CString text;
    text.LoadString(textId);
    CString caption;
    if (captionId)
        caption.LoadString(captionId);
    const HWND owner = m_window.window ? m_window.window->GetSafeHwnd() : nullptr;
    // The leading :: reaches the Windows function instead of this method. A captionId of 0 passes
    // a null caption, for which Windows shows its default title.
    return ::MessageBoxA(owner, text.GetString(), captionId ? caption.GetString() : nullptr, style);
}

void DemoResultHost::ShowPassFailDialog(IUnknown* subject, CDuveResultTable& table)
{
    // Both values are passed by reference, so the dialog is left out unless the window lent the
    // two of them.
    if (m_window.unit && m_window.general)
        CThresholdFailWarnPass::ShowFor(subject, table, *m_window.unit, *m_window.general, m_window.window);
}

// Duve opens the edit panels over its data view's graph, which this window does not have.
void DemoResultHost::OpenEventDialog(CPropertyPageEvent& page, int mode, int)
{
    // Any mode but 1 reads as an insert. The number comes from the page's selection, not from the
    // unnamed index.
    const std::string which = mode == 1 ? "Change... asks the frame for the change panel of event "
                                        : "Insert... asks the frame for the insert panel at event ";
    Say((which + page.GetSelectedNumberText().GetString() + " over the data view's graph").c_str());
}

void DemoResultHost::RunDocumentCommand(UINT command, int document)
{
    // Documents count from 0 but are shown from 1, so document 0 reads "document 1". Other
    // commands leave the status line unchanged.
    const std::string number = std::to_string(document + 1);
    if (command == IDC_RESULT_SAVE_AS)
        Say(("Save As... asks the frame to save document " + number + " under a new name").c_str());
    if (command == IDC_RESULT_REPORT)
        Say(("Report/Documentation... asks the frame for the notepad of document " + number).c_str());
    if (command == IDC_RESULT_RETEST)
        Say("Retest Channels... asks the frame for the retest dialog");
}

} // namespace pages_demo
