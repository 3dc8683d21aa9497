/*
 * Builds a text report of optical traces in one string and writes it to disk in a single step at
 * the end, so a failure while building writes no file. Export gathers the settings in Options and
 * walks the documents, then the references; WriteDocument puts bidirectional pairs before single
 * fibers, and WriteTrace adds header, fault table and samples as the switches ask. BlocksFor fixes
 * once per trace how samples are grouped, and header and sample list share its result. All text
 * passes through WriteFormatted, which also sets the line ends.
 */
#include "app/Duve/files/CExportDataToAscii.h"

#include "analysis/EventSolver/EventSolver.h"
#include "app/Duve/core/TextFormatting.h"
#include "app/Duve/results/CEventRowFormatter.h"
#include "app/Duve/results/EventTypeNames.h"
#include "app/Duve/results/ResultsResource.h"
#include "app/SetupModel/SetupPath.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "platform/com/AtomicFile.h"
#include "platform/com/Variant.h"
#include "platform/com/WindowsError.h"
#include "platform/registry/OemId.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

using transcoder::get;

namespace {

// Used like the IDS_ text ids: typeTextId() returns it and eventText() turns it into words.
constexpr UINT kMergedFault = 10068;

// The references point into the gateway that Export holds as its own parameter, so an instance
// must not outlive that call. A negative points asks for one line per sample.
struct Setups {
    const CDistanceUnit& unit;
    CSerializableSetupAcceptance& acceptance;
    const CSerializableSetupEventTable& eventTable;
    int pulseAsDistance;
    int points;
    bool header;
    bool tables;
    bool samples;
};

// The program's own words where its string table has none loaded.
CString eventText(UINT id)
{
    CString text = LoadResultString(id);
    if (!text.IsEmpty())
        return text;
    switch (id) {
    case IDS_POSITIVE_FAULT:
        return "Positive Fault";
    case IDS_NON_REFLECTIVE_FAULT:
        return "Non-Reflective Fault";
    case IDS_FIBER_SECTION:
        return "Fiber Section";
    case IDS_REFLECTIVE_FAULT:
        return "Reflective Fault";
    case kMergedFault:
        return "Merged Fault";
    case IDS_END_OF_ANALYSIS:
        return "End of Analysis";
    case IDS_ECHO:
        return "Echo";
    case IDS_LAUNCH_LEVEL:
        return "Launch Level";
    case IDS_CONTINUOUS_FIBER:
        return "Continuous Fiber";
    case IDS_POSSIBLE_ECHO:
        return "Reflective Fault (Possible Echo)";
    // An id without built-in words gives an empty text, not an error.
    default:
        return CString();
    }
}

// The order of the tests is the priority: sub-events beat the status bits, and the status bits
// beat the type. An event with the Echo bit and sub-events is "Merged Fault"; one with both Echo
// and PossibleEcho is "Echo". 0 means no text, and callers then leave the cell empty.
UINT typeTextId(bool merged, LONG status, EEventType type)
{
    if (merged)
        return kMergedFault;
    if (status & LaunchLevel)
        return IDS_LAUNCH_LEVEL;
    if (status & Echo)
        return IDS_ECHO;
    if (status & PossibleEcho)
        return IDS_POSSIBLE_ECHO;
    switch (type) {
    case PositiveSplice:
        return IDS_POSITIVE_FAULT;
    case NegativeSplice:
        return IDS_NON_REFLECTIVE_FAULT;
    case Reflection:
        return IDS_REFLECTIVE_FAULT;
    case EndOfAnalysis:
        return IDS_END_OF_ANALYSIS;
    case ContinuousFiber:
        return IDS_CONTINUOUS_FIBER;
    default:
        return 0;
    }
}

// An absent collection counts as no sub-events.
bool hasSubEvents(IPhysicalEvent* event)
{
    auto subEvents = get(event, &IPhysicalEvent::get_SubEvents);
    return subEvents && get(subEvents.get(), &ISubEventCollection::get_Count) > 0;
}

// An event that doesn't offer IPhysicalEvent is taken as a fiber section, and its cell is the
// section's name, a space and its length.
std::string typeCell(IEvent* event, const CEventRowFormatter& formatter)
{
    if (auto physical = ComPtr<IEvent>(event).as<IPhysicalEvent>()) {
        const UINT id = typeTextId(hasSubEvents(physical.get()), get(physical.get(), &IPhysicalEvent::get_Status),
            get(physical.get(), &IPhysicalEvent::get_Type));
        return id ? std::string(eventText(id)) : std::string();
    }
    std::string length;
    formatter.FormatSectionLength(get(event, &IEvent::get_Length), true, length);
    return std::string(eventText(IDS_FIBER_SECTION)) + " " + length;
}

// Same cell for a two-way event, with the mean length for a section. The event counts as merged if
// either direction has sub-events; B to A is looked at only when A to B has none.
std::string bidirTypeCell(IBidirectionalEvent* event, const CEventRowFormatter& formatter)
{
    if (auto physical = ComPtr<IBidirectionalEvent>(event).as<IBidirectionalPhysicalEvent>()) {
        auto ab = transcoder::require<IPhysicalEvent>(get(event, &IBidirectionalEvent::get_EventAB));
        const bool mergedAB = hasSubEvents(ab.get());
        bool merged = mergedAB;
        if (!mergedAB)
            merged = hasSubEvents(transcoder::require<IPhysicalEvent>(get(event, &IBidirectionalEvent::get_EventBA)).get());
        const UINT id = typeTextId(merged, get(physical.get(), &IBidirectionalPhysicalEvent::get_Status),
            get(physical.get(), &IBidirectionalPhysicalEvent::get_Type));
        return id ? std::string(eventText(id)) : std::string();
    }
    std::string length;
    formatter.FormatSectionLength(get(event, &IBidirectionalEvent::get_MeanLength), true, length);
    return std::string(eventText(IDS_FIBER_SECTION)) + " " + length;
}

// The trailing space is part of the cell and is the difference from cumulativeCell(): with 3
// decimals 0.25 gives " 0.250 " here and " 0.250" there. NaN and infinity give the missing-value
// mark.
std::string lossCell(double loss, const CEventRowFormatter& formatter)
{
    if (!std::isfinite(loss))
        return kMissingValue;
    char text[64];
    std::snprintf(text, sizeof text, "%6.*f ", formatter.LossDecimals(), loss);
    return text;
}

std::string cumulativeCell(double loss, const CEventRowFormatter& formatter)
{
    if (!std::isfinite(loss))
        return kMissingValue;
    char text[64];
    std::snprintf(text, sizeof text, "%6.*f", formatter.LossDecimals(), loss);
    return text;
}

std::string unitText(const CDistanceUnit& unit)
{
    std::string text;
    unit.GetUnitText(text);
    return text;
}

// Takes metres and gives text in the unit set by the user.
std::string distanceText(const CDistanceUnit& unit, double metres)
{
    std::string text;
    unit.FormatDistance(metres, text, true, true, false, 4);
    return text;
}

// A null collection counts as empty, so loops bounded by this skip absent collections without a
// test of their own.
template <class Collection>
LONG countOf(const ComPtr<Collection>& collection)
{
    return collection ? get(collection.get(), &Collection::get_Count) : 0;
}

std::string textOf(const Bstr& text)
{
    return text.utf8();
}

} // namespace

