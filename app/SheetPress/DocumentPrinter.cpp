/*
 * Walks the documents of a print run and composes their report, either with a new page for each
 * trace or pair (PrintDocument) or with many small trace blocks per sheet (PrintMultiTrace).
 * PrintDocument sets the title, starts a page and hands over to ComposeTrace or PrintBidirPair,
 * which go through the selected content items and call the composer section by section. The Run
 * object carries engine, composer, options and gateway settings between these methods. m_state is
 * consulted between steps, so a stop or a printer failure ends the work early. A ComError raised
 * while the data is walked is caught in PrintDocument and PrintMultiTrace and becomes
 * PS_COMPOSE_FAILED.
 */
#include "app/SheetPress/CPrintApp.h"

#include "app/SheetPress/CPrintComp.h"
#include "app/SheetPress/CSheetPress.h"
#include "app/SheetPress/PrintRun.h"
#include "app/SheetPress/ReportCalls.h"
#include "app/SheetPress/SheetPressLanguage.h"

#include "platform/controls/ImageApi.h"
#include "platform/gdi/GdiApi.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace shp {
namespace {

using namespace qvtp;

// Section codes of the content identifiers.
int SectionCode(int id)
{
    // Several ids can share one code, so ids 6, 12 and 18 all lead to 105. An unknown id gives 0,
    // which has no case in the switches of ComposeTrace and PrintBidirPair and so prints nothing.
    switch (id) {
    case 1: case 20: return 101;
    case 2: case 16: return 102;
    case 3: case 15: return 103;
    case 5: case 17: return 104;
    case 6: case 12: case 18: return 105;
    case 7: return 106;
    case 8: return 107;
    case 4: case 10: return 109;
    case 11: return 110;
    case 13: return 111;
    case 14: return 112;
    case 19: return 114;
    case 21: return 115;
    case 22: return 116;
    default: return 0;
    }
}

// Callers take a non-null fibre collection as the sign of a one-way store and ask pairsOf only
// when it is null.
ComPtr<IFiberCollection> fibersOf(ITraceStore* store) { return get(store, &ITraceStore::get_Fibers); }
ComPtr<IBidirectionalFiberCollection> pairsOf(ITraceStore* store) { return get(store, &ITraceStore::get_BidirectionalFibers); }

ComPtr<ISinglePulseTrace> singleOf(const ComPtr<ITrace>& trace)
{
    // A null trace gives a null result, so callers can pass on whatever they looked up without
    // testing it first.
    return trace ? trace.as<ISinglePulseTrace>() : ComPtr<ISinglePulseTrace>();
}

// Markers are drawn only where all four cursors lie on the trace (one not placed does not).
int markersInRange(ITrace* trace, int markers)
{
    auto software = get(trace, &ITrace::get_SoftwareContext);
    auto context = software ? software.as<IGraphicContext>() : ComPtr<IGraphicContext>();
    // Without a graphic context there are no cursors to test, so the caller's choice is returned
    // unchanged.
    if (!context)
        return markers;
    auto measurements = MeasurementsOf(trace);
    auto single = ComPtr<ITrace>(trace).as<ISinglePulseTrace>();
    // With no samples both ends fall on index 0, and the range shrinks to a single point.
    const long count = single ? get(single.get(), &ISinglePulseTrace::get_NumberOfSamples) : 0;
    const double first = DistanceOfIndex(measurements.get(), 0);
    const double last = DistanceOfIndex(measurements.get(), count > 0 ? count - 1 : 0);
    const auto cursors = CursorsOf(context.get());
    // Both ends count as inside. On a trace from 0 to 10000, cursors at 100, 200, 300 and 10000
    // keep the markers, while one cursor at 10200 drops them all. A NaN cursor fails both
    // comparisons and drops them too.
    const bool inside = std::all_of(cursors.begin(), cursors.end(),
        [&](double cursor) { return cursor >= first && cursor <= last; });
    return markers && inside ? 1 : 0;
}

// A new view is built for each call and handed over as a unique_ptr, so the receiver owns it and
// no two graphs share one.
GraphView graphView(ITrace* trace, bool mirror) { return std::make_unique<ReportGraphView>(BuildGraphView(trace, mirror)); }

// The graph's reference: the first fibre of the reference document, when it has one.
ComPtr<IFiber> referenceFiberOf(const CDuveGateway::Document* reference)
{
    // A null result means the trace is drawn without a reference. That also covers a reference
    // document that holds pairs, since it has no fibre collection.
    if (!reference || !reference->document)
        return {};
    auto fibers = fibersOf(reference->document.get());
    if (!fibers || countOf(fibers) == 0)
        return {};
    return itemOf(fibers, 0);
}

} // namespace

