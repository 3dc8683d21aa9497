/*
 * Turns a trace file into the document the legacy print library reports on. ReadTraceDocument
 * loads the file through the transcoder, takes its first fibre, or its first bidirectional pair
 * when it has no plain fibres, and copies heading, samples, markers and events into plain
 * structures. SampleScale turns event distances into sample positions, using the same group index,
 * helix and offset that the acquisition hands on. A trace without an event table is analysed on
 * the way. Documents stored by KeepDocument sit in a map guarded by a mutex and take precedence
 * over the file of the same path.
 */
#include "TraceDocument.h"

#include "analysis/EventSolver/EventSolver.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/TraceTranscoder.h"
#include "platform/physics/DuveDefaults.h"
#include "platform/physics/Units.h"
#include "tools/common/ToolMain.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <utility>

using namespace transcoder;

namespace legacy_print {
namespace {

// The legacy reports' event types.
enum LegacyType : short {
    Positive = 1,
    NonReflective = 2,
    Section = 3,
    Reflective = 4,
    Merged = 5,
    EndOfAnalysisType = 6,
    EchoType = 7,
    Launch = 8,
    Continuous = 9,
    PossibleEchoType = 10,
};

// The status of a pair's event whose two directions' statuses differ.
constexpr long kStatusesDiffer = 2048;

// Status outranks type: a launch level that is also flagged as an echo is reported as Launch, and
// an echo is EchoType whatever its type. PossibleEcho matters for a Reflection alone. A type with
// no counterpart gives 0, which acquisitionOf uses to drop the event.
short legacyType(long type, long status)
{
    if (status & LaunchLevel)
        return Launch;
    if (status & Echo)
        return EchoType;
    switch (type) {
    case PositiveSplice: return Positive;
    case NegativeSplice: return NonReflective;
    case Reflection: return (status & PossibleEcho) ? PossibleEchoType : Reflective;
    case EndOfAnalysis: return EndOfAnalysisType;
    case ContinuousFiber: return Continuous;
    }
    return 0;
}

// The print library's status bits for the model's: a number the template does not know, a
// reflectance the receiver saturated on (printed as a bound), the span's two ends.
constexpr std::pair<long, unsigned short> kLegacyStatusBits[] = {
    {NewWhileTemplating, 0x0008},
    {Saturated, 0x0400},
    {SpanStart, 0x0800},
    {SpanEnd, 0x1000},
};

// Bits without an entry in the table above are dropped. A status with NewWhileTemplating and
// SpanEnd gives 0x0008 | 0x1000 = 0x1008.
unsigned short legacyStatus(long status)
{
    unsigned short result = 0;
    for (const auto& [model, legacy] : kLegacyStatusBits)
        if (status & model)
            result |= legacy;
    return result;
}

// Replaces an unset, infinite or NaN value by the number the caller uses for none: 1000 for losses
// and attenuations, -1000 for reflectances, 0 for the expected injection.
float orNoValue(double value, float none) { return isNotSet(value) || !std::isfinite(value) ? none : float(value); }

// Null when the trace has no section. Index, helix and backscatter are read from this first
// section, so later sections do not affect the distance scale.
ComPtr<IPhysicalFiberSectionCharacteristics> firstSectionOf(ITrace* trace)
{
    auto sections = get(trace, &ITrace::get_PhysicalFiberCharacteristics);
    return sections && countOf(sections) > 0 ? itemOf(sections, 0) : nullptr;
}

// An unset, zero or negative index falls back to 1.4682, so that distances can still be worked
// out.
double groupIndexOf(ITrace* trace)
{
    auto section = firstSectionOf(trace);
    const double ior = section ? get(section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior) : kNotSet;
    return isNotSet(ior) || ior <= 0.0 ? 1.4682 : ior;
}

// Percent of the cable's length that its fibre's helix adds; none when the trace keeps none.
double helixFactorOf(ITrace* trace)
{
    auto section = firstSectionOf(trace);
    const double helix = section ? get(section.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor) : kNotSet;
    return isNotSet(helix) || !std::isfinite(helix) ? 0.0 : helix;
}

long acquisitionOffsetOf(ITrace* trace)
{
    return long(get(require<IAcquisitionSettings>(ComPtr<ITrace>(trace)).get(), &IAcquisitionSettings::get_Offset));
}

// The file manager places events by sample: the sample a distance of the trace falls on, counted
// from its first stored sample (the acquisition offset counts those before it), as the print
// library reads distances back.
class SampleScale {
public:
    // m_spacing is the metres of fibre one sample covers: the sampling period times the speed that
    // the index and helix give. Both fields are fixed here, so a scale fits just the trace it was
    // built from.
    explicit SampleScale(ITrace* trace)
        : m_spacing(get(require<ISinglePulseTrace>(ComPtr<ITrace>(trace)).get(), &ISinglePulseTrace::get_SamplingPeriod)
              * physics::metresPerSecond(groupIndexOf(trace), helixFactorOf(trace))),
          m_offset(acquisitionOffsetOf(trace))
    {
    }