// The settings sit in a base class, which is why Export initialises this with a second pair of
// braces.
struct CExportDataToAscii::Options : Setups { };

// Gives the number of output lines and of samples averaged in each. 10 samples with 3 points give
// 3 lines of 3, and the tenth sample is left out; 2 samples with 3 points give 2 lines of 1.
// Negative points give a line per sample, and no samples give no lines. The step is at least 1 in
// these cases, so it can serve as a divisor.
CExportDataToAscii::SampleBlocks CExportDataToAscii::BlocksFor(long count, int points)
{
    if (points < 0 || count <= 0)
        return { count > 0 ? count : 0, 1 };
    // Fewer samples than lines: one sample a line rather than lines of nothing.
    if (count < points)
        return { count, 1 };
    return { points, count / points };
}

void CExportDataToAscii::WriteFormatted(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so it runs on a copy and the original is kept
    // for the real formatting.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length < 0) {
        // va_end has to run on this way out too, before the exception leaves the function.
        va_end(args);
        throw ComError(E_INVALIDARG);
    }
    // One byte more than the text, as vsnprintf writes a closing null; the resize below drops it
    // again so that it never gets into the report.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    text.resize(static_cast<std::size_t>(length));
    // The report is written as a text stream: every LF becomes CR LF.
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
}