// Collects the trace's length, cursors, zoom and window from its software context. With mirror set
// the horizontal window is reflected about the span end, for a B->A trace that is to be read in
// the A->B direction. Windows that are unset or unusable are replaced at the end, so that step
// must stay after both branches.
ReportGraphView BuildGraphView(ITrace* trace, bool mirror)
{
    ReportGraphView view;
    auto measurements = MeasurementsOf(trace);
    auto single = ComPtr<ITrace>(trace).as<ISinglePulseTrace>();
    const long count = single ? get(single.get(), &ISinglePulseTrace::get_NumberOfSamples) : 0;
    const double first = DistanceOfIndex(measurements.get(), 0);
    const double last = DistanceOfIndex(measurements.get(), count > 0 ? count - 1 : 0);
    // Sample distances are in metres and the view's length is in kilometres: ends at 0 and 25000
    // give 25.0.
    view.m_traceLengthKm = (last - first) * 0.001;
    view.m_displayRange = get(trace, &ITrace::get_DisplayRange);
    auto software = get(trace, &ITrace::get_SoftwareContext);
    if (auto context = software ? software.as<IGraphicContext2>() : ComPtr<IGraphicContext2>()) {
        // CursorsOf delivers the four cursors in this order, with the outer sub-cursors first and
        // last. Swapping indices here would move the markers on the graph.
        const auto cursors = CursorsOf(context.get());
        view.m_subCursorA = cursors[0];
        view.m_cursorA = cursors[1];
        view.m_cursorB = cursors[2];
        view.m_subCursorB = cursors[3];
        view.m_horizontalZoom = get(context.get(), &IGraphicContext::get_HorizontalZoomFactor);
        view.m_verticalZoom = get(context.get(), &IGraphicContext::get_VerticalZoomFactor);
        view.m_verticalOffset = get(context.get(), &IGraphicContext::get_VerticalOffset);
        view.m_zoomOnEvent = get(context.get(), &IGraphicContext2::get_ZoomOnEvent);
        view.m_selectedItem = get(context.get(), &IGraphicContext2::get_EventTableSelectedItemIndex);
        view.m_yWindowMax = get(context.get(), &IGraphicContext2::get_ManualZoomYMax);
        view.m_yWindowMin = get(context.get(), &IGraphicContext2::get_ManualZoomYMin);
        const double xMax = get(context.get(), &IGraphicContext2::get_ManualZoomXMax);
        const double xMin = get(context.get(), &IGraphicContext2::get_ManualZoomXMin);
        if (!mirror) {
            view.m_xOffset = get(context.get(), &IGraphicContext::get_HorizontalOffset);
            view.m_xWindowMax = xMax;
            view.m_xWindowMin = xMin;
        } else {
            const SpanLimits limits = SpanLimitsOf(get(trace, &ITrace::get_EventTable).get());
            // The span end is brought from metres to kilometres, the unit of the window. A span
            // end that is not finite counts as 0.
            const double s = (std::isfinite(limits.m_end) ? limits.m_end : 0.0) * 0.001;
            // Reflection turns a position x into s - x, so the old maximum becomes the new
            // minimum. With s = 10, xMin = 1 and xMax = 4 the new window starts at 10 - 4 = 6 and
            // ends at 4 - 1 + 6 = 9, keeping its width of 3.
            view.m_xOffset = s - xMax;
            view.m_xWindowMin = s - xMax;
            view.m_xWindowMax = xMax - xMin + view.m_xWindowMin;
        }
    }
    // Limits of -1 and -1 mean that no window was set. Then, or when a limit is not finite, the
    // whole trace is shown from 0 to its length; zoom and offset are reset along with the limits
    // so that the four values agree.
    if ((view.m_xWindowMax == -1.0 && view.m_xWindowMin == -1.0) || !std::isfinite(view.m_xWindowMax)
        || !std::isfinite(view.m_xWindowMin)) {
        view.m_xWindowMin = 0.0;
        view.m_horizontalZoom = 1.0;
        view.m_xOffset = 0.0;
        view.m_xWindowMax = view.m_traceLengthKm;
    }
    // The vertical window is judged separately from the horizontal one, so a valid zoom in x
    // survives a missing one in y. The fallback runs from 0 to the trace's display range.
    if ((view.m_yWindowMax == -1.0 && view.m_yWindowMin == -1.0) || !std::isfinite(view.m_yWindowMax)
        || !std::isfinite(view.m_yWindowMin)) {
        view.m_yWindowMin = 0.0;
        view.m_yWindowMax = view.m_displayRange;
        view.m_verticalZoom = 1.0;
        view.m_verticalOffset = 0.0;
    }
    return view;
}