    unsigned indexOf(double metres) const { return samplesIn(metres, m_offset); }
    // A length's samples: no offset.
    unsigned samplesOf(double metres) const { return samplesIn(metres, 0); }

private:
    // With 0.5 m per sample and an offset of 10, a position of 100 m is sample 200 - 10 = 190,
    // while a length of 100 m is 200 samples. A position before the first stored sample would come
    // out negative and becomes 0, since the result is unsigned. A spacing of zero or NaN also
    // gives 0.
    unsigned samplesIn(double metres, long offset) const
    {
        if (!(m_spacing > 0.0) || !std::isfinite(metres))
            return 0;
        return unsigned(std::max(0L, std::lround(metres / m_spacing) - offset));
    }

    double m_spacing;
    long m_offset;
};

// A trace without module information counts as FiberB, and that code then decides the default
// backscatter and the laser mode.
int fiberCodeOf(ITrace* trace)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    return module ? int(get(module.get(), &IModuleInformation::get_FiberCode)) : int(FiberB);
}

// The launch level's check needs the backscatter the analysis used: the fibre's default when the
// trace keeps none.
float backscatterOf(ITrace* trace, double wavelengthNm)
{
    // A backscatter level in dB lies below zero, so an unset, zero or positive value is treated as
    // none kept.
    auto section = firstSectionOf(trace);
    const double rbs = section ? get(section.get(), &IPhysicalFiberSectionCharacteristics::get_Rbs) : kNotSet;
    if (!isNotSet(rbs) && std::isfinite(rbs) && rbs < 0.0)
        return float(rbs);
    return float(DuveSignalProcessing::GetNormalizedRbsNm(wavelengthNm, fiberCodeOf(trace)));
}

// An OLE date as "YYYY-MM-DD" and "HH:MM:SS".
void setDate(dockeeper::Document& document, double date)
{
    // Zero and below count as no date and leave both texts as they were.
    if (!std::isfinite(date) || date <= 0.0)
        return;
    using namespace std::chrono;
    // OLE dates count days from 1899-12-30, and 25569 of them lead to 1970-01-01. Rounding to
    // whole seconds comes before the split, so a fraction just below midnight moves the day along
    // with the time. 45000.5 becomes 1678881600 seconds, which is 2023-03-15 at 12:00:00.
    const auto seconds = static_cast<long long>(std::llround(date * 86400.0)) - 25569LL * 86400LL;
    const sys_seconds moment { std::chrono::seconds(seconds) };
    const auto day = floor<days>(moment);
    const year_month_day ymd { day };
    const hh_mm_ss time { moment - day };
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()));
    document.m_date = text;
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", int(time.hours().count()), int(time.minutes().count()),
        int(time.seconds().count()));
    document.m_time = text;
}

// The results land on the trace itself, so the caller reads the event table and the ORL from the
// trace afterwards.
void analyse(ITrace* trace)
{
    auto analysis = Create<IEventAnalysis>(CLSID_EventAnalysis);
    put(analysis.get(), &IEventAnalysis::put_Trace, trace);
    call(analysis.get(), &IEventAnalysis::Analyse);
}