void CExportDataToAscii::Export(const CString& path, CDuveGateway context, int points, bool, bool header, bool tables,
    bool samples)
{
    // Bundles what the writers need, so that they don't depend on the gateway itself. The unnamed
    // bool parameter has no effect on the report.
    const Options options { { context.m_unit, context.m_acceptance, context.m_eventTable, context.m_nPulseDisplayMode,
        points, header, tables, samples } };
    std::string out;
    static constexpr const char* kMakers[] = { "Rera_Micro_Photonic_Devices", "Vitrea", "Strand_Supply_Works" };
    const long maker = registry::oemIdNumber();
    // Only numbers with an entry in kMakers give a title line; for others the report starts with
    // the first trace.
    if (maker >= 0 && maker < 3)
        WriteFormatted(out, "%s   -  DUVE_REPORT\r\n\r\n", kMakers[maker]);
    // Only these documents are written with the general setup; references and bidirectional pairs
    // get a null one.
    for (const auto& entry : context.m_documents)
        WriteDocument(out, entry, &context.m_general, options);
    for (const auto& entry : context.m_references) {
        bool listed = false;
        // A reference that is also among the documents would otherwise appear twice. Objects are
        // compared as IUnknown pointers, not by file name.
        for (const auto& first : context.m_documents)
            listed = listed || ComPtr<IUnknown>(entry.document.get()) == ComPtr<IUnknown>(first.document.get());
        if (!listed)
            WriteDocument(out, entry, nullptr, options);
    }
    const auto target = FileSystemPath(path);
    // The error_code overload keeps is_directory from throwing, so an unreadable folder is
    // reported like a missing one. The target's folder must exist already; it is not created here.
    std::error_code ignored;
    if (!target || !std::filesystem::is_directory(std::filesystem::path(*target).parent_path(), ignored))
        throwIfFailed(HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND));
    // The whole report goes out in this one call. A nonzero result is turned into a Windows error
    // for the caller.
    if (const int error = WriteFileAtomically(*target, out))
        throwIfFailed(HRESULT_FROM_WIN32(WindowsErrorOf(error, ERROR_WRITE_FAULT)));
}

void CExportDataToAscii::WriteDocument(std::string& out, const CDuveGateway::Document& entry,
    const CSrzSetupGeneral* general, const Options& options)
{
    ITraceStore* document = entry.document.get();
    // A missing document ends the export instead of being skipped.
    if (!document)
        throwIfFailed(E_POINTER);
    // Pairs come first, each with its two traces and its joint table; the document's single fibers
    // follow.
    auto pairs = get(document, &ITraceStore::get_BidirectionalFibers);
    for (LONG i = 0; i < countOf(pairs); ++i)
        WriteBidirectionalFiber(out, transcoder::itemOf(pairs, i).get(), options);
    auto fibers = get(document, &ITraceStore::get_Fibers);
    for (LONG i = 0; i < countOf(fibers); ++i) {
        auto fiber = transcoder::itemOf(fibers, i);
        auto traces = get(fiber.get(), &IFiber::get_Traces);
        for (LONG j = 0; j < countOf(traces); ++j)
            WriteTrace(out, transcoder::itemOf(traces, j).get(), fiber.get(), entry.fileName, general, options);
    }
}