// Builds the title as an optional leading text, the fixed report name and an optional wavelength,
// then gives it to the engine with the page labels. Callers run it before BeginPage or NewPage, so
// the title is in place when the page starts.
void CPrintApp::BuildReportTitle(Run& run, IFiber* fiber, ITrace* trace, const std::string& path)
{
    std::string first;
    const int choice = run.m_options.GetAddToTitle();
    // Any choice outside 1 to 11 leaves the leading text empty, so the title begins with the
    // report name.
    if (choice >= 1 && choice <= 11) {
        auto job = get(trace, &ITrace::get_JobInformation);
        switch (choice) {
        case 1: first = JobText(job.get(), &IJobInformation::get_CompanyName); break;
        case 2: {
            // Both slash kinds are accepted, so "jobs/a\b.dat" gives "b.dat". A path without a
            // slash is used whole.
            const auto slash = path.find_last_of("\\/");
            first = slash == std::string::npos ? path : path.substr(slash + 1);
            break;
        }
        case 3: first = JobText(job.get(), &IJobInformation::get_CustomerName); break;
        case 4: first = JobText(job.get(), &IJobInformation::get_UserNameA); break;
        case 5: first = JobText(job.get(), &IJobInformation::get_UserNameB); break;
        case 6: first = Text(get(fiber, &IFiber::get_LocationA)); break;
        case 7: first = Text(get(fiber, &IFiber::get_LocationB)); break;
        case 8: first = Text(get(fiber, &IFiber::get_Cable)); break;
        case 9: first = Text(get(fiber, &IFiber::get_Identifier)); break;
        case 10: first = JobText(job.get(), &IJobInformation::get_Identifier); break;
        // The range test above leaves only choice 11 for this branch.
        default: first = LocalDateText(get(trace, &ITrace::get_Date), false); break;
        }
    }
    // The separator is added only with a leading text, so an empty job field does not leave a
    // dangling " - " in front.
    std::string title = first.empty() ? std::string() : first + " - ";
    title += ShpString(3145);
    if (run.m_options.GetAddWaveLengthToTitle()) {
        if (auto settings = ComPtr<ITrace>(trace).as<IAcquisitionSettings>()) {
            char text[32];
            // The wavelength is stored in metres: 1.55e-6 becomes 1550 and prints as " 1550 nm".
            std::snprintf(text, sizeof text, " %4.0f nm", get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9);
            title += text;
        }
    }
    CPrintUser& engine = *run.m_engine;
    engine.SetReportTitle(title.c_str());
    engine.SetSignatureLabel(ShpString(3149).c_str());
    engine.SetDateLabel(ShpString(3150).c_str());
    engine.SetPageLabel(ShpString(3151).c_str());
    engine.SetContinuedText(ShpString(3152).c_str());
}

// Prints one document, or only measures it when measuring is non-zero. Both cases take the same
// path through the pages, so a measured layout passes through the same calls as the printed one.
void CPrintApp::PrintDocument(Run& run, const CDuveGateway::Document& document, const CDuveGateway::Document* reference,
    int measuring)
{
    if (StateIs({ PS_STOPPED, PS_PRINTER_FAILED, PS_COMPOSE_FAILED }))
        return;
    SetupReportPage(run);
    {
        // The state is tested again because it may have changed during SetupReportPage. Test and
        // assignment share one lock, so a stop set under the same mutex cannot be overwritten by
        // PS_PRINTING.
        CSingleLock lock(&m_stateMutex, TRUE);
        if (StateIs({ PS_UNREGISTERED, PS_STOPPED, PS_PRINTER_FAILED }))
            return;
        // A measuring pass leaves the state as it was but still posts it.
        if (!measuring)
            m_state = PS_PRINTING;
        PostState(m_state.load());
    }
    CPrintUser& engine = *run.m_engine;
    engine.SetMeasureOnly(measuring);
    const CPrintData& options = run.m_options;
    const int markers = options.GetMarkers() == 1;
    const int zoom = options.GetZoom() == 1;
    try {
        ITraceStore* store = document.document.get();
        auto fibers = fibersOf(store);
        // Pairs are looked up only when there is no fibre collection, so at most one of the two is
        // set and count belongs to that one.
        auto pairs = fibers ? ComPtr<IBidirectionalFiberCollection>() : pairsOf(store);
        const long count = fibers ? countOf(fibers) : pairs ? countOf(pairs) : 0;
        bool firstTrace = true;
        for (long i = 0; i < count && !StateIs({ PS_STOPPED, PS_PRINTER_FAILED, PS_COMPOSE_FAILED }); ++i) {
            // Set afresh for each fibre or pair, because PrintBidirPair changes this flag while it
            // works.
            run.m_bothDirections = options.GetPrintABBA();
            if (pairs) {
                auto pair = itemOf(pairs, i);
                auto fiber = get(pair.get(), &IBidirectionalFiber::get_FiberAB);
                // The pair's title comes from the A->B trace of its first bidirectional trace.
                auto trace = get(itemOf(get(pair.get(), &IBidirectionalFiber::get_BidirectionalTraces), 0).get(),
                    &IBidirectionalTrace::get_TraceAB);
                BuildReportTitle(run, fiber.get(), trace.get(), document.fileName);
                if (i == 0)
                    engine.BeginPage();
                else
                    engine.NewPage();
                PrintBidirPair(run, document, i, 0, markers, zoom);
                continue;
            }
            auto fiber = itemOf(fibers, i);
            auto traces = get(fiber.get(), &IFiber::get_Traces);
            // A fibre without a trace collection is skipped instead of ending the walk.
            for (long j = 0; traces && j < countOf(traces); ++j) {
                auto trace = itemOf(traces, j);
                BuildReportTitle(run, fiber.get(), trace.get(), document.fileName);
                // BeginPage opens the report and NewPage continues it. The flag spans all fibres,
                // so the first trace of the second fibre gets NewPage even though its j is 0.
                if (firstTrace)
                    engine.BeginPage();
                else
                    engine.NewPage();
                firstTrace = false;
                PrintSingleTrace(run, document, reference, i, j, markers, zoom,
                    options.GetUseZoomAndMarkersOfSelectedEvent() == 1);
            }
        }
        // A store with no fibres and no pair collection still gets one page begun, so the report
        // is not closed without any.
        if (firstTrace && !pairs && count == 0)
            engine.BeginPage();
    } catch (const ComError&) {
        // A data object the walk needs is missing or failed: the trace's composition failed.
        SetState(PS_COMPOSE_FAILED, true);
    }
    // Reached after a failed composition as well, so a report that was begun is also ended. The
    // early returns above skip it.
    EndReport(run);
}