// The span's total ORL as the analysis left it on the trace, as the file manager gives it: 0 for
// none, negative for "less than".
double orlTotalOf(ITrace* trace)
{
    const double orl = get(trace, &ITrace::get_TotalOrl);
    return isNotSet(orl) || !std::isfinite(orl) ? 0.0 : orl;
}

// The status alone decides here, a certain echo before a possible one; with neither bit the
// reflection is a plain one.
short legacySubEventType(long status)
{
    if (status & Echo)
        return EchoType;
    return (status & PossibleEcho) ? PossibleEchoType : Reflective;
}

// The reflections merged into one event; an event that has some is a merged fault.
void readSubEvents(dockeeper::Event& event, IPhysicalEvent* physical)
{
    // The caller must have set the event's type first, because merged reflections overwrite it. An
    // event without sub-events keeps the type it had.
    auto subs = get(physical, &IPhysicalEvent::get_SubEvents);
    for (LONG i = 0; subs && i < countOf(subs); ++i) {
        auto sub = itemOf(subs, i);
        dockeeper::SubEvent record;
        record.m_type = legacySubEventType(get(sub.get(), &ISubEvent::get_Status));
        // The model's indexes are signed; a negative one becomes 0 instead of a huge unsigned
        // number. They are sample indexes already and do not pass through SampleScale.
        record.m_cursorInit = unsigned(std::max(0L, long(get(sub.get(), &ISubEvent::get_PositionIndex))));
        record.m_cursorPeak = unsigned(std::max(0L, long(get(sub.get(), &ISubEvent::get_PeakPositionIndex))));
        record.m_reflectance = orNoValue(get(sub.get(), &ISubEvent::get_Reflectance), -1000.0f);
        event.m_subEvents.push_back(record);
    }
    if (!event.m_subEvents.empty())
        event.m_type = Merged;
}

// Asks the table entry which interface it supports and fills the event accordingly. An entry that
// is neither a physical event nor a fibre section comes back as a default Event.
dockeeper::Event eventOf(IUnknown* item, const SampleScale& scale)
{
    dockeeper::Event event;
    ComPtr<IUnknown> held(item);
    if (auto physical = held.as<IPhysicalEvent>()) {
        const long status = get(physical.get(), &IPhysicalEvent::get_Status);
        event.m_type = legacyType(long(get(physical.get(), &IPhysicalEvent::get_Type)), status);
        event.m_status = legacyStatus(status);
        event.m_position = scale.indexOf(get(physical.get(), &IEvent::get_Position));
        // The position in metres is kept beside the sample index, without the rounding and the
        // offset.
        event.m_distance = get(physical.get(), &IEvent::get_Position);
        event.m_loss = orNoValue(get(physical.get(), &IPhysicalEvent::get_Loss), 1000.0f);
        event.m_reflectance = orNoValue(get(physical.get(), &IPhysicalEvent::get_Reflectance), -1000.0f);
        readSubEvents(event, physical.get());
    } else if (auto section = held.as<IFiberSection>()) {
        event.m_type = Section;
        event.m_position = scale.indexOf(get(section.get(), &IEvent::get_Position));
        event.m_length = scale.samplesOf(get(section.get(), &IEvent::get_Length));
        event.m_loss = orNoValue(get(section.get(), &IFiberSection::get_Loss), 1000.0f);
        // The model keeps dB/m.
        const double attenuation = get(section.get(), &IFiberSection::get_Attenuation);
        // The unset mark is tested before scaling, because a thousand times that mark might no
        // longer be recognised as unset. 0.0002 dB/m becomes 0.2 dB/km.
        event.m_attenuation = orNoValue(isNotSet(attenuation) ? attenuation : attenuation * 1000.0, 1000.0f);
    }
    return event;
}