// For each pair the A to B trace is written, then B to A, then the joint table. The empty name
// leaves the TRACE_FILE line without a value.
void CExportDataToAscii::WriteBidirectionalFiber(std::string& out, IBidirectionalFiber* fiber, const Options& options)
{
    auto traces = get(fiber, &IBidirectionalFiber::get_BidirectionalTraces);
    for (LONG i = 0; i < countOf(traces); ++i) {
        auto pair = transcoder::itemOf(traces, i);
        WriteTrace(out, get(pair.get(), &IBidirectionalTrace::get_TraceAB).get(),
            get(fiber, &IBidirectionalFiber::get_FiberAB).get(), "", nullptr, options);
        WriteTrace(out, get(pair.get(), &IBidirectionalTrace::get_TraceBA).get(),
            get(fiber, &IBidirectionalFiber::get_FiberBA).get(), "", nullptr, options);
        if (options.tables)
            WriteBidirectionalTable(out, pair.get(), options);
    }
}

void CExportDataToAscii::WriteTrace(std::string& out, ITrace* trace, IFiber* fiber, const char* name,
    const CSrzSetupGeneral* general, const Options& options)
{
    auto single = transcoder::require<ISinglePulseTrace>(ComPtr<ITrace>(trace));
    // This object serves the link totals and the sample positions. WriteFaultTable makes a second
    // one for the running loss, because that one also has its fiber section option set.
    auto measurements = transcoder::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    transcoder::put(measurements.get(), &ITraceMeasurements::put_Trace, trace);
    transcoder::put(measurements.get(), &ITraceMeasurements::put_IncludeSpanStart,
        options.eventTable.Get(CSerializableSetupEventTable::IncludeSpanStartLoss) == 1 ? VARIANT_TRUE : VARIANT_FALSE);
    transcoder::put(measurements.get(), &ITraceMeasurements::put_IncludeSpanEnd,
        options.eventTable.Get(CSerializableSetupEventTable::IncludeSpanEndLoss) == 1 ? VARIANT_TRUE : VARIANT_FALSE);
    // Worked out even when samples are off, since the header prints the number of lines.
    const auto blocks = BlocksFor(get(single.get(), &ISinglePulseTrace::get_NumberOfSamples), options.points);
    if (options.header)
        WriteTraceHeader(out, trace, fiber, name, blocks.lines, options);
    if (options.tables) {
        auto table = get(trace, &ITrace::get_EventTable);
        // An empty table is skipped whole, title included; WriteFaultTable would stop on it for
        // want of a span start event.
        if (countOf(table) > 0)
            WriteFaultTable(out, trace, measurements.get(), general, options);
    }
    if (options.samples)
        WriteSamples(out, single.get(), measurements.get(), blocks, options);
    WriteFormatted(out, "\r\n\r\n\r\n\r\n");
}