void CPrintApp::PrintSingleTrace(Run& run, const CDuveGateway::Document& document, const CDuveGateway::Document* reference,
    long fiber, long trace, int markers, int zoom, int useSelected)
{
    // The composer keeps the document path as state, so it has to be set before the sections are
    // composed.
    run.m_composer->SetDocumentPath(document.fileName);
    if (!ComposeTrace(run, document, reference, fiber, trace, markers, zoom, useSelected))
        SetState(PS_COMPOSE_FAILED, true);
}

// Prints the selected content items, in the order of the options, for one trace or one pair. The
// result is 1 once a selected item has been reached, even if its code prints nothing, and 0
// otherwise; both callers turn 0 into PS_COMPOSE_FAILED.
int CPrintApp::ComposeTrace(Run& run, const CDuveGateway::Document& document, const CDuveGateway::Document* reference,
    long fiberIndex, long traceIndex, int markers, int zoom, int useSelected)
{
    ITraceStore* store = document.document.get();
    auto fibers = fibersOf(store);
    ComPtr<IFiber> fiber;
    ComPtr<ITrace> trace;
    ComPtr<IBidirectionalTrace> pair;
    // The indices change meaning with the store: fibre and trace in a one-way store, pair and
    // bidirectional trace in the other. For a pair, fiber and trace hold the A->B side, which
    // serves the sections that have no bidirectional form. A non-null pair is what later selects
    // the bidirectional sections.
    if (fibers) {
        fiber = itemOf(fibers, fiberIndex);
        trace = itemOf(get(fiber.get(), &IFiber::get_Traces), traceIndex);
    } else {
        auto pairs = pairsOf(store);
        auto bidirectional = itemOf(pairs, fiberIndex);
        fiber = get(bidirectional.get(), &IBidirectionalFiber::get_FiberAB);
        pair = itemOf(get(bidirectional.get(), &IBidirectionalFiber::get_BidirectionalTraces), traceIndex);
        trace = get(pair.get(), &IBidirectionalTrace::get_TraceAB);
    }
    auto single = singleOf(trace);
    CSheetPress& composer = *run.m_composer;
    CDuveGateway& gateway = run.m_gateway;
    composer.SetSavingSoftware(Text(get(store, &ITraceStore::get_SaveSoftwareVersion)));
    bool selected = false;
    const CPrintData& options = run.m_options;
    for (int k = 0; k < options.GetPrintContentCount(); ++k) {
        // Checked before each item, so a stop takes effect between sections and not in the middle
        // of one.
        if (StateIs({ PS_STOPPED, PS_PRINTER_FAILED }))
            break;
        const auto item = options.GetPrintContentItem(k);
        if (item.nSelected == 0)
            continue;
        selected = true;
        switch (SectionCode(item.nContentId)) {
        case 101: composer.PrintJobInfo(trace.get()); break;
        case 102: composer.PrintCableInfo(fiber.get(), run.m_record.m_root, run.m_record.m_key1, run.m_record.m_key2); break;
        case 103:
            if (pair) {
                composer.PrintBidirTrace(pair.get(), &gateway.m_acceptance, graphView(trace.get(), false), zoom, useSelected);
            } else {
                // Only the one-way graph gets the reference fibre and the markers. The markers
                // option is narrowed to 0 here when a cursor lies off the trace.
                composer.PrintTrace(single.get(), graphView(trace.get(), false), referenceFiberOf(reference).get(),
                    markersInRange(trace.get(), markers), zoom, &gateway.m_acceptance, useSelected);
            }
            break;
        case 104:
            if (pair)
                composer.PrintBidirTestSetup(pair.get(), gateway.m_nPulseDisplayMode);
            else
                composer.PrintTestSetup(single.get(), gateway.m_nPulseDisplayMode);
            break;
        case 105:
            // The pair's table needs both a pair and the both-directions flag. Otherwise the table
            // of the single trace is printed, which for a pair is the A->B one.
            if (pair && run.m_bothDirections)
                composer.PrintBidirEventTable(pair.get(), &gateway.m_eventTable, &gateway.m_acceptance);
            else
                composer.PrintEventTable(trace.get(), &gateway.m_eventTable, &gateway.m_acceptance, options.GetFiberSpan() != 0);
            break;
        case 106: {
            // Get is compared with 1, so any other stored value leaves the span's start or end
            // loss out.
            const int start = gateway.m_eventTable.Get(CSerializableSetupEventTable::IncludeSpanStartLoss) == 1;
            const int end = gateway.m_eventTable.Get(CSerializableSetupEventTable::IncludeSpanEndLoss) == 1;
            if (pair)
                composer.PrintBidirLinkMeasurements(pair.get(), start, end, 1);
            else
                composer.PrintLinkMeasurements(trace.get(), start, end);
            break;
        }
        case 107: composer.PrintComments(trace.get()); break;
        case 109: composer.PrintMarkerInfo(trace.get(), gateway.m_nSelection, useSelected); break;
        // This item prints nothing itself. It lets the user's content list force a page break, and
        // the engine starts a new page only if the current one has been used.
        case 110: run.m_engine->NewPageIfUsed(); break;
        case 114: composer.PrintSpare(); break;
        // Unlike 105, this code prints the one-way table even for a pair.
        case 115: composer.PrintEventTable(trace.get(), &gateway.m_eventTable, &gateway.m_acceptance, options.GetFiberSpan() != 0); break;
        case 116: composer.PrintPassFailThresholds(trace.get(), &gateway.m_acceptance); break;
        default: break;
        }
    }
    return selected ? 1 : 0;
}