// The markers A and B the display left on the trace, as sample indexes; a context that no display
// wrote holds zeros, which place no marker.
void readMarkers(dockeeper::Acquisition& acquisition, ITrace* trace, const SampleScale& scale)
{
    // Without a graphic context the acquisition keeps its default markers.
    auto software = get(trace, &ITrace::get_SoftwareContext);
    auto context = software ? software.as<IGraphicContext>() : ComPtr<IGraphicContext>();
    if (!context)
        return;
    const double a = get(context.get(), &IGraphicContext::get_CursorA);
    const double b = get(context.get(), &IGraphicContext::get_CursorB);
    // One marker at 0 with the other further along is a valid pair. A negative value on either
    // side discards both.
    if (a < 0.0 || b < 0.0 || (a == 0.0 && b == 0.0))
        return;
    acquisition.m_markerA = int(scale.indexOf(a));
    acquisition.m_markerB = int(scale.indexOf(b));
}

dockeeper::Acquisition acquisitionOf(ITrace* trace)
{
    dockeeper::Acquisition acquisition;
    auto settings = require<IAcquisitionSettings>(ComPtr<ITrace>(trace));
    auto single = require<ISinglePulseTrace>(ComPtr<ITrace>(trace));
    const auto samples = get(require<IRawSamples>(ComPtr<ITrace>(trace)).get(), &IRawSamples::get_RawSamples);
    // Samples are brought to 1024 steps per dB, the step FitLine counts in. With a scale factor of
    // 1000, a stored 5000 (5 dB) becomes 5000 * 1024 / 1000 = 5120; without a usable factor the
    // values pass unchanged.
    double scale = 1024.0;
    if (auto scaled = ComPtr<ITrace>(trace).as<ISinglePulseTrace2>()) {
        const double factor = get(scaled.get(), &ISinglePulseTrace2::get_ScaleFactor);
        if (!isNotSet(factor) && factor > 0.0)
            scale = factor;
    }
    for (USHORT value : samples.toVector<USHORT>().value_or(std::vector<USHORT>()))
        acquisition.m_samples.push_back(static_cast<std::uint16_t>(std::lround(value * 1024.0 / scale)));
    const double period = get(single.get(), &ISinglePulseTrace::get_SamplingPeriod);
    const double ior = groupIndexOf(trace);
    acquisition.m_deltaT = float(period);
    acquisition.m_ior = float(ior);
    acquisition.m_helixFactor = float(helixFactorOf(trace));
    acquisition.m_acquisitionOffset = int(acquisitionOffsetOf(trace));
    // The model keeps metres and seconds: 1.55e-6 m becomes 1550 nm and 1e-8 s becomes 10 ns. This
    // has to be set before backscatterOf is called below, which takes the wavelength in
    // nanometres.
    acquisition.m_wavelengthNm = get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9;
    acquisition.m_pulseNs = get(settings.get(), &IAcquisitionSettings::get_Pulse) * 1e9;
    acquisition.m_laserMode = DuveSignalProcessing::IsMultimodeFiberCode(fiberCodeOf(trace)) ? 1 : 0;
    acquisition.m_backscatter = backscatterOf(trace, acquisition.m_wavelengthNm);
    acquisition.m_expectedInjection = orNoValue(get(single.get(), &ISinglePulseTrace::get_ExpectedInjection), 0.0f);
    const double range = get(settings.get(), &IAcquisitionSettings::get_Range);
    acquisition.m_distanceRange = isNotSet(range) ? 0.0 : range;
    acquisition.m_duration = get(settings.get(), &IAcquisitionSettings::get_Duration);
    // A table already on the trace is used as it stands, and the analysis runs just to fill a
    // missing one. It has to come before the table and the ORL are read further down.
    if (!get(trace, &ITrace::get_EventTable))
        analyse(trace);
    const SampleScale positions(trace);
    readMarkers(acquisition, trace, positions);
    auto table = get(trace, &ITrace::get_EventTable);
    // The table can still be null here, and the acquisition then has no events.
    for (LONG i = 0; table && i < countOf(table); ++i) {
        auto event = eventOf(itemOf(table, i).get(), positions);
        // Drops entries with no legacy type. readSubEvents has set Merged by now, so an event with
        // merged reflections stays even if its own type had no counterpart.
        if (event.m_type != 0)
            acquisition.m_events.push_back(std::move(event));
    }
    acquisition.m_orlTotal = orlTotalOf(trace);
    return acquisition;
}