void CExportDataToAscii::WriteTraceHeader(std::string& out, ITrace* trace, IFiber* fiber, const char* name, long lines,
    const Options& options)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    // The module supplies the first lines of the header, so the export stops without it.
    if (!module)
        throwIfFailed(E_POINTER);
    auto settings = transcoder::require<IAcquisitionSettings>(ComPtr<ITrace>(trace));
    WriteFormatted(out, "TRACE_FILE:  %s\r\n", name);
    WriteFormatted(out, "DUVE:  %s\r\n", textOf(get(module.get(), &IModuleInformation::get_ModelName)).c_str());
    WriteFormatted(out, "SERIAL_NUMBER:  %s\r\n", textOf(get(module.get(), &IModuleInformation::get_SerialNumber)).c_str());
    // The module's fiber code is only the starting value. The first fiber section replaces it if
    // it offers the second interface, since the code there belongs to the fiber measured.
    long code = get(module.get(), &IModuleInformation::get_FiberCode);
    auto sections = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
    ComPtr<IPhysicalFiberSectionCharacteristics> first;
    if (countOf(sections) > 0) {
        first = transcoder::itemOf(sections, 0);
        if (auto second = first.as<IPhysicalFiberSectionCharacteristics2>())
            code = get(second.get(), &IPhysicalFiberSectionCharacteristics2::get_FiberCode);
    }
    static constexpr const char* kSuffixes[] = { " (SM)", " (MM-C)", " (MM-D)", " (MM-E)", " (MM-F)", " (SM)" };
    // Codes outside the table give no suffix instead of an index past its end.
    const char* suffix = code >= 0 && code <= 5 ? kSuffixes[code] : "";
    // Metres to nanometres: 1.55e-6 is printed as 1550.0.
    WriteFormatted(out, "WAVELENGTH:  %-4.1f%s\r\n", get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9, suffix);
    WriteFormatted(out, "DISTANCE_RANGE:  %s\r\n",
        distanceText(options.unit, get(settings.get(), &IAcquisitionSettings::get_Range)).c_str());
    // Seconds to nanoseconds: a pulse of 1e-7 is passed on as 100.
    WriteFormatted(out, "PULSE_WIDTH:  %s\r\n",
        FormatScaledValue(get(settings.get(), &IAcquisitionSettings::get_Pulse) * 1e9, options.pulseAsDistance).c_str());
    // Seconds to minutes: 90 is printed as 1.50.
    WriteFormatted(out, "ACQUISITION_TIME: %-4.2f min\r\n", get(settings.get(), &IAcquisitionSettings::get_Duration) / 60.0);
    // Without a fiber section, index, helix factor and backscatter are printed as 0 so that their
    // lines stay in place.
    WriteFormatted(out, "FIBER_INDEX:  %-4.4f\r\n", first ? get(first.get(), &IPhysicalFiberSectionCharacteristics::get_Ior) : 0.0);
    WriteFormatted(out, "HELIX_FACTOR:  %-4.2f %%\r\n",
        first ? get(first.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor) : 0.0);
    WriteFormatted(out, "RBS_FACTOR:  %-4.2f dB\r\n", first ? get(first.get(), &IPhysicalFiberSectionCharacteristics::get_Rbs) : 0.0);
    // Job data is optional. Without it the job and operator lines are missing, along with the
    // blank line that follows the operators.
    auto job = get(trace, &ITrace::get_JobInformation);
    if (job)
        WriteFormatted(out, "JOB_ID:  %s\r\n", textOf(get(job.get(), &IJobInformation::get_Identifier)).c_str());
    WriteFormatted(out, "CABLE_ID:  %s\r\n", textOf(get(fiber, &IFiber::get_Cable)).c_str());
    WriteFormatted(out, "FIBER_ID:  %s\r\n", textOf(get(fiber, &IFiber::get_Identifier)).c_str());
    WriteFormatted(out, "FIBER_TYPE:  %s\r\n", textOf(get(fiber, &IFiber::get_Type)).c_str());
    if (job) {
        WriteFormatted(out, "OPERATOR_A:  %s\r\n", textOf(get(job.get(), &IJobInformation::get_UserNameA)).c_str());
        WriteFormatted(out, "OPERATOR_B:  %s\r\n\r\n", textOf(get(job.get(), &IJobInformation::get_UserNameB)).c_str());
    }
    // The date is a floating-point count, so a whole second can arrive slightly below its value.
    // Rounding keeps 12:30:00 from being printed as 12:29.
    const std::time_t seconds = static_cast<std::time_t>(std::llround(unixTimeFromDate(get(trace, &ITrace::get_Date))));
    std::tm local {};
    localtime_r(&seconds, &local);
    // struct tm counts years from 1900 and months from 0. The time is in the local zone of the
    // machine that exports.
    WriteFormatted(out, "DATE:  %04d/%02d/%02d\r\n", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    WriteFormatted(out, "TIME:  %02d:%02d\r\n\r\n", local.tm_hour, local.tm_min);
    // This is the number of sample lines, not of samples averaged per line. It is printed even
    // when the samples themselves are switched off.
    WriteFormatted(out, "NUMBER_OF_AVERAGED_POINTS:  %ld\r\n\r\n", lines);
}