// Prints the pair's combined sections first and then, if the option asks for both directions, a
// further page for A->B and one for B->A.
void CPrintApp::PrintBidirPair(Run& run, const CDuveGateway::Document& document, long fiberIndex, long traceIndex, int markers, int zoom)
{
    run.m_composer->SetDocumentPath(document.fileName);
    // The flag is raised so that ComposeTrace prints the pair's own event table whatever the
    // option says. The saved value is put back and still decides below whether the direction pages
    // follow.
    const int both = run.m_bothDirections;
    run.m_bothDirections = 1;
    // The combined part takes no reference, no markers and no selected event; only the zoom option
    // is passed on.
    const int composed = ComposeTrace(run, document, nullptr, fiberIndex, traceIndex, 0, zoom, 0);
    run.m_bothDirections = both;
    if (!composed)
        SetState(PS_COMPOSE_FAILED, true);
    auto pairs = pairsOf(document.document.get());
    if (!both || !pairs || fiberIndex >= countOf(pairs))
        return;
    auto bidirectional = itemOf(pairs, fiberIndex);
    auto traces = get(bidirectional.get(), &IBidirectionalFiber::get_BidirectionalTraces);
    auto pair = itemOf(traces, traceIndex);
    CSheetPress& composer = *run.m_composer;
    CDuveGateway& gateway = run.m_gateway;
    const CPrintData& options = run.m_options;
    for (int direction = 0; direction < 2; ++direction) {
        auto fiber = get(bidirectional.get(), direction == 0 ? &IBidirectionalFiber::get_FiberAB : &IBidirectionalFiber::get_FiberBA);
        auto trace = get(pair.get(), direction == 0 ? &IBidirectionalTrace::get_TraceAB : &IBidirectionalTrace::get_TraceBA);
        // A missing fibre or trace ends the loop, so without an A->B side no B->A page is printed
        // either. The test comes before NewPage so that no empty page is started.
        if (!fiber || !trace)
            break;
        run.m_engine->NewPage();
        int unprintable = 0;
        for (int k = 0; k < options.GetPrintContentCount() && !StateIs({ PS_STOPPED, PS_PRINTER_FAILED }); ++k) {
            const auto item = options.GetPrintContentItem(k);
            if (item.nSelected == 0)
                continue;
            switch (SectionCode(item.nContentId)) {
            case 101: composer.PrintJobInfo(trace.get()); break;
            case 102: composer.PrintCableInfo(fiber.get(), run.m_record.m_root, run.m_record.m_key1, run.m_record.m_key2); break;
            case 103:
                // B->A is measured from the other end. Mirroring its window makes the graph show
                // the same stretch of fibre as the A->B page.
                composer.PrintTrace(singleOf(trace).get(), graphView(trace.get(), direction == 1), nullptr,
                    markersInRange(trace.get(), markers), zoom, &gateway.m_acceptance, 0);
                break;
            case 104: composer.PrintTestSetup(singleOf(trace).get(), gateway.m_nPulseDisplayMode); break;
            // On a direction's page both event table codes lead to the same one-way table, because
            // the pair's table has already had its place in the combined part.
            case 105:
            case 115: composer.PrintEventTable(trace.get(), &gateway.m_eventTable, &gateway.m_acceptance, options.GetFiberSpan() != 0); break;
            case 106:
                composer.PrintLinkMeasurements(trace.get(), gateway.m_eventTable.Get(CSerializableSetupEventTable::IncludeSpanStartLoss) == 1,
                    gateway.m_eventTable.Get(CSerializableSetupEventTable::IncludeSpanEndLoss) == 1);
                break;
            case 107: composer.PrintComments(trace.get()); break;
            case 110: run.m_engine->NewPageIfUsed(); break;
            case 114: composer.PrintSpare(); break;
            // Codes 109 and 116, which ComposeTrace prints, have no case here and are counted with
            // the unknown ones.
            default: ++unprintable; break;
            }
        }
        if (unprintable == 15)
            SetState(PS_COMPOSE_FAILED, true);
    }
}