void readJob(dockeeper::Document& document, ITrace* trace)
{
    auto job = get(trace, &ITrace::get_JobInformation);
    // A trace without job information leaves the job fields and the operator at their defaults.
    if (!job)
        return;
    auto& to = document.m_job;
    to.m_jobNumber = get(job.get(), &IJobInformation::get_Identifier).utf8();
    to.m_maintenanceReason = get(job.get(), &IJobInformation::get_MaintenanceReason).utf8();
    to.m_companyName = get(job.get(), &IJobInformation::get_CompanyName).utf8();
    to.m_customerName = get(job.get(), &IJobInformation::get_CustomerName).utf8();
    to.m_usernameA = get(job.get(), &IJobInformation::get_UserNameA).utf8();
    to.m_usernameB = get(job.get(), &IJobInformation::get_UserNameB).utf8();
    document.m_operator = to.m_usernameA;
}

void readModule(dockeeper::Document& document, ITrace* trace)
{
    auto module = get(trace, &ITrace::get_ModuleInformation);
    if (!module)
        return;
    document.m_moduleName = get(module.get(), &IModuleInformation::get_ModelName).utf8();
    document.m_serialNumber = get(module.get(), &IModuleInformation::get_SerialNumber).utf8();
    // The model number comes from a further interface. A module that lacks it still gets its name
    // and serial number, and the document's number keeps its default.
    if (auto orca = module.as<IModuleOrcaInformation>())
        document.m_moduleNumber = int(get(orca.get(), &IModuleOrcaInformation::get_ModelNumber));
}

// The software the file names: the one that acquired its trace, else the one that saved it (other
// makers' SOR files and the instrument's own files name only that one).
std::string softwareOf(ITraceStore* store, ITrace* trace)
{
    // An empty version text counts like a missing context: both fall through to the store's
    // version.
    std::string software;
    if (auto context = get(trace, &ITrace::get_SoftwareContext))
        software = get(context.get(), &ISoftwareContext::get_AcquisitionSoftwareVersion).utf8();
    return software.empty() ? get(store, &ITraceStore::get_SaveSoftwareVersion).utf8() : software;
}

// What the file says of its fibre and of the trace that heads it.
void readHeading(dockeeper::Document& document, ITraceStore* store, IFiber* fiber, ITrace* first)
{
    // The fibre supplies the identifiers, locations and cable; the first trace supplies job,
    // module, comment, date and software. With several traces, the first one thus speaks for the
    // whole document.
    document.m_group = dockeeper::GroupDuve;
    document.m_fiberId = get(fiber, &IFiber::get_Identifier).utf8();
    document.m_cableId = get(fiber, &IFiber::get_Cable).utf8();
    document.m_originLocation = get(fiber, &IFiber::get_LocationA).utf8();
    document.m_endLocation = get(fiber, &IFiber::get_LocationB).utf8();
    document.m_cableCode = get(fiber, &IFiber::get_CableManufacturer).utf8();
    document.m_cableType = get(fiber, &IFiber::get_Type).utf8();
    document.m_ribbonId = get(fiber, &IFiber::get_Ribbon).utf8();
    readJob(document, first);
    readModule(document, first);
    document.m_comment = get(first, &ITrace::get_Comment).utf8();
    setDate(document, get(first, &ITrace::get_Date));
    document.m_softwareText = softwareOf(store, first);
}