void CExportDataToAscii::WriteFaultTable(std::string& out, ITrace* trace, IUnknown* measurements,
    const CSrzSetupGeneral* general, const Options& options)
{
    // general may be null, as it is for references and pairs. The const_cast is there because the
    // formatter takes a non-const pointer.
    CEventRowFormatter formatter(&options.acceptance, const_cast<CSrzSetupGeneral*>(general), &options.unit,
        CEventRowFormatter::Form::Report);
    // Pass and fail limits depend on the wavelength, so the formatter is told the trace's slot
    // before it formats a cell.
    formatter.SetThresholdIndex(WavelengthSlotOf(trace));
    // Gives the cumulative column only; the totals below the table come from the object passed in.
    auto cumulative = transcoder::Create<ITraceMeasurements>(CLSID_TraceMeasurements);
    transcoder::put(cumulative.get(), &ITraceMeasurements::put_Trace, trace);
    const auto& table = options.eventTable;
    const bool sections = table.Get(CSerializableSetupEventTable::ShowFiberSections) != 0;
    const bool comments = table.Get(CSerializableSetupEventTable::InsertEventComments) != 0;
    transcoder::put(cumulative.get(), &ITraceMeasurements::put_IncludeFiberSections,
        table.Get(CSerializableSetupEventTable::ShowFiberSections) == 1 ? VARIANT_TRUE : VARIANT_FALSE);
    transcoder::put(cumulative.get(), &ITraceMeasurements::put_IncludeSpanStart,
        table.Get(CSerializableSetupEventTable::IncludeSpanStartLoss) == 1 ? VARIANT_TRUE : VARIANT_FALSE);
    transcoder::put(cumulative.get(), &ITraceMeasurements::put_IncludeSpanEnd,
        table.Get(CSerializableSetupEventTable::IncludeSpanEndLoss) == 1 ? VARIANT_TRUE : VARIANT_FALSE);
    const std::string unit = unitText(options.unit);
    WriteFormatted(out, "                                 FAULT TABLE\r\n\r\n");
    WriteFormatted(out, "%s\r\n", std::string(79, '-').c_str());
    WriteFormatted(out, "No,Loc(%2s),Event Type,Loss(dB),Refl(dB),Atten(dB/km),Cumul(dB)\r\n\r\n", unit.c_str());
    auto events = get(trace, &ITrace::get_EventTable);
    auto spanStart = get(events.get(), &IEventCollection::get_SpanStartEvent);
    // Locations and numbering are counted from the span start, so there is no table without it.
    if (!spanStart)
        throwIfFailed(E_POINTER);
    const double start = get(spanStart.get(), &IEvent::get_Position);
    auto spanEnd = get(events.get(), &IEventCollection::get_SpanEndEvent);
    // A span without an end event collapses to its start position.
    const double end = spanEnd ? get(spanEnd.get(), &IEvent::get_Position) : start;
    int counter = 1;
    // With 5 events the rows come from events 0 to 3; with one event there are none.
    const LONG count = countOf(events);
    // The last event of the table closes the trace and is never a row.
    for (LONG i = 0; i + 1 < count; ++i) {
        auto event = transcoder::itemOf(events, i);
        std::string number;
        // Called before the test that may skip a section, so the formatter is also handed the
        // sections that get no row.
        formatter.FormatEventNumber(event.get(), start, end, counter, number);
        const bool physical = static_cast<bool>(event.as<IPhysicalEvent>());
        if (!sections && !physical)
            continue;
        std::string location;
        std::string loss;
        std::string reflectance;
        std::string attenuation;
        std::string total;
        // A section has no location of its own, so its cell stays empty; attenuation is the
        // reverse and is filled only for sections.
        if (physical)
            formatter.FormatEventLocation(event.get(), location);
        formatter.FormatReflectance(event.get(), reflectance);
        formatter.FormatEventAndSection(event.get(), loss);
        if (!physical)
            formatter.FormatSectionValue(event.get(), attenuation);
        // Asked for by event, so the value is the loss summed up to this row under the options set
        // above.
        total = cumulativeCell(get(cumulative.get(), &ITraceMeasurements::CumulativeLoss, event.get()), formatter);
        WriteFormatted(out, "%s,%s,%s,%s,%s,%s,%s\r\n", number.c_str(), location.c_str(), typeCell(event.get(), formatter).c_str(),
            loss.c_str(), reflectance.c_str(), attenuation.c_str(), total.c_str());
        if (physical && comments)
            WriteFormatted(out, "%s\r\n", textOf(get(event.get(), &IEvent::get_Comment)).c_str());
    }
    // The cast from IUnknown relies on WriteTrace passing an ITraceMeasurements pointer; no query
    // is made here.
    const double linkLoss = get(static_cast<ITraceMeasurements*>(measurements), &ITraceMeasurements::get_SpansLoss);
    const double length = get(static_cast<ITraceMeasurements*>(measurements), &ITraceMeasurements::get_SpansLength);
    // Leaves out the totals, which would otherwise divide by zero.
    if (length <= 0) {
        WriteFormatted(out, "\r\n\r\n");
        return;
    }
    // Starts as dB per metre. Except for miles, the printed unit is treated as 1000 of what
    // FromMeters() returns, hence the factor. 5 dB over 20000 m is 0.00025, then 0.25; if
    // FromMeters(1.0) is 1, the text is "0.250 dB/km".
    double average = linkLoss / length;
    if (unit != "mi")
        average *= 1000.0;
    average /= options.unit.FromMeters(1.0);
    char averageText[64];
    std::snprintf(averageText, sizeof averageText, "%.3f dB/%s", average, unit.c_str());
    WriteFormatted(out, "\r\n\r\n  Link Loss: %2.2f dB    Link Length: %s    Average Loss: ", linkLoss,
        distanceText(options.unit, length).c_str());
    WriteFormatted(out, "%s\r\n\r\n\r\n", averageText);
}