// The cover has the sheet to itself: its text band and logo are laid out on the whole sheet,
// not in the left column where the blocks go.
void CPrintApp::PrintCoverPage(Run& run, CPrintComp& engine, IFiber* fiber)
{
    // Without a fibre the trace stays null as well, and PrintCover then uses an empty cable text.
    ComPtr<ITrace> first;
    if (fiber)
        first = itemOf(get(fiber, &IFiber::get_Traces), 0);
    PrintCover(run, engine, fiber, first.get());
}

// A pair's cover names the A->B fibre's cable and the job of its A->B trace.
void CPrintApp::PrintBidirCoverPage(Run& run, CPrintComp& engine, IBidirectionalFiberCollection* pairs)
{
    // A null collection is reported as a ComError, which PrintMultiTrace turns into
    // PS_COMPOSE_FAILED.
    if (!pairs)
        throw ComError(E_POINTER);
    auto pair = itemOf(ComPtr<IBidirectionalFiberCollection>(pairs), 0);
    auto fiber = get(pair.get(), &IBidirectionalFiber::get_FiberAB);
    auto trace = get(itemOf(get(pair.get(), &IBidirectionalFiber::get_BidirectionalTraces), 0).get(), &IBidirectionalTrace::get_TraceAB);
    PrintCover(run, engine, fiber.get(), trace.get());
}

void CPrintApp::PrintCover(Run& run, CPrintComp& engine, IFiber* fiber, ITrace* trace)
{
    const std::string cable = fiber ? Text(get(fiber, &IFiber::get_Cable)) : std::string();
    auto job = trace ? get(trace, &ITrace::get_JobInformation) : ComPtr<IJobInformation>();
    const std::string company = JobText(job.get(), &IJobInformation::get_CompanyName);
    const std::string customer = JobText(job.get(), &IJobInformation::get_CustomerName);
    // The column margins are saved in page units and restored in the same units at the end, since
    // the trace blocks that follow are placed by them.
    const int left = engine.GetMargin(kMarginLeft, kPageUnits);
    const int right = engine.GetMargin(kMarginRight, kPageUnits);
    engine.SetMargin(kMarginLeft, engine.SheetX(500));
    engine.SetMargin(kMarginRight, engine.SheetX(9500));
    // The left margin is read at the time of the call, after the cover margins were set. Centring
    // therefore happens between the cover margins and not within a column.
    const auto centred = [&](int font, const std::string& text, int y) {
        engine.SetPosition(engine.GetMargin(kMarginLeft, kPageUnits), y);
        engine.ClearLine();
        engine.AppendText(text.c_str());
        engine.PrintLine(font, kAlignCentre, 0, 0, 1);
    };
    // Must come after the margins are set, because the logo starts at the engine's current left
    // margin.
    PrintCoverLogo(run, engine);
    centred(4, cable, 5000);
    centred(0, ShpString(3500) + " " + company, 5750);
    centred(0, ShpString(3501) + " " + customer, 6500);
    engine.SetMargin(kMarginLeft, left);
    engine.SetMargin(kMarginRight, right);
}

