/*
 * Expands the two compressed streams of a "<T5>" file and maps them onto a new trace document.
 * ReadGnNettestFile checks the signature, has expand run each stream through the explode
 * callbacks, turns the first into text with ReadGnNotes and loads the second into a CGNTraceData.
 * GnDocumentBuilder then fills the document from that record in a fixed order, because later steps
 * use the trace object and the sample count left by earlier ones. Reading the events also writes
 * moved cursors and merged values back into the record, so the record is working data and not a
 * constant source.
 */
#include "files/TraceTranscoder/GnTraceFile.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/DerivedValues.h"
#include "files/TraceTranscoder/FiberDefaults.h"
#include "files/TraceTranscoder/GnTraceData.h"
#include "files/TraceTranscoder/SorUnits.h"
#include "files/TraceTranscoder/StandardRecord.h"
#include "files/TraceTranscoder/TranscoderErrors.h"
#include "platform/com/LittleEndian.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <dlfcn.h>

namespace transcoder {
namespace {

// The PKWARE Data Compression Library's explode, as Debian's StormLib carries it (it installs
// no header for it).
using ExplodeFunction = unsigned int (*)(unsigned int (*readBuffer)(char*, unsigned int*, void*),
    void (*writeBuffer)(char*, unsigned int*, void*), char* workBuffer, void* parameter);

// StormLib and the libraries it needs take longer to load than a whole trace of another format
// takes to read: it is loaded on the first GN Nettest file, by its run-time name, and kept.
ExplodeFunction explodeFunction()
{
    // The initializer runs once per process and its result is kept either way: after a failed load
    // the pointer stays null and each later call raises the error below without trying again. The
    // library is not closed, since the kept pointer leads into it.
    static const auto function = [] {
        void* library = ::dlopen(TRANSCODER_STORM_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        return library ? reinterpret_cast<ExplodeFunction>(::dlsym(library, "explode")) : nullptr;
    }();
    if (!function)
        raiseTranscoderError(E_CANNOT_LOAD_LIBRARY, std::string(TRANSCODER_STORM_LIBRARY));
    return function;
}

constexpr std::uint32_t kInvalidData = 61445;
constexpr std::uint32_t kFileCorrupt = 61457;
// Room for 180 notes of 54 bytes; a stream that expands to more is refused as corrupt.
constexpr std::size_t kNotesCapacity = 9720;
constexpr std::size_t kRecordCapacity = 64000;
constexpr std::size_t kNotesStart = 8;
constexpr std::size_t kNoteSize = 54;
// The library's state record is 12596 bytes with 32-bit pointers; 64-bit ones need more room.
constexpr std::size_t kWorkBufferSize = 65536;

// Shared state of the two explode callbacks, handed through as their untyped parameter. It keeps
// consumed at or below the input size and output at or below capacity, so the subtractions in
// readInput and writeOutput cannot wrap.
struct ExplodeStreams {
    std::span<const std::uint8_t> input;
    std::size_t consumed = 0;
    std::vector<std::uint8_t> output;
    std::size_t capacity = 0;
    bool overflow = false;
};

// Hands over the next piece of input, at most *size bytes. At the end of the input it answers 0,
// which is how explode learns that nothing follows.
unsigned int readInput(char* buffer, unsigned int* size, void* parameter)
{
    auto& streams = *static_cast<ExplodeStreams*>(parameter);
    const auto count = std::min<std::size_t>(*size, streams.input.size() - streams.consumed);
    if (count > 0)
        std::memcpy(buffer, streams.input.data() + streams.consumed, count);
    streams.consumed += count;
    return static_cast<unsigned int>(count);
}

void writeOutput(char* buffer, unsigned int* size, void* parameter)
{
    auto& streams = *static_cast<ExplodeStreams*>(parameter);
    // The callback has no result with which to stop the library, so an overflow is remembered and
    // all later pieces are dropped. A piece is taken whole or not at all: with 63000 of 64000
    // bytes filled, a piece of 4096 sets the flag and leaves the output at 63000.
    if (streams.overflow || *size > streams.capacity - streams.output.size()) {
        streams.overflow = true;
        return;
    }
    streams.output.insert(streams.output.end(), buffer, buffer + *size);
}

// The stream from `start` on, expanded whole into at most `capacity` bytes; a stream that is cut
// short or expands beyond the capacity is the corrupt file's error.
std::vector<std::uint8_t> expand(std::span<const std::uint8_t> file, std::size_t start, std::size_t capacity,
    const std::string& fileName)
{
    // Checked before the library is loaded, and needed because subspan has no defined result for a
    // start beyond the end.
    if (start >= file.size())
        raiseTranscoderError(FileErrorToHResult(kFileCorrupt), fileName, kFileCorrupt);
    const auto explode = explodeFunction();
    ExplodeStreams streams { file.subspan(start), 0, {}, capacity, false };
    std::vector<char> work(kWorkBufferSize);
    // Both tests are needed: explode can report success although writeOutput has dropped data, and
    // only the overflow flag tells of that.
    if (explode(readInput, writeOutput, work.data(), &streams) != 0 || streams.overflow)
        raiseTranscoderError(FileErrorToHResult(kFileCorrupt), fileName, kFileCorrupt);
    return std::move(streams.output);
}

// The notes are single bytes of the instrument's Western code page.
std::u16string latin1(const std::string& text)
{
    std::u16string wide;
    // The cast through unsigned char keeps bytes from 0x80 up in range: 0xE9 becomes U+00E9, where
    // a signed char would be extended to 0xFFE9.
    for (const char c : text)
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    return wide;
}

std::int16_t fileS16(std::span<const std::uint8_t> file, std::size_t at)
{
    return static_cast<std::int16_t>(readU16(file, at));
}

// An event as the trace's event list holds it: internal type and status bits, cursors as
// sample indexes, values in dB.
struct GnEvent {
    int type = 0;
    // Two bits are used: 0x40 for the record's status mark and 0x02 for the fibre end.
    // physicalEvent translates them to 16 and 4 in the model's status.
    int status = 0;
    int cursorA = 0;
    int cursorB = 0;
    double loss = 0.0;
    // Marks a reflectance that was not read; physicalEvent writes it as kNotSet.
    double reflectance = -1000.0;
    double curveLevel = 0.0;
};

// Builds one document from one record. The record is held by reference and must outlive the
// builder; readEvents changes it, so a second build from the same record would start from cursors
// already moved and add merged losses again.
class GnDocumentBuilder {
public:
    GnDocumentBuilder(CGNTraceData& record, std::string notes, DerivedValues* measurements)
        : m_record(record), m_notes(std::move(notes)), m_measurements(measurements)
    {
    }

    // Creates the chain from document to trace first, since each map step writes to m_trace.
    // mapSamples has to run before mapRecords and mapEvents, which take m_sampleCount from it;
    // before that it is 0, and every event would be rejected as outside the trace.
    ComPtr<ITraceStore> build(std::span<const std::uint8_t> file)
    {
        auto document = Create<ITraceStore>(CLSID_TraceStore);
        auto fibers = Create<IFiberCollection>(CLSID_FiberCollection);
        put(document.get(), &ITraceStore::put_Fibers, fibers.get());
        auto fiber = Create<IFiber>(CLSID_Fiber);
        call(fibers.get(), &IFiberCollection::Add, fiber.get());
        auto traces = Create<ITraceCollection>(CLSID_TraceCollection);
        put(fiber.get(), &IFiber::put_Traces, traces.get());
        m_trace = Create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
        call(traces.get(), &ITraceCollection::Add, m_trace.get());
        put(fiber.get(), &IFiber::put_FiberCode, static_cast<EFiberCode>(m_record.GetFiberMode()));

        mapSettings();
        mapSamples();
        mapModule();
        mapFiberCharacteristics();
        mapRecords();
        mapEvents();
        // The input file is also stored whole and unchanged with the trace, still compressed.
        put(require<IBinaryBlock>(m_trace).get(), &IBinaryBlock::put_BinaryBlock,
            SafeArrayValue::fromSpan(file).get());
        return document;
    }

private:
    void mapSettings()
    {
        put(m_trace.get(), &ITrace::put_Comment, Bstr(std::u16string_view(latin1(m_notes))));
        put(m_trace.get(), &ISinglePulseTrace::put_SamplingPeriod, m_record.GetSamplingPeriod());
        put(m_trace.get(), &ITrace::put_DisplayRange, static_cast<double>(m_record.GetDisplayRange()));
        // The instrument kept its time 8 hours ahead of UTC.
        put(m_trace.get(), &ITrace::put_Date, dateFromUnixTime(m_record.GetAcquisitionSeconds() - 28800.0));
        auto settings = require<IAcquisitionSettings>(m_trace);
        put(settings.get(), &IAcquisitionSettings::put_RealTime, VARIANT_FALSE);
        put(settings.get(), &IAcquisitionSettings::put_Duration, static_cast<LONG>(m_record.GetAcquisitionTime()));
        // The model takes seconds and metres: a pulse of 100 ns is stored as 1e-7, a range of 40
        // km as 40000 and a wavelength of 1550 nm as 1.55e-6.
        put(settings.get(), &IAcquisitionSettings::put_Pulse, m_record.GetPulseWidth() * 1e-9);
        put(settings.get(), &IAcquisitionSettings::put_Range, m_record.GetDistanceRange() * 1000.0);
        put(settings.get(), &IAcquisitionSettings::put_Wavelength, m_record.GetWavelength() * 1e-9);
        auto thresholds = require<IEventDetectionThresholds>(m_trace);
        put(thresholds.get(), &IEventDetectionThresholds::put_EndOfFiber, m_record.GetEndOfFiberThreshold());
        put(thresholds.get(), &IEventDetectionThresholds::put_Reflectance, m_record.GetReflectanceThreshold());
        put(thresholds.get(), &IEventDetectionThresholds::put_SpliceLoss, m_record.GetSpliceLossThreshold());
        put(m_trace.get(), &ISinglePulseTrace::put_ExpectedInjection, m_record.GetExpectedInjection());
    }

    // 1/340 dB into the data model's 1/1024 dB; levels past its 64 dB stay at the top.
    void mapSamples()
    {
        const int first = m_record.GetFirstSampleIndex();
        m_sampleCount = m_record.GetSampleCount();
        std::vector<std::uint16_t> raw(static_cast<std::size_t>(m_sampleCount));
        // The product is formed in int, where even 65535 * 1024 fits, and divided last to keep
        // precision. A raw 340 (1 dB) gives 1024; a raw 21760 (64 dB) gives 65536 and is held at
        // 65535, as the cast to 16 bits would otherwise turn it into 0.
        for (int i = 0; i < m_sampleCount; ++i)
            raw[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(std::min(m_record.GetRawSample(first + i) * 1024 / 340, 65535));
        put(require<IRawSamples>(m_trace).get(), &IRawSamples::put_RawSamples,
            SafeArrayValue::fromSpan(std::span<const std::uint16_t>(raw)).get());
    }

    void mapModule()
    {
        auto module = Create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
        put(m_trace.get(), &ITrace::put_ModuleInformation, module.get());
        put(module.get(), &IModuleInformation::put_ModelName, Bstr(u"GN NetTest"));
        put(module.get(), &IModuleOrcaInformation::put_ModelNumber, 45);
        put(module.get(), &IModuleInformation::put_FiberCode, static_cast<EFiberCode>(m_record.GetFiberMode()));
    }

    void mapFiberCharacteristics()
    {
        auto sections = Create<IPhysicalFiberSectionCharacteristicsCollection>(
            CLSID_PhysicalFiberSectionCharacteristicsCollection);
        m_section = Create<IPhysicalFiberSectionCharacteristics>(
            CLSID_PhysicalFiberSectionCharacteristics);
        put(m_section.get(), &IPhysicalFiberSectionCharacteristics::put_StartPosition, 0.0);
        put(m_section.get(), &IPhysicalFiberSectionCharacteristics::put_Ior, m_record.GetGroupIndex());
        put(m_section.get(), &IPhysicalFiberSectionCharacteristics::put_Rbs, m_record.GetBackscatter());
        put(m_section.get(), &IPhysicalFiberSectionCharacteristics::put_HelixFactor, 0.0);
        // The fibre code exists only on the second interface, so a section without that interface
        // goes without the code.
        if (auto section2 = m_section.as<IPhysicalFiberSectionCharacteristics2>())
            put(section2.get(), &IPhysicalFiberSectionCharacteristics2::put_FiberCode, static_cast<EFiberCode>(m_record.GetFiberMode()));
        const auto attenuation = DefaultAttenuation(m_record.GetWavelength() * 1e-9, m_record.GetFiberMode());
        call(m_section.get(), &IPhysicalFiberSectionCharacteristics::ChangeFiberAttenuation, attenuation.minimum,
            attenuation.maximum, attenuation.typical);
        call(sections.get(), &IPhysicalFiberSectionCharacteristicsCollection::Add, m_section.get());
        put(m_trace.get(), &ITrace::put_PhysicalFiberCharacteristics, sections.get());
    }

    void mapRecords()
    {
        auto records = Create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
        put(m_trace.get(), &ISinglePulseTrace::put_AcquisitionDatas, records.get());
        StandardRecordValues values;
        values.samplingPeriod = m_record.GetSamplingPeriod();
        values.pulse = m_record.GetPulseWidth() * 1e-9;
        values.nominalWavelength = values.exactWavelength = m_record.GetWavelength() * 1e-9;
        // The record counts averages in unsigned 32 bits and the model in a signed LONG; larger
        // counts are held at the LONG maximum instead of turning negative.
        values.averages = static_cast<LONG>(std::min<std::uint32_t>(m_record.GetNumberOfAverages(), 0x7FFFFFFF));
        values.sampleCount = m_sampleCount;
        values.usedPortion = m_sampleCount > 0;
        // The single trace is described by three records, one per gain, which differ only in the
        // gain passed to FillStandardRecord.
        for (auto gain : { LowGain, NormalGain, HighGain }) {
            auto record = Create<IAcquisitionData>(CLSID_AcquisitionData);
            FillStandardRecord(record.get(), gain, values);
            call(records.get(), &IAcquisitionDataCollection::Add, record.get());
        }
    }

    // Overlapping records are parted, or merged into the first, as the instrument's own reader
    // did; the event list takes one event per sample.
    std::vector<GnEvent> readEvents()
    {
        const int n = m_record.GetNumberOfEvents();
        const int count = m_sampleCount;
        std::vector<GnEvent> events;
        for (int k = 0; k < n; ++k) {
            // Kept apart from a, which the repair below may move: a record stored at 999 with a
            // cursor B of 1 can end up at 0, yet must not be taken for the launch event.
            const int storedA = m_record.GetCursorA(k);
            int a = storedA;
            int b = m_record.GetCursorB(k);
            // An empty or reversed span is widened to one sample, forwards if there is room. With
            // 1000 samples, 500/500 becomes 500/501, while 999/999 becomes 998/999.
            if (a >= b) {
                if (a + 1 < count)
                    b = a + 1;
                else if (b > 0)
                    a = b - 1;
            }
            // Has to come before the values are read below, because a merge rewrites the type,
            // loss, reflectance and status mark of record k.
            if (k + 1 < n)
                partFromNext(k, a, b, count);
            GnEvent event;
            event.cursorA = a;
            event.cursorB = b;
            event.loss = m_record.GetEventLoss(k);
            // The first record never gets a reflectance. If it is stored at sample 0 it becomes
            // type 8 with the expected injection as its curve level, whatever type the record
            // holds.
            if (k > 0) {
                event.reflectance = m_record.GetEventReflectance(k);
                event.type = m_record.GetEventType(k);
            } else if (storedA == 0) {
                event.curveLevel = m_record.GetExpectedInjection();
                event.type = 8;
            } else {
                event.type = m_record.GetEventType(k);
            }
            if (m_record.HasStatusMark(k))
                event.status |= 0x40;
            // Either the raw type 4 or the end mark makes this the fibre end, and its measured
            // loss is then replaced by the end-of-fibre threshold. The raw type is asked here
            // because event.type may hold a converted value.
            if (m_record.GetRawEventType(k) == 4 || m_record.HasEndMark(k)) {
                event.status |= 0x02;
                event.loss = m_record.GetEndOfFiberThreshold();
            }
            if (accepts(events, event, count))
                events.push_back(event);
        }
        // mapEvents relies on ascending cursors: the first event gives the origin, and each
        // section joins an event to the next one along the fibre.
        std::stable_sort(events.begin(), events.end(), [](const GnEvent& x, const GnEvent& y) { return x.cursorA < y.cursorA; });
        return events;
    }

    // Tries three remedies in turn and stops at the first that applies: shorten this span, move
    // the next start, or merge. Cursor b is changed for the caller only, while a moved start goes
    // into the record, where the next turn of the loop in readEvents reads it.
    void partFromNext(int k, int a, int& b, int count)
    {
        const int a2 = m_record.GetCursorA(k + 1);
        const int b2 = m_record.GetCursorB(k + 1);
        // The second case is a next record that touches this one and is itself empty at the last
        // sample. With 1000 samples, b = 998 and a next span of 999/999, readEvents would widen
        // that record to 998/999 and so back onto b.
        const bool overlap = b >= a2 || (b + 1 == a2 && a2 >= b2 && b2 >= count - 1);
        if (!overlap)
            return;
        // Needs a span of at least three samples, so that one remains: 100/110 before a start at
        // 109 becomes 100/108.
        if (b > 1 && a < b - 2) {
            b -= 2;
            return;
        }
        // The next record gives up its first sample if at least one is left to it: 100/102
        // followed by 101/110 makes the next one 102/110.
        if (a2 + 1 < b2) {
            m_record.SetCursorA(k + 1, static_cast<std::int16_t>(a2 + 1));
            return;
        }
        // Both spans are too short to cut, as in 100/102 followed by 101/102. The merged event
        // then ends where the next record ended.
        mergeNext(k);
        b = b2;
    }

    void mergeNext(int k)
    {
        const auto typeOf = [&](int i) { return m_record.GetRawEventType(i); };
        // The order of the two type rules counts, since the second reads record k after the first
        // may have written it. A 3 followed by a 4 becomes 4 and stays so; a 4 followed by a 3
        // ends as 3.
        if (typeOf(k) == 4 || typeOf(k + 1) == 4)
            m_record.SetEventType(k, 4);
        if (typeOf(k) == 3 || typeOf(k) == 1 || typeOf(k + 1) == 3 || typeOf(k + 1) == 1)
            m_record.SetEventType(k, 3);
        // The higher reflectance wins. Record 0 is left out, as readEvents takes no reflectance
        // from it.
        if (k > 0 && m_record.GetRawReflectance(k) < m_record.GetRawReflectance(k + 1))
            m_record.SetRawReflectance(k, m_record.GetRawReflectance(k + 1));
        if (m_record.HasStatusMark(k + 1))
            m_record.SetStatusMark(k);
        m_record.SetRawLoss(k, static_cast<std::int16_t>(m_record.GetRawLoss(k) + m_record.GetRawLoss(k + 1)));
    }

    // Refuses a start outside the samples and a start already taken, so of two records on one
    // sample the earlier in the file stays. In a trace without samples nothing is accepted, and
    // mapEvents then sets no event table.
    static bool accepts(const std::vector<GnEvent>& events, const GnEvent& event, int count)
    {
        if (event.cursorA < 0 || event.cursorA >= count)
            return false;
        return std::none_of(events.begin(), events.end(), [&](const GnEvent& other) { return other.cursorA == event.cursorA; });
    }

    double distanceOf(double index)
    {
        return SampleToDistance(index, m_record.GetSamplingPeriod(), m_record.GetGroupIndex(), 0.0, 0.0);
    }

    // Fills the table alternately with an event and the section to the next one, so n events give
    // 2n - 1 entries. Positions count from the first event. The totals are stored last, once the
    // trace has its table.
    void mapEvents()
    {
        auto events = readEvents();
        if (events.empty())
            return;
        // The span runs from the first event to the fibre end, or to the last event.
        auto end = std::find_if(events.begin(), events.end(), [](const GnEvent& e) { return e.status & 0x02; });
        const auto spanEnd = end == events.end() ? events.size() - 1 : static_cast<std::size_t>(end - events.begin());
        const double origin = distanceOf(events.front().cursorA);
        auto table = Create<IEventCollection>(CLSID_EventCollection);
        for (std::size_t i = 0; i < events.size(); ++i) {
            // A single event gets both marks, 64 | 128 = 192. Events behind the fibre end are
            // still added, but without a span mark.
            const int span = (i == 0 ? 64 : 0) | (i == spanEnd ? 128 : 0);
            call(table.get(), &IEventCollection::Add, physicalEvent(events[i], span, origin).get());
            if (i + 1 < events.size())
                call(table.get(), &IEventCollection::Add, section(events[i], events[i + 1], origin).get());
        }
        put(m_trace.get(), &ITrace::put_EventTable, table.get());
        StoreSpanTotals(m_trace.get(), m_measurements);
    }

    // Converts one event; e.status and the lookup tables are combined with the span mark. A launch
    // event of type 8 that opens the span gets 64 | 8 = 72, and 88 if it also carries the status
    // mark.
    ComPtr<IPhysicalEvent> physicalEvent(const GnEvent& e, int spanStatus, double origin)
    {
        static constexpr int kTypes[] = { 0, 1, 2, 0, 3, 3, 4, 3, 3, 5, 3 };
        static constexpr int kTypeStatus[] = { 0, 0, 0, 0, 0, 0, 0, 1, 8, 0, 2 };
        // Types outside the tables are treated as 0, which keeps the lookups in range and leaves
        // the model's type unset.
        const int t = e.type >= 0 && e.type <= 10 ? e.type : 0;
        int status = spanStatus | kTypeStatus[t] | ((e.status & 0x02) ? 4 : 0) | ((e.status & 0x40) ? 16 : 0);
        auto event = Create<IPhysicalEvent>(CLSID_PhysicalEvent);
        if (kTypes[t] != 0)
            put(event.get(), &IPhysicalEvent::put_Type, static_cast<EEventType>(kTypes[t]));
        put(event.get(), &IPhysicalEvent::put_Status, static_cast<LONG>(status));
        if (t == 8)
            put(m_trace.get(), &ITrace::put_InjectionLevel, e.curveLevel);
        put(event.get(), &IPhysicalEvent::put_SubCursorA, static_cast<LONG>(e.cursorA));
        put(event.get(), &IPhysicalEvent::put_CursorA, static_cast<LONG>(e.cursorA));
        put(event.get(), &IPhysicalEvent::put_CursorB, static_cast<LONG>(e.cursorB));
        put(event.get(), &IPhysicalEvent::put_SubCursorB, static_cast<LONG>(e.cursorB));
        put(event.get(), &IPhysicalEvent::put_CurveLevel, e.curveLevel);
        put(event.get(), &IPhysicalEvent::put_Loss, e.loss);
        put(event.get(), &IPhysicalEvent::put_Reflectance, e.reflectance == -1000.0 ? kNotSet : e.reflectance);
        put(event.get(), &IPhysicalEvent::put_LocalNoise, kNotSet);
        put(event.get(), &IEvent::put_Position, distanceOf(e.cursorA) - origin);
        return event;
    }

    // Runs from cursor A of one event to cursor A of the next, not from cursor B, so neighbouring
    // sections meet without a gap. No loss is computed here, and it is stored as kNotSet.
    ComPtr<IFiberSection> section(const GnEvent& from, const GnEvent& to, double origin)
    {
        auto section = Create<IFiberSection>(CLSID_FiberSection);
        put(section.get(), &IFiberSection::put_CursorA, static_cast<LONG>(from.cursorA));
        put(section.get(), &IFiberSection::put_CursorB, static_cast<LONG>(to.cursorA));
        put(section.get(), &IFiberSection::put_Loss, kNotSet);
        put(section.get(), &IEvent::put_Position, distanceOf(from.cursorA) - origin);
        put(section.get(), &IEvent::put_Length, distanceOf(to.cursorA) - distanceOf(from.cursorA));
        return section;
    }

    CGNTraceData& m_record;
    std::string m_notes;
    DerivedValues* m_measurements;
    ComPtr<ISinglePulseTrace> m_trace;
    ComPtr<IPhysicalFiberSectionCharacteristics> m_section;
    int m_sampleCount = 0;
};

} // namespace

// Level 0 starts a new line and resets the depth; a level above the depth starts one and becomes
// the depth; any other level continues the line. Levels 1, 1, 2, 0 thus give three lines, the
// second note joining the first. A first note always begins with a line break.
std::uint32_t ReadGnNotes(std::span<const std::uint8_t> bytes, std::string& text)
{
    text.clear();
    unsigned depth = 0;
    for (std::size_t at = 0; at < bytes.size(); at += kNoteSize) {
        // A last record cut short reads its missing bytes as 0.
        std::uint8_t note[kNoteSize] {};
        std::memcpy(note, bytes.data() + at, std::min(kNoteSize, bytes.size() - at));
        const auto level = static_cast<std::int8_t>(note[0]);
        if (level == 0) {
            text += "\r\n";
            depth = 0;
        }
        // The level is compared as an unsigned byte, so a negative one counts as a deep level: -1
        // is 255.
        if (static_cast<std::uint8_t>(level) > depth) {
            text += "\r\n";
            depth = static_cast<std::uint8_t>(level);
        }
        // Lengths 0 to 53 are accepted although a note has only 50 bytes after its 4-byte head;
        // the copy below is held to 50 and also ends at a zero byte.
        const auto length = static_cast<std::int8_t>(note[2]);
        if (length < 0 || length >= static_cast<int>(kNoteSize))
            return kInvalidData;
        const auto* field = reinterpret_cast<const char*>(note + 4);
        text.append(field, strnlen(field, std::min<std::size_t>(static_cast<std::size_t>(length), 50)));
    }
    return 0;
}

ComPtr<ITraceStore> ReadGnNettestFile(std::span<const std::uint8_t> file, const std::string& fileName,
    DerivedValues* measurements)
{
    // Null means another format and is no error. The 8 bytes asked for cover the signature and the
    // 16-bit offset read at 4.
    if (file.size() < 8 || std::memcmp(file.data(), "<T5>", 4) != 0)
        return nullptr;
    const auto notesBytes = expand(file, kNotesStart, kNotesCapacity, fileName);
    std::string notes;
    if (const auto code = ReadGnNotes(notesBytes, notes))
        raiseTranscoderError(FileErrorToHResult(code), fileName, code);
    // The offset is signed and counts from byte 14: a stored 500 puts the record's stream at 514.
    // A negative sum is raised to 0 before it becomes unsigned.
    const auto recordStart = static_cast<std::size_t>(std::max<int>(fileS16(file, 4) + 14, 0));
    CGNTraceData record;
    record.SetData(expand(file, recordStart, kRecordCapacity, fileName));
    // Has to pass before the builder runs, which reads event records and samples by index on the
    // strength of it.
    if (!record.IsComplete())
        raiseTranscoderError(FileErrorToHResult(kFileCorrupt), fileName, kFileCorrupt);
    return GnDocumentBuilder(record, std::move(notes), measurements).build(file);
}

} // namespace transcoder