void CExportDataToAscii::WriteSamples(std::string& out, ISinglePulseTrace* trace, IUnknown* measurements,
    SampleBlocks blocks, const Options& options)
{
    const std::string unit = unitText(options.unit);
    WriteFormatted(out, "POS(%s)  VAL(dB)\r\n\r\n", unit.c_str());
    const auto array = get(trace, &ISinglePulseTrace::get_Samples);
    const auto values = array.toVector<double>();
    // Samples that can't be read as doubles stop the export; no partial list is written.
    if (!values)
        throwIfFailed(E_INVALIDARG);
    auto* distances = static_cast<ITraceMeasurements*>(measurements);
    // Positions are measured from sample 0, so the first line is at zero wherever the trace itself
    // begins.
    const double origin = get(distances, &ITraceMeasurements::IndexToDistance, 0L);
    for (long i = 0; i < blocks.lines; ++i) {
        double sum = 0.0;
        for (long k = 0; k < blocks.step; ++k) {
            const auto index = static_cast<std::size_t>(i * blocks.step + k);
            // An index past the array adds 0.0, which covers a trace that reports more samples
            // than it delivers.
            sum += index < values->size() ? (*values)[index] : 0.0;
        }
        double position = options.unit.FromMeters(get(distances, &ITraceMeasurements::IndexToDistance, i) - origin)
            * static_cast<double>(blocks.step);
        // Same scaling as for the average loss: units other than miles are printed in thousands.
        if (unit != "mi")
            position *= 0.001;
        WriteFormatted(out, "%-5.4f %-5.4f\r\n", position, sum / static_cast<double>(blocks.step));
    }
}