// A fault of the pair's table: its averages along the A->B trace, and each end's loss.
dockeeper::Event alignedFaultOf(IBidirectionalEvent* item, const SampleScale& scale)
{
    // The scale must come from the pair's A->B trace, because the position and the length are
    // counted in that trace's samples.
    dockeeper::Event fault;
    fault.m_position = scale.indexOf(get(item, &IBidirectionalEvent::get_MeanPosition));
    ComPtr<IBidirectionalEvent> held(item);
    if (auto physical = held.as<IBidirectionalPhysicalEvent>()) {
        long status = get(physical.get(), &IBidirectionalPhysicalEvent::get_Status);
        // Directions that disagree (the launch seen from A is the end seen from B): A->B's.
        if (auto ab = get(item, &IBidirectionalEvent::get_EventAB); (status & kStatusesDiffer) && ab)
            if (auto event = ab.as<IPhysicalEvent>())
                status = get(event.get(), &IPhysicalEvent::get_Status);
        // The type is the pair's own, while the status may be A->B's by now. legacyType lets that
        // status decide on launch and echo before it looks at the type.
        fault.m_type = legacyType(long(get(physical.get(), &IBidirectionalPhysicalEvent::get_Type)), status);
        fault.m_status = legacyStatus(status);
        fault.m_loss = orNoValue(get(physical.get(), &IBidirectionalPhysicalEvent::get_MeanLoss), 1000.0f);
        // A direction with no event at this place, or one that is not a physical event, gets 1000,
        // the same number as an unset loss.
        const auto directionalLoss = [](const ComPtr<IEvent>& event) {
            auto physicalEvent = event ? event.as<IPhysicalEvent>() : ComPtr<IPhysicalEvent>();
            return physicalEvent ? orNoValue(get(physicalEvent.get(), &IPhysicalEvent::get_Loss), 1000.0f) : 1000.0f;
        };
        fault.m_lossAB = directionalLoss(get(item, &IBidirectionalEvent::get_EventAB));
        fault.m_lossBA = directionalLoss(get(item, &IBidirectionalEvent::get_EventBA));
        // Along the A->B trace, as the pair is numbered and drawn.
        if (auto ab = get(item, &IBidirectionalEvent::get_EventAB))
            if (auto event = ab.as<IPhysicalEvent>())
                readSubEvents(fault, event.get());
    } else if (auto section = held.as<IBidirectionalFiberSection>()) {
        fault.m_type = Section;
        fault.m_length = scale.samplesOf(get(item, &IBidirectionalEvent::get_MeanLength));
        fault.m_loss = orNoValue(get(section.get(), &IBidirectionalFiberSection::get_MeanLoss), 1000.0f);
        // The model keeps dB/m.
        const double attenuation = get(section.get(), &IBidirectionalFiberSection::get_MeanAttenuation);
        fault.m_attenuation = orNoValue(isNotSet(attenuation) ? attenuation : attenuation * 1000.0, 1000.0f);
    }
    return fault;
}

// A file of bidirectional fibres: the first one's first pair, A->B then B->A and their aligned faults.
std::optional<dockeeper::Document> pairDocument(ITraceStore* store)
{
    // A missing fibre, pair, trace of the pair or A->B fibre gives no document at all; half a pair
    // is not reported.
    auto fibers = get(store, &ITraceStore::get_BidirectionalFibers);
    if (!fibers || countOf(fibers) == 0)
        return std::nullopt;
    auto fiber = itemOf(fibers, 0);
    auto pairs = get(fiber.get(), &IBidirectionalFiber::get_BidirectionalTraces);
    if (!pairs || countOf(pairs) == 0)
        return std::nullopt;
    auto pair = itemOf(pairs, 0);
    auto ab = get(pair.get(), &IBidirectionalTrace::get_TraceAB);
    auto ba = get(pair.get(), &IBidirectionalTrace::get_TraceBA);
    auto fiberAB = get(fiber.get(), &IBidirectionalFiber::get_FiberAB);
    if (!ab || !ba || !fiberAB)
        return std::nullopt;
    dockeeper::Document document;
    readHeading(document, store, fiberAB.get(), ab.get());
    document.m_type = dockeeper::TypeBidirectional;
    document.m_bidirectionalCount = 1;
    document.m_acquisitions.push_back(acquisitionOf(ab.get()));
    document.m_acquisitions.push_back(acquisitionOf(ba.get()));
    // Built from the A->B trace alone, although the B->A trace may have another spacing or offset:
    // the aligned faults are placed along A->B.
    const SampleScale scale(ab.get());
    auto table = get(pair.get(), &IBidirectionalTrace::get_EventTable);
    // Entries are kept even when their legacy type is 0, unlike the events in acquisitionOf.
    for (LONG i = 0; table && i < countOf(table); ++i)
        document.m_alignedFaults.push_back(alignedFaultOf(itemOf(table, i).get(), scale));
    return document;
}