// The signature bitmap at its own size on the screen: stretched by the ratio of the printer's
// resolution to the screen's, whichever is finer.
void CPrintApp::PrintCoverLogo(Run& run, CPrintComp& engine)
{
    int use = 0;
    CString path;
    run.m_options.GetSignatureFile(use, path);
    // The logo is optional: when it is switched off, has no path or there is no printer device
    // context, the cover is printed with its text alone.
    if (!use || path.IsEmpty() || !engine.HasPrinterDC())
        return;
    // Size 0 by 0 together with LR_LOADFROMFILE loads the bitmap at its own size. The handle
    // belongs to this method, which deletes it at the end.
    auto* bitmap = static_cast<HBITMAP>(LoadImageW(nullptr,
        QString::fromUtf8(path.GetString()).toStdU16String().c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_MONOCHROME));
    if (!bitmap)
        return;
    HDC printer = engine.GetPrinterDC()->GetSafeHdc();
    // A memory device context compatible with the screen. StretchBlt needs a source context with
    // the bitmap selected into it, and its resolution also stands for the screen's in ratio.
    HDC screen = CreateCompatibleDC(nullptr);
    // Dividing the larger by the smaller keeps the factor at 1 or above. With 96 dots per inch on
    // the screen and 600 on the printer it is 6.25, so a bitmap 200 pixels wide covers 1250
    // printer pixels. The lower bound of 1 prevents a division by zero when a capability is
    // reported as 0.
    const auto ratio = [&](int index) {
        const float a = float(std::max(1, GetDeviceCaps(screen, index)));
        const float b = float(std::max(1, GetDeviceCaps(printer, index)));
        return std::max(a, b) / std::min(a, b);
    };
    BITMAP size {};
    GetObjectW(bitmap, sizeof size, &size);
    HGDIOBJ old = SelectObject(screen, bitmap);
    StretchBlt(printer, engine.GetMargin(kMarginLeft, kDeviceUnits), engine.PageToDeviceX(engine.SheetX(2250)),
        static_cast<int>(float(size.bmWidth) * ratio(LOGPIXELSX)), static_cast<int>(float(size.bmHeight) * ratio(LOGPIXELSY)),
        screen, 0, 0, size.bmWidth, size.bmHeight, SRCCOPY);
    // The old bitmap goes back first, because GDI does not delete a bitmap that is still selected
    // into a device context.
    SelectObject(screen, old);
    DeleteDC(screen);
    DeleteObject(bitmap);
}