void CExportDataToAscii::WriteBidirectionalTable(std::string& out, IBidirectionalTrace* trace, const Options& options)
{
    // No general setup exists for a pair, so the formatter gets null.
    CEventRowFormatter formatter(&options.acceptance, nullptr, &options.unit, CEventRowFormatter::Form::Report);
    // Both directions share one set of limits, chosen by the A to B trace.
    formatter.SetThresholdIndex(WavelengthSlotOf(get(trace, &IBidirectionalTrace::get_TraceAB).get()));
    auto measurements = transcoder::Create<IBidirectionalTraceMeasurements>(CLSID_BidirectionalTraceMeasurements);
    transcoder::put(measurements.get(), &IBidirectionalTraceMeasurements::put_BidirectionalTrace, trace);
    const auto& table = options.eventTable;
    const bool sections = table.Get(CSerializableSetupEventTable::ShowFiberSections) != 0;
    const bool comments = table.Get(CSerializableSetupEventTable::InsertEventComments) != 0;
    // This interface takes its switches as long values, with -1 for on, the number VARIANT_TRUE
    // has too.
    transcoder::put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeFiberSections,
        table.Get(CSerializableSetupEventTable::ShowFiberSections) == 1 ? -1L : 0L);
    transcoder::put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeSpanStart,
        table.Get(CSerializableSetupEventTable::IncludeSpanStartLoss) == 1 ? -1L : 0L);
    transcoder::put(measurements.get(), &IBidirectionalTraceMeasurements::put_IncludeSpanEnd,
        table.Get(CSerializableSetupEventTable::IncludeSpanEndLoss) == 1 ? -1L : 0L);
    const std::string unit = unitText(options.unit);
    WriteFormatted(out, "                                     BIDIR TABLE\r\n\r\n");
    WriteFormatted(out, "%s\r\n", std::string(93, '-').c_str());
    WriteFormatted(out,
        "No,Loc(%2s),Event Type,Avg. Loss(dB),Atten(dB/%2s),Cumul(dB),A to B Loss(dB),B to A Loss(dB)\r\n", unit.c_str(),
        unit.c_str());
    auto events = get(trace, &IBidirectionalTrace::get_EventTable);
    int counter = 1;
    // Runs to the last event, unlike the single-trace table, which stops one short.
    for (LONG i = 0; i < countOf(events); ++i) {
        auto event = transcoder::itemOf(events, i);
        auto physical = event.as<IBidirectionalPhysicalEvent>();
        // Skipped sections never reach the formatter's numbering here.
        if (!sections && !physical)
            continue;
        std::string number;
        formatter.FormatBidirEventNumber(event.get(), counter, number);
        std::string location;
        std::string attenuation;
        double mean = NAN;
        if (physical) {
            formatter.FormatBidirEventLocation(event.get(), location);
            mean = get(physical.get(), &IBidirectionalPhysicalEvent::get_MeanLoss);
        } else {
            // What is not a physical event has to be a fiber section; anything else fails at this
            // query.
            auto section = transcoder::require<IBidirectionalFiberSection>(event);
            mean = get(section.get(), &IBidirectionalFiberSection::get_MeanLoss);
            const double value = get(section.get(), &IBidirectionalFiberSection::get_MeanAttenuation);
            // A section always gets something in this cell: the missing-value mark unless the
            // attenuation is a finite number. For physical events it stays empty.
            attenuation = kMissingValue;
            if (std::isfinite(value)) {
                char text[64];
                std::snprintf(text, sizeof text, "%6.*f ", formatter.AttenuationDecimals(), value * 1000.0);
                attenuation = text;
            }
        }
        const std::string total = cumulativeCell(
            get(measurements.get(), &IBidirectionalTraceMeasurements::CumulativeLoss, event.get()), formatter);
        std::string ab;
        std::string ba;
        // The event keeps one event per direction, and each is formatted on its own, so the mean
        // and both single values stand in the same row.
        formatter.FormatEventAndSection(get(event.get(), &IBidirectionalEvent::get_EventAB).get(), ab);
        formatter.FormatEventAndSection(get(event.get(), &IBidirectionalEvent::get_EventBA).get(), ba);
        WriteFormatted(out, "%s,%s,%s,%s,%s,%s,%s,%s\r\n", number.c_str(), location.c_str(),
            bidirTypeCell(event.get(), formatter).c_str(), lossCell(mean, formatter).c_str(), attenuation.c_str(),
            total.c_str(), ab.c_str(), ba.c_str());
        // Sections get a comment line as well, and an event without a comment leaves an empty
        // line.
        if (comments)
            WriteFormatted(out, "%s\r\n", textOf(get(event.get(), &IBidirectionalEvent::get_Comment)).c_str());
    }
}