// Reads the file anew at each call and takes a UTF-8 path. A failure leaves as a ComError, which
// the public functions below turn into a text, an empty result or 0.
ComPtr<ITraceStore> loadStore(const std::string& path)
{
    auto converter = Create<ITraceTranscoder>(CLSID_TraceTranscoder);
    ComPtr<ITraceStore> store;
    call(converter.get(), &ITraceTranscoder::LoadFromFile, Bstr::fromUtf8(path), store.put());
    return store;
}

} // namespace

namespace {

// The documents the file manager saved in this run: a batch keeps each later acquisition of a
// file in a temporary file of its own, which its job then loads.
std::mutex g_keptMutex;
// Hold g_keptMutex for any access. The key is the exact path text, so two spellings of one path
// are two entries, and nothing here removes an entry during the run.
std::map<std::string, dockeeper::Document> g_kept;

} // namespace

// Writes no file: the document is copied into the map, where it replaces an earlier one for the
// same path. The result is true in every case.
bool KeepDocument(const dockeeper::Document& document, const std::string& path)
{
    std::lock_guard lock(g_keptMutex);
    g_kept[path] = document;
    return true;
}

// An empty text means that the file loads, not that it holds a trace: ReadTraceDocument can still
// return nothing for it.
std::string UnreadableReason(const std::string& path)
{
    try {
        loadStore(path);
        return {};
    } catch (const ComError& error) {
        return tool::problemText(error);
    }
}

std::optional<dockeeper::Document> ReadTraceDocument(const std::string& path)
{
    {
        // The copy is made while the lock is held. The block ends before the file is loaded, so a
        // slow load does not hold up KeepDocument on another thread.
        std::lock_guard lock(g_keptMutex);
        if (auto kept = g_kept.find(path); kept != g_kept.end())
            return kept->second;
    }
    try {
        auto store = loadStore(path);
        auto fibers = get(store.get(), &ITraceStore::get_Fibers);
        // Pairs are listed apart from the plain fibres, so an empty fibre list leads to the pair
        // reader. When both kinds are present, the plain fibres win.
        if (!fibers || countOf(fibers) == 0)
            return pairDocument(store.get());
        auto fiber = itemOf(fibers, 0);
        auto traces = get(fiber.get(), &IFiber::get_Traces);
        if (!traces || countOf(traces) == 0)
            return std::nullopt;
        dockeeper::Document document;
        readHeading(document, store.get(), fiber.get(), itemOf(traces, 0).get());
        // LegacyPrint.cpp goes by this type: outside the light style, several traces or a pair are
        // handed over for batch printing and a single trace as a plain file.
        document.m_type = countOf(traces) > 1 ? dockeeper::TypeMultiAcquisition : dockeeper::TypeSingle;
        for (LONG t = 0; t < countOf(traces); ++t)
            document.m_acquisitions.push_back(acquisitionOf(itemOf(traces, t).get()));
        return document;
    } catch (const ComError&) {
        // A failed load looks the same to the caller as a file without traces; UnreadableReason
        // supplies the cause.
        return std::nullopt;
    }
}

int FibresLeftOut(const std::string& path)
{
    try {
        auto fibers = get(loadStore(path).get(), &ITraceStore::get_Fibers);
        // Four fibres give 3, as the report takes the first. A single fibre, a file without plain
        // fibres and one that cannot be read give 0.
        return fibers && countOf(fibers) > 1 ? int(countOf(fibers)) - 1 : 0;
    } catch (const ComError&) {
        return 0;
    }
}

} // namespace legacy_print