// The traces of every document, each as a graph and its marker information or link
// measurements, in the columns of the sheets; a cover page first when asked.
void CPrintApp::PrintMultiTraceBody(Run& run)
{
    // The cast is unchecked: the run's engine must really be a CPrintComp here. At least one
    // document must be loaded too, since documents.front() is read below.
    auto& engine = static_cast<CPrintComp&>(*run.m_engine);
    CSheetPress& composer = *run.m_composer;
    CDuveGateway& gateway = run.m_gateway;
    const auto& documents = gateway.m_documents;
    const CPrintData& options = run.m_options;
    const int markers = options.GetMarkers() == 1;
    const int zoom = options.GetZoom() == 1;
    const int useSelected = options.GetUseZoomAndMarkersOfSelectedEvent() == 1;
    const int perSheet = run.m_batch->GetTracesPerSheet();
    // Traces are counted before anything is printed, because the sheet total has to be known when
    // the first page begins.
    int traces = 0;
    for (const auto& document : documents) {
        if (auto fibers = fibersOf(document.document.get())) {
            for (long i = 0; i < countOf(fibers); ++i)
                traces += countOf(get(itemOf(fibers, i).get(), &IFiber::get_Traces));
        } else if (auto pairs = pairsOf(document.document.get())) {
            for (long i = 0; i < countOf(pairs); ++i) {
                auto pair = itemOf(pairs, i);
                traces += (get(pair.get(), &IBidirectionalFiber::get_FiberAB) ? 1 : 0) + (get(pair.get(), &IBidirectionalFiber::get_FiberBA) ? 1 : 0);
            }
        }
    }
    const bool cover = run.m_batch->m_bCoverPage != 0;
    // The cover is passed in as well, so that the total can allow for its sheet.
    engine.SetPageTotal(MultiTraceSheets(traces, perSheet, cover));
    // One title heads every sheet: the first document's first trace, or its first pair's A->B.
    ITraceStore* firstDocument = documents.front().document.get();
    auto firstFibers = fibersOf(firstDocument);
    auto firstPairs = firstFibers ? ComPtr<IBidirectionalFiberCollection>() : pairsOf(firstDocument);
    ComPtr<IFiber> firstFiber;
    ComPtr<ITrace> firstTrace;
    if (firstFibers && countOf(firstFibers) > 0) {
        firstFiber = itemOf(firstFibers, 0);
        firstTrace = itemOf(get(firstFiber.get(), &IFiber::get_Traces), 0);
    } else if (firstPairs && countOf(firstPairs) > 0) {
        auto pair = itemOf(firstPairs, 0);
        firstFiber = get(pair.get(), &IBidirectionalFiber::get_FiberAB);
        firstTrace = get(itemOf(get(pair.get(), &IBidirectionalFiber::get_BidirectionalTraces), 0).get(), &IBidirectionalTrace::get_TraceAB);
    }
    // Without both a fibre and a trace no title is built, and the engine keeps the one it has.
    if (firstFiber && firstTrace)
        BuildReportTitle(run, firstFiber.get(), firstTrace.get(), documents.front().fileName);
    if (cover) {
        composer.SetDocumentPath(documents.front().fileName);
        engine.SetSingleSheet(1);
        engine.BeginPage();
        // A first document with an empty fibre collection also takes the second branch. Its
        // firstPairs is null then, so the cover raises a ComError and the job ends as a failed
        // composition.
        if (firstFibers && countOf(firstFibers) > 0)
            PrintCoverPage(run, engine, firstFiber.get());
        else
            PrintBidirCoverPage(run, engine, firstPairs.get());
        engine.EndPage();
    }
    // The blocks start on a page of their own; the cover's page was ended just above.
    engine.BeginPage();
    // The cursor's step after a block: a direction of a pair leaves a little more room.
    const int step = perSheet == 6 ? 220 : perSheet == 8 ? 170 : 1500;
    const int pairStep = perSheet == 6 ? 275 : perSheet == 8 ? 200 : 1500;
    // A single trace is drawn over the reference's nearest trace; a pair's direction alone, and
    // never zoomed on a selected event (its event table is the pair's).
    const auto block = [&](ITrace* trace, const std::string& path, IFiber* reference, int selected, int after) {
        composer.SetDocumentPath(path);
        composer.PrintTrace(singleOf(ComPtr<ITrace>(trace)).get(), graphView(trace, false), reference,
            markersInRange(trace, markers), zoom, &gateway.m_acceptance, selected);
        // Content 0 puts the marker information under each graph, any other value the link
        // measurements.
        if (run.m_batch->GetMultiTraceContent() == 0)
            composer.PrintMarkerInfo(trace, gateway.m_nSelection, selected);
        else
            composer.PrintLinkMeasurements(trace, gateway.m_eventTable.Get(CSerializableSetupEventTable::IncludeSpanStartLoss) == 1,
                gateway.m_eventTable.Get(CSerializableSetupEventTable::IncludeSpanEndLoss) == 1);
        // Moves on from wherever the block ended, so blocks of different heights keep the same
        // gap. The column is left unchanged.
        engine.SetPosition(engine.GetX(kPageUnits), engine.GetY(kPageUnits) + after);
    };
    // Looked up once, so all one-way traces of all documents are drawn over the same fibre of the
    // first reference document.
    const auto reference = referenceFiberOf(gateway.m_references.empty() ? nullptr : &gateway.m_references.front());
    for (const auto& document : documents) {
        if (auto fibers = fibersOf(document.document.get())) {
            for (long i = 0; i < countOf(fibers); ++i) {
                auto traceList = get(itemOf(fibers, i).get(), &IFiber::get_Traces);
                for (long j = 0; j < countOf(traceList); ++j)
                    block(itemOf(traceList, j).get(), document.fileName, reference.get(), useSelected, step);
            }
        } else if (auto pairs = pairsOf(document.document.get()); pairs && countOf(pairs) > 0) {
            auto pair = itemOf(get(itemOf(pairs, 0).get(), &IBidirectionalFiber::get_BidirectionalTraces), 0);
            block(get(pair.get(), &IBidirectionalTrace::get_TraceAB).get(), document.fileName, nullptr, 0, pairStep);
            block(get(pair.get(), &IBidirectionalTrace::get_TraceBA).get(), document.fileName, nullptr, 0, pairStep);
        }
    }
}

// Follows the same sequence as PrintDocument, but a measuring pass composes nothing: it sets up
// the page, posts the state and ends the report.
void CPrintApp::PrintMultiTrace(Run& run, int measuring)
{
    if (StateIs({ PS_STOPPED, PS_PRINTER_FAILED, PS_COMPOSE_FAILED }))
        return;
    SetupReportPage(run);
    {
        CSingleLock lock(&m_stateMutex, TRUE);
        if (StateIs({ PS_UNREGISTERED, PS_STOPPED, PS_PRINTER_FAILED }))
            return;
        if (!measuring)
            m_state = PS_PRINTING;
        PostState(m_state.load());
    }
    run.m_engine->SetMeasureOnly(measuring);
    // Clears the path left from earlier work; each block sets its own document's path.
    run.m_composer->SetDocumentPath("");
    if (!measuring) {
        try {
            PrintMultiTraceBody(run);
        } catch (const ComError&) {
            SetState(PS_COMPOSE_FAILED, true);
        }
    }
    EndReport(run);
}

} // namespace shp
