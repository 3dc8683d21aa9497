/*
 * Converts between trace files, which a function library reads and writes, and the document's tree
 * of COM objects. The library works on a current slot and, inside it, a current acquisition,
 * sub-acquisition and event, so a get or set applies to whatever was selected last and the
 * selecting calls must come first. Loading fills a slot from the file and copies it into new
 * objects; saving fills a slot from the objects and then writes the file. Wavelengths and pulses
 * change unit on the way, and absent losses and reflectances change between the library's 1000 and
 * the document's kNotSet.
 */
#include "files/TraceTranscoder/TraceFileDocument.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/DerivedValues.h"
#include "files/TraceTranscoder/FiberDefaults.h"
#include "files/TraceTranscoder/SorUnits.h"
#include "files/TraceTranscoder/StandardRecord.h"
#include "files/TraceTranscoder/TraceFileLibrary.h"
#include "files/TraceTranscoder/TranscoderErrors.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace transcoder {
namespace {

// The load result that is answered with a null document instead of an error.
constexpr std::uint32_t kUnknownFile = 0x20000001;
// The library's number for an absent value. Losses use it as it is; reflectances are written with
// a minus sign and accepted with either sign.
constexpr double kNone = 1000.0;
// Bits of the library's event status. They correspond to 64 and 128 in the document's status.
constexpr std::uint16_t kSpanStart = 0x800;
constexpr std::uint16_t kSpanEnd = 0x1000;
// The library's event type for a stretch of fiber between two cursors; the other types become
// physical events.
constexpr int kSection = 3;

// Takes a free slot for one load or save and clears it however the call ends.
class SlotScope {
public:
    // Makes the free slot current at once, so the calls that follow need not name it.
    explicit SlotScope(const TraceFileFunctions& library)
        : m_library(library), m_slot(library.file_FindNextAvailableIndex())
    {
        m_library.file_SetCurrentIndex(m_slot);
    }
    // A copy would clear the same slot twice, possibly after another call had taken it.
    SlotScope(const SlotScope&) = delete;
    SlotScope& operator=(const SlotScope&) = delete;
    // Runs on a raised error too, so a failed load or save does not keep its slot occupied.
    ~SlotScope() { m_library.file_ClearMemoryOfIndex(m_slot); }

private:
    const TraceFileFunctions& m_library;
    std::int32_t m_slot;
};

// The file code is used twice: to choose the HRESULT and as the detail passed along with the path.
[[noreturn]] void raiseFileError(std::uint32_t error, const std::string& path)
{
    const auto code = SystemErrorToFileCode(error);
    raiseTranscoderError(FileErrorToHResult(code), path, code);
}

Bstr text(const char* value)
{
    // A null pointer from the library becomes an empty string, so callers can pass its results
    // straight in.
    return Bstr::fromUtf8(value ? value : "");
}

std::string narrow(const Bstr& value)
{
    return value.utf8();
}

// The exact comparison works because 1000 has an exact form in both float and double, so widening
// the library's value does not change it.
double notSet(double value, double none)
{
    return value == none ? kNotSet : value;
}

// The way back from notSet. It tests for NaN because a NaN is not equal to itself and a comparison
// would not find it.
double orNone(double value, double none)
{
    return std::isnan(value) ? none : value;
}

// Maps the group reported by file_Load to the document's format. Groups other than 1 to 5, such as
// 0 or 6, count as BellcoreOthers.
ESaveFormat formatOfGroup(std::uint32_t group)
{
    switch (group) {
    case 1:
        return Qvt270;
    case 2:
        return Bellcore;
    case 3:
        return Tektronix;
    case 4:
        return LaserPrecision;
    case 5:
        return Qvt250;
    default:
        return BellcoreOthers;
    }
}

// A date of the library's acquisition: its calendar fields in local time.
DATE acquisitionDate(const TraceFileFunctions& l)
{
    std::tm fields {};
    // std::tm counts years from 1900 and months from 0, so March 2009 is stored as 109 and 2.
    fields.tm_year = l.data_GetDateItemOfAcquisition(1) - 1900;
    fields.tm_mon = l.data_GetDateItemOfAcquisition(2) - 1;
    fields.tm_mday = l.data_GetDateItemOfAcquisition(3);
    fields.tm_hour = l.data_GetTimeItemOfAcquisition(4);
    fields.tm_min = l.data_GetTimeItemOfAcquisition(5);
    fields.tm_sec = l.data_GetTimeItemOfAcquisition(6);
    // A negative value leaves it to mktime to find out whether daylight saving time applied on
    // that date.
    fields.tm_isdst = -1;
    // Day 0 is taken as no date. Without this test mktime would turn it into the last day of the
    // month before.
    if (fields.tm_mday == 0)
        return 0.0;
    return dateFromUnixTime(static_cast<double>(std::mktime(&fields)));
}

// Builds the document from the current slot. The fields hold the values of the trace being read
// and are replaced for each new one, so the part readers work only after readTrace has set them.
class TraceFileReader {
public:
    TraceFileReader(const TraceFileFunctions& library, DerivedValues* measurements)
        : m_l(library), m_measurements(measurements)
    {
    }

    // Makes one document with one fiber and puts every sub-acquisition into it as a trace of its
    // own: two acquisitions with three sub-acquisitions each give six traces in a row.
    ComPtr<ITraceStore> read()
    {
        auto document = createObject<ITraceStore>(CLSID_TraceStore);
        auto fibers = createObject<IFiberCollection>(CLSID_FiberCollection);
        put(document.get(), &ITraceStore::put_Fibers, fibers.get());
        auto fiber = createObject<IFiber>(CLSID_Fiber);
        call(fibers.get(), &IFiberCollection::Add, fiber.get());
        auto traces = createObject<ITraceCollection>(CLSID_TraceCollection);
        put(fiber.get(), &IFiber::put_Traces, traces.get());
        for (int a = 0; a < m_l.data_GetNbOfAcquisition(); ++a) {
            m_l.data_SetAcqIndex(a);
            // The fiber's names are taken from the first acquisition, which must already be
            // selected here.
            if (a == 0)
                readFiber(fiber.get());
            // An acquisition that reports no sub-acquisitions still holds one trace, hence the
            // minimum of 1.
            for (int s = 0; s < std::max<int>(m_l.data_GetNbOfSubAcquisition(), 1); ++s) {
                m_l.data_SetSubAcqIndex(s);
                call(traces.get(), &ITraceCollection::Add, readTrace(fiber.get()).get());
            }
        }
        return document;
    }

private:
    void readFiber(IFiber* fiber)
    {
        put(fiber, &IFiber::put_Cable, text(m_l.data_GetCableId()));
        put(fiber, &IFiber::put_Identifier, text(m_l.data_GetFiberId()));
        put(fiber, &IFiber::put_LocationA, text(m_l.data_GetLocationA()));
        put(fiber, &IFiber::put_LocationB, text(m_l.data_GetLocationB()));
        put(fiber, &IFiber::put_FiberCode, static_cast<EFiberCode>(m_l.data_GetLaserMode()));
    }

    // Reads the axis values first because distances and records depend on them. Samples come
    // before records, which need their count, and events come last, because the span totals are
    // computed from the finished trace.
    ComPtr<ISinglePulseTrace> readTrace(IFiber*)
    {
        m_trace = createObject<ISinglePulseTrace>(CLSID_SinglePulseTrace);
        m_offset = m_l.data_GetAcquisitionOffset();
        m_samplingPeriod = m_l.data_GetDeltaT();
        m_groupIndex = m_l.data_GetIOR();
        m_helix = m_l.data_GetHelixFactor();
        readSettings();
        readModule();
        readFiberCharacteristics();
        readSamples();
        readRecords();
        readEvents();
        return m_trace;
    }

    void readSettings()
    {
        put(m_trace.get(), &ISinglePulseTrace::put_SamplingPeriod, m_samplingPeriod);
        put(m_trace.get(), &ITrace::put_DisplayRange, static_cast<double>(m_l.data_GetDisplayRange()));
        put(m_trace.get(), &ITrace::put_Comment, text(m_l.data_GetComments()));
        put(m_trace.get(), &ITrace::put_Date, acquisitionDate(m_l));
        put(m_trace.get(), &ITrace::put_RmsNoise, static_cast<double>(m_l.data_GetNormalNoiseFloorRMS()));
        put(m_trace.get(), &ISinglePulseTrace::put_ExpectedInjection, static_cast<double>(m_l.data_GetExpectedInjection()));
        put(m_trace.get(), &ISinglePulseTrace::put_InjectionCorrection, static_cast<double>(m_l.data_GetInjLevelCorrection()));
        // Settings and thresholds are further interfaces of the trace itself, so these values need
        // no put on the trace afterwards, unlike the job object below.
        auto settings = require<IAcquisitionSettings>(m_trace);
        // The library gives nanometres and the document keeps metres: 1550 becomes 1.55e-6. The
        // pulse goes from nanoseconds to seconds in the same way.
        put(settings.get(), &IAcquisitionSettings::put_Wavelength, m_l.data_GetWavelengthReal() * 1e-9);
        put(settings.get(), &IAcquisitionSettings::put_Pulse, m_l.data_GetPulseWidth() * 1e-9);
        put(settings.get(), &IAcquisitionSettings::put_Range, static_cast<double>(m_l.data_GetDistanceRange()));
        // Minutes become whole seconds. The half second makes the cast round: 0.05 minutes that
        // come out just under 3 seconds give 3, not 2.
        put(settings.get(), &IAcquisitionSettings::put_Duration, static_cast<LONG>(m_l.data_GetAcqTimeMinutes() * 60 + 0.5));
        put(settings.get(), &IAcquisitionSettings::put_Offset, static_cast<LONG>(m_offset));
        auto thresholds = require<IEventDetectionThresholds>(m_trace);
        put(thresholds.get(), &IEventDetectionThresholds::put_SpliceLoss, m_l.data_GetSpliceLossThreshold());
        put(thresholds.get(), &IEventDetectionThresholds::put_Reflectance, m_l.data_GetReflectanceThreshold());
        put(thresholds.get(), &IEventDetectionThresholds::put_EndOfFiber, m_l.data_GetEndOfFiberThreshold());
        auto job = createObject<IJobInformation>(CLSID_JobInformation);
        put(job.get(), &IJobInformation::put_CustomerName, text(m_l.data_GetCustomerName()));
        put(job.get(), &IJobInformation::put_Identifier, text(m_l.data_GetJobNumber()));
        put(m_trace.get(), &ITrace::put_JobInformation, job.get());
    }

    void readModule()
    {
        auto module = createObject<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
        put(module.get(), &IModuleInformation::put_ModelName, text(m_l.data_GetModelNameA()));
        put(module.get(), &IModuleInformation::put_ModelType, text(m_l.data_GetModelType()));
        put(module.get(), &IModuleInformation::put_SerialNumber, text(m_l.data_GetSerialNumberA()));
        put(module.get(), &IModuleInformation::put_FiberCode, static_cast<EFiberCode>(m_l.data_GetLaserMode()));
        put(module.get(), &IModuleOrcaInformation::put_ModelNumber, static_cast<LONG>(m_l.data_GetModelNumber()));
        put(m_trace.get(), &ITrace::put_ModuleInformation, module.get());
    }

    void readFiberCharacteristics()
    {
        // The whole trace is described as one section starting at 0, with one index, backscatter
        // and helix factor.
        auto sections = createObject<IPhysicalFiberSectionCharacteristicsCollection>(
            CLSID_PhysicalFiberSectionCharacteristicsCollection);
        auto section = createObject<IPhysicalFiberSectionCharacteristics>(CLSID_PhysicalFiberSectionCharacteristics);
        put(section.get(), &IPhysicalFiberSectionCharacteristics::put_StartPosition, 0.0);
        put(section.get(), &IPhysicalFiberSectionCharacteristics::put_Ior, m_groupIndex);
        put(section.get(), &IPhysicalFiberSectionCharacteristics::put_Rbs, static_cast<double>(m_l.data_GetRbsNorm1ns()));
        put(section.get(), &IPhysicalFiberSectionCharacteristics::put_HelixFactor, m_helix);
        const int code = m_l.data_GetLaserMode();
        // The fiber code needs the second interface; a section object without it simply goes
        // without the code.
        if (auto section2 = section.as<IPhysicalFiberSectionCharacteristics2>())
            put(section2.get(), &IPhysicalFiberSectionCharacteristics2::put_FiberCode, static_cast<EFiberCode>(code));
        // The attenuation limits are defaults looked up by wavelength in metres and fiber code.
        // They are passed on in the order minimum, maximum, typical.
        const auto attenuation = DefaultAttenuation(m_l.data_GetWavelengthReal() * 1e-9, code);
        call(section.get(), &IPhysicalFiberSectionCharacteristics::ChangeFiberAttenuation, attenuation.minimum,
            attenuation.maximum, attenuation.typical);
        call(sections.get(), &IPhysicalFiberSectionCharacteristicsCollection::Add, section.get());
        put(m_trace.get(), &ITrace::put_PhysicalFiberCharacteristics, sections.get());
    }

    void readSamples()
    {
        const auto* samples = m_l.data_GetSamplesPTR();
        // A null sample pointer counts as no samples whatever number the library reports, so the
        // copy below is empty and an empty array is put.
        m_sampleCount = samples ? m_l.data_GetNumberOfSamples() : 0;
        // The samples lie in the library's memory, which is given up when the slot is cleared, so
        // they are copied.
        std::vector<std::uint16_t> raw(samples, samples + m_sampleCount);
        put(require<IRawSamples>(m_trace).get(), &IRawSamples::put_RawSamples,
            SafeArrayValue::fromSpan(std::span<const std::uint16_t>(raw)).get());
    }

    // Adds a record for each of the three gains, all from the same values. Only the normal gain's
    // record gets a used portion, and only if there are samples.
    void readRecords()
    {
        auto records = createObject<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
        put(m_trace.get(), &ISinglePulseTrace::put_AcquisitionDatas, records.get());
        StandardRecordValues values;
        values.samplingPeriod = m_samplingPeriod;
        values.pulse = m_l.data_GetPulseWidth() * 1e-9;
        // The nominal and the exact wavelength have separate sources in the library; the trace's
        // settings take the exact one.
        values.nominalWavelength = m_l.data_GetWavelength() * 1e-9;
        values.exactWavelength = m_l.data_GetWavelengthReal() * 1e-9;
        values.averages = m_l.data_GetNumberOfAverages();
        values.offset = m_offset;
        values.sampleCount = m_sampleCount;
        values.noise = m_l.data_GetNormalNoiseFloorRMS();
        values.usedPortion = m_sampleCount > 0;
        for (auto gain : { LowGain, NormalGain, HighGain }) {
            auto record = createObject<IAcquisitionData>(CLSID_AcquisitionData);
            FillStandardRecord(record.get(), gain, values);
            call(records.get(), &IAcquisitionDataCollection::Add, record.get());
        }
    }

    // Turns a sample index into a distance with the current trace's period, index, helix factor
    // and offset. The result still counts from the trace's own zero, not from the span start.
    double distanceOf(double index)
    {
        return SampleToDistance(index, m_samplingPeriod, m_groupIndex, m_helix, m_offset);
    }

    // Goes through the events twice, because positions are relative to the span start and events
    // before it need that origin too. With the start at 1000 m, an event at 1500 m gets 500 and
    // one at 200 m gets -800. Without events the trace gets neither a table nor span totals.
    void readEvents()
    {
        const int count = m_l.data_GetNbOfEvent();
        if (count == 0)
            return;
        // Stays 0 if no event carries the start mark, which leaves the distances as they are. If
        // several carry it, the last one counts.
        double origin = 0.0;
        for (int j = 0; j < count; ++j) {
            m_l.data_SetEventIndex(j);
            // Sections are passed over, so only a physical event can set the origin.
            if (m_l.data_GetEventType() != kSection && (m_l.data_GetEventStatus() & kSpanStart))
                origin = distanceOf(m_l.data_GetEventCursorA());
        }
        auto table = createObject<IEventCollection>(CLSID_EventCollection);
        for (int j = 0; j < count; ++j) {
            m_l.data_SetEventIndex(j);
            if (m_l.data_GetEventType() == kSection)
                call(table.get(), &IEventCollection::Add, readSection(origin).get());
            else
                call(table.get(), &IEventCollection::Add, readEvent(origin).get());
        }
        put(m_trace.get(), &ITrace::put_EventTable, table.get());
        setSpanTotals();
    }

    ComPtr<IFiberSection> readSection(double origin)
    {
        auto section = createObject<IFiberSection>(CLSID_FiberSection);
        const LONG a = m_l.data_GetEventCursorA();
        const LONG b = m_l.data_GetEventCursorB();
        put(section.get(), &IFiberSection::put_CursorA, a);
        put(section.get(), &IFiberSection::put_CursorB, b);
        put(section.get(), &IFiberSection::put_Loss, notSet(m_l.data_GetEventLoss(), kNone));
        put(section.get(), &IEvent::put_Position, distanceOf(a) - origin);
        // The length is a difference of two distances, so the origin does not enter into it.
        put(section.get(), &IEvent::put_Length, distanceOf(b) - distanceOf(a));
        return section;
    }

    ComPtr<IPhysicalEvent> readEvent(double origin)
    {
        // Indexed by the library's type. Types 4, 5, 7, 8 and 10 all become document type 3; the
        // table below keeps 7, 8 and 10 apart through the status marks 1, 8 and 2, from which
        // internalType finds them again when saving.
        static constexpr int kTypes[] = { 0, 1, 2, 0, 3, 3, 4, 3, 3, 5, 3 };
        static constexpr int kTypeStatus[] = { 0, 0, 0, 0, 0, 0, 0, 1, 8, 0, 2 };
        // Types above 10 are read as 0, which keeps the index inside both tables.
        const int t = m_l.data_GetEventType() <= 10 ? m_l.data_GetEventType() : 0;
        const int internal = m_l.data_GetEventStatus();
        int status = kTypeStatus[t] | ((internal & kSpanStart) ? 64 : 0) | ((internal & kSpanEnd) ? 128 : 0);
        // Each pair moves one library bit to its document flag. A status of 0x842 gives 64 for
        // 0x800, 16 for 0x40 and 4 for 0x2, so 84; an event of type 7 adds its mark 1 and ends
        // with 85.
        for (const auto& [bit, flag] : { std::pair { 0x2, 4 }, { 0x40, 16 }, { 0x10, 32 }, { 0x8, 256 }, { 0x200, 512 }, { 0x2000, 1024 } })
            status |= (internal & bit) ? flag : 0;
        auto event = createObject<IPhysicalEvent>(CLSID_PhysicalEvent);
        // A type without a counterpart is not put, so the event keeps the type it was created
        // with.
        if (kTypes[t] != 0)
            put(event.get(), &IPhysicalEvent::put_Type, static_cast<EEventType>(kTypes[t]));
        put(event.get(), &IPhysicalEvent::put_Status, static_cast<LONG>(status));
        const double curve = m_l.data_GetEventCurveLevel();
        // The level of a type 8 event is also the trace's injection level. A later event of that
        // type would replace it.
        if (t == 8)
            put(m_trace.get(), &ITrace::put_InjectionLevel, curve);
        put(event.get(), &IPhysicalEvent::put_SubCursorA, static_cast<LONG>(m_l.data_GetEventCursora()));
        put(event.get(), &IPhysicalEvent::put_CursorA, static_cast<LONG>(m_l.data_GetEventCursorA()));
        put(event.get(), &IPhysicalEvent::put_CursorB, static_cast<LONG>(m_l.data_GetEventCursorB()));
        put(event.get(), &IPhysicalEvent::put_SubCursorB, static_cast<LONG>(m_l.data_GetEventCursorb()));
        put(event.get(), &IPhysicalEvent::put_CurveLevel, curve);
        put(event.get(), &IPhysicalEvent::put_Loss, notSet(m_l.data_GetEventLoss(), kNone));
        const double reflectance = m_l.data_GetEventReflectance();
        // Both 1000 and -1000 mean that no reflectance was measured.
        put(event.get(), &IPhysicalEvent::put_Reflectance, std::abs(reflectance) == kNone ? kNotSet : reflectance);
        put(event.get(), &IEvent::put_Position, distanceOf(m_l.data_GetEventCursorA()) - origin);
        return event;
    }

    // The totals are left alone if the caller gave no measurements object. Otherwise it must be
    // given the trace, with its event table in place, and told to include the span marks before
    // the totals are asked for.
    void setSpanTotals()
    {
        if (!m_measurements)
            return;
        m_measurements->setTrace(m_trace.get());
        m_measurements->includeSpanMarks();
        put(m_trace.get(), &ITrace::put_TotalOrl, m_measurements->totalOrl());
        put(m_trace.get(), &ITrace::put_SpansLoss, m_measurements->spansLoss());
        put(m_trace.get(), &ITrace::put_SpansLength, m_measurements->spansLength());
    }

    const TraceFileFunctions& m_l;
    // Not owned and may be null; it has to outlive the reader.
    DerivedValues* m_measurements;
    ComPtr<ISinglePulseTrace> m_trace;
    // Axis values of the current trace, used by distanceOf and the records.
    std::int32_t m_offset = 0;
    double m_samplingPeriod = 0.0;
    double m_groupIndex = 0.0;
    double m_helix = 0.0;
    int m_sampleCount = 0;
};

// Fills the current slot from a document, the reverse of TraceFileReader. It keeps no values
// between traces; the library's selected acquisition is the state its methods share.
class TraceFileWriter {
public:
    explicit TraceFileWriter(const TraceFileFunctions& library) : m_l(library) { }

    // Writes the traces of the document's first fiber, each as an acquisition with a single
    // sub-acquisition. Six traces that were loaded from two acquisitions are therefore written as
    // six acquisitions.
    void write(ITraceStore* document)
    {
        m_l.data_CreateNewFile(1);
        m_l.data_SetFileType(6);
        auto fiber = itemOf(get(document, &ITraceStore::get_Fibers), 0);
        auto traces = get(fiber.get(), &IFiber::get_Traces);
        const LONG count = traces ? countOf(traces) : 0;
        for (LONG k = 0; k < count; ++k) {
            // The first trace goes into the acquisition the new file starts with; each later one
            // adds its own before it is selected.
            if (k > 0)
                m_l.data_AddAcquisition(-1);
            m_l.data_SetAcqIndex(k);
            m_l.data_SetSubAcqIndex(0);
            writeFiber(fiber.get());
            writeTrace(require<ISinglePulseTrace>(itemOf(traces, k)));
        }
        // Leaves the first acquisition selected for the save.
        m_l.data_SetAcqIndex(0);
    }

private:
    void writeFiber(IFiber* fiber)
    {
        // The temporary string lives until the end of the statement, so the pointer is valid
        // during the call but not after it.
        m_l.data_SetCableId(narrow(get(fiber, &IFiber::get_Cable)).c_str());
        m_l.data_SetFiberId(narrow(get(fiber, &IFiber::get_Identifier)).c_str());
        m_l.data_SetLocationA(narrow(get(fiber, &IFiber::get_LocationA)).c_str());
        m_l.data_SetLocationB(narrow(get(fiber, &IFiber::get_LocationB)).c_str());
    }

    void writeTrace(const ComPtr<ISinglePulseTrace>& trace)
    {
        auto settings = require<IAcquisitionSettings>(trace);
        auto thresholds = require<IEventDetectionThresholds>(trace);
        // The library takes one index, helix factor and backscatter value for the acquisition, so
        // the first section supplies them.
        auto section = itemOf(get(trace.get(), &ITrace::get_PhysicalFiberCharacteristics), 0);
        const float wavelength = static_cast<float>(get(settings.get(), &IAcquisitionSettings::get_Wavelength) * 1e9);
        // The settings hold a single wavelength, so the nominal and the real one are written
        // alike.
        m_l.data_SetWavelength(wavelength);
        m_l.data_SetWavelengthReal(wavelength);
        m_l.data_SetPulseWidth(static_cast<float>(get(settings.get(), &IAcquisitionSettings::get_Pulse) * 1e9));
        const auto duration = get(settings.get(), &IAcquisitionSettings::get_Duration);
        // Multiplying by a sixtieth turns seconds into minutes: 30 becomes 0.5.
        m_l.data_SetAcqTimeMinutes(static_cast<float>(duration * 0.016666668));
        // Durations from 5 seconds up get mode 1, shorter ones mode 0.
        m_l.data_SetAcquisitionMode(duration >= 5 ? 1 : 0);
        m_l.data_SetAcquisitionOffset(get(settings.get(), &IAcquisitionSettings::get_Offset));
        m_l.data_SetDistanceRange(static_cast<float>(get(settings.get(), &IAcquisitionSettings::get_Range)));
        m_l.data_SetDeltaT(static_cast<float>(get(trace.get(), &ISinglePulseTrace::get_SamplingPeriod)));
        m_l.data_SetDisplayRange(static_cast<float>(get(trace.get(), &ITrace::get_DisplayRange)));
        // An unknown noise level is written as 0, not as the 1000 used for losses.
        m_l.data_SetNormalNoiseFloorRMS(static_cast<float>(orNone(rmsNoise(trace.get()), 0.0)));
        m_l.data_SetExpectedInjection(static_cast<float>(get(trace.get(), &ISinglePulseTrace::get_ExpectedInjection)));
        m_l.data_SetInjLevelCorrection(static_cast<float>(get(trace.get(), &ISinglePulseTrace::get_InjectionCorrection)));
        m_l.data_SetIOR(static_cast<float>(get(section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior)));
        m_l.data_SetHelixFactor(static_cast<float>(get(section.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor)));
        m_l.data_SetRbsNorm1ns(static_cast<float>(get(section.get(), &IPhysicalFiberSectionCharacteristics::get_Rbs)));
        m_l.data_SetSpliceLossThreshold(get(thresholds.get(), &IEventDetectionThresholds::get_SpliceLoss));
        m_l.data_SetReflectanceThreshold(get(thresholds.get(), &IEventDetectionThresholds::get_Reflectance));
        m_l.data_SetEndOfFiberThreshold(get(thresholds.get(), &IEventDetectionThresholds::get_EndOfFiber));
        m_l.data_SetComments(narrow(get(trace.get(), &ITrace::get_Comment)).c_str());
        writeDate(get(trace.get(), &ITrace::get_Date));
        writeModule(trace.get());
        writeJob(trace.get());
        writeAverages(trace.get());
        writeSamples(trace);
        writeEvents(trace.get());
    }

    // The data model's RmsNoise has no get; the normal gain's record carries the level.
    static double rmsNoise(ISinglePulseTrace* trace)
    {
        // The collection or the normal gain's record may be absent; either case gives kNotSet,
        // which the caller replaces.
        auto records = get(trace, &ISinglePulseTrace::get_AcquisitionDatas);
        auto normal = records ? get(records.get(), &IAcquisitionDataCollection::FindAcquisitionData, NormalGain) : nullptr;
        return normal ? get(normal.get(), &IAcquisitionData::get_LowBandwidthFilteredRmsNoise) : kNotSet;
    }

    void writeDate(DATE date)
    {
        // A DATE is a fraction of days, so a full second can come out slightly below its value.
        // Rounding keeps 12:00:00 from turning into 11:59:59.
        const auto seconds = static_cast<std::time_t>(std::llround(unixTimeFromDate(date)));
        std::tm fields {};
        localtime_r(&seconds, &fields);
        m_l.data_SetDateAndTimeOfAcquisition(static_cast<std::uint16_t>(fields.tm_year + 1900),
            static_cast<std::uint8_t>(fields.tm_mon + 1), static_cast<std::uint8_t>(fields.tm_mday),
            static_cast<std::uint8_t>(fields.tm_hour), static_cast<std::uint8_t>(fields.tm_min),
            static_cast<std::uint8_t>(fields.tm_sec));
    }

    // Without module information the library's fields stay as the new acquisition has them. The
    // laser mode comes from the module's fiber code, not from the fiber's.
    void writeModule(ISinglePulseTrace* trace)
    {
        auto module = get(trace, &ITrace::get_ModuleInformation);
        if (!module)
            return;
        m_l.data_SetModelNameA(narrow(get(module.get(), &IModuleInformation::get_ModelName)).c_str());
        m_l.data_SetModelType(narrow(get(module.get(), &IModuleInformation::get_ModelType)).c_str());
        m_l.data_SetSerialNumberA(narrow(get(module.get(), &IModuleInformation::get_SerialNumber)).c_str());
        m_l.data_SetLaserMode(static_cast<std::uint8_t>(get(module.get(), &IModuleInformation::get_FiberCode)));
        // The model number exists only on this interface; other modules are written without one.
        if (auto older = module.as<IModuleOrcaInformation>())
            m_l.data_SetModelNumber(static_cast<std::uint8_t>(get(older.get(), &IModuleOrcaInformation::get_ModelNumber)));
    }

    void writeJob(ISinglePulseTrace* trace)
    {
        auto job = get(trace, &ITrace::get_JobInformation);
        if (!job)
            return;
        m_l.data_SetCustomerName(narrow(get(job.get(), &IJobInformation::get_CustomerName)).c_str());
        m_l.data_SetJobNumber(narrow(get(job.get(), &IJobInformation::get_Identifier)).c_str());
    }

    void writeAverages(ISinglePulseTrace* trace)
    {
        auto records = get(trace, &ISinglePulseTrace::get_AcquisitionDatas);
        // One number is kept for the acquisition, and the first record supplies it. Without
        // records it is not set.
        if (records && countOf(records) > 0)
            m_l.data_SetNumberOfAverages(get(itemOf(records, 0).get(), &IAcquisitionData::get_NumberOfAverages));
    }

    // The library keeps at most 65535 samples a segment.
    void writeSamples(const ComPtr<ISinglePulseTrace>& trace)
    {
        // If the array cannot be converted to 16-bit samples, the trace is written with none.
        const auto raw = get(require<IRawSamples>(trace).get(), &IRawSamples::get_RawSamples)
                             .toVector<std::uint16_t>()
                             .value_or(std::vector<std::uint16_t>());
        // The limit also keeps the count within 16 bits: of 70000 samples the first 65535 are
        // written.
        const auto count = static_cast<std::uint16_t>(std::min<std::size_t>(raw.size(), 65535));
        // The library provides the buffer and keeps it; a null result means there is nowhere to
        // copy to.
        auto* samples = m_l.data_SetSamplesSize(count);
        if (samples)
            std::copy_n(raw.begin(), count, samples);
    }

    // Rebuilds the event table from empty, in the document's order. The number of events is capped
    // at 65535 because it is stored in 16 bits.
    void writeEvents(ISinglePulseTrace* trace)
    {
        m_l.data_ClearEventTable();
        auto table = get(trace, &ITrace::get_EventTable);
        const LONG count = table ? std::min<LONG>(countOf(table), 0xFFFF) : 0;
        for (LONG i = 0; i < count; ++i) {
            // The index has to be chosen before the event is created, and the setters below then
            // apply to that event.
            m_l.data_SetEventIndex(i);
            m_l.data_CreateNewEvent();
            auto item = itemOf(table, i);
            // Sections are recognised by their interface; anything else must be a physical event.
            if (auto section = item.as<IFiberSection>())
                writeSection(section.get());
            else
                writeEvent(require<IPhysicalEvent>(item).get());
        }
        m_l.data_SetNbOfEvent(static_cast<std::uint16_t>(count));
    }

    // Sets the four cursors along with the position and length that follow from them, in samples.
    // Cursors at 1200 and 1250 give position 1200 and length 50.
    void writeCursors(LONG subA, LONG a, LONG b, LONG subB)
    {
        m_l.data_SetEventCursora(static_cast<std::uint16_t>(subA));
        m_l.data_SetEventCursorA(static_cast<std::uint16_t>(a));
        m_l.data_SetEventPosition(static_cast<std::uint16_t>(a));
        m_l.data_SetEventCursorB(static_cast<std::uint16_t>(b));
        m_l.data_SetEventCursorb(static_cast<std::uint16_t>(subB));
        m_l.data_SetEventLength(static_cast<std::uint16_t>(b - a));
    }

    void writeSection(IFiberSection* section)
    {
        const LONG a = get(section, &IFiberSection::get_CursorA);
        const LONG b = get(section, &IFiberSection::get_CursorB);
        m_l.data_SetEventType(kSection);
        m_l.data_SetEventStatus(0);
        // A section has no sub-cursors, so each one takes the value of its main cursor.
        writeCursors(a, a, b, b);
        m_l.data_SetEventLoss(static_cast<float>(orNone(get(section, &IFiberSection::get_Loss), kNone)));
        // A section has no reflectance, so the mark for an absent one is written.
        m_l.data_SetEventReflectance(static_cast<float>(-kNone));
        m_l.data_SetNbOfSubEvent(0);
    }

    // The internal type of a document event: its type, refined by the launch and echo marks.
    static std::uint16_t internalType(LONG type, LONG status)
    {
        switch (type) {
        case 1:
        case 2:
            return static_cast<std::uint16_t>(type);
        case 4:
            return 6;
        case 5:
            return 9;
        case 3:
            // The marks are tested in this order, so a status with both 8 and 1 gives 8. A type 3
            // event without marks becomes 4, which covers the library's types 4 and 5.
            return (status & 8) ? 8 : (status & 1) ? 7 : (status & 2) ? 10 : 4;
        default:
            return 0;
        }
    }

    void writeEvent(IPhysicalEvent* event)
    {
        const LONG status = get(event, &IPhysicalEvent::get_Status);
        m_l.data_SetEventType(internalType(get(event, &IPhysicalEvent::get_Type), status));
        std::uint16_t internal = 0;
        // The reverse of the pairs in readEvent: 84 becomes 0x842 again. Marks 1, 2 and 8 are left
        // out because the type written above already carries them.
        for (const auto& [flag, bit] : { std::pair { 4, 0x2 }, { 16, 0x40 }, { 32, 0x10 }, { 256, 0x8 }, { 512, 0x200 },
                 { 1024, 0x2000 }, { 64, static_cast<int>(kSpanStart) }, { 128, static_cast<int>(kSpanEnd) } })
            internal |= (status & flag) ? bit : 0;
        m_l.data_SetEventStatus(internal);
        writeCursors(get(event, &IPhysicalEvent::get_SubCursorA), get(event, &IPhysicalEvent::get_CursorA),
            get(event, &IPhysicalEvent::get_CursorB), get(event, &IPhysicalEvent::get_SubCursorB));
        m_l.data_SetEventLoss(static_cast<float>(orNone(get(event, &IPhysicalEvent::get_Loss), kNone)));
        m_l.data_SetEventReflectance(static_cast<float>(orNone(get(event, &IPhysicalEvent::get_Reflectance), -kNone)));
        m_l.data_SetEventCurveLevel(static_cast<float>(get(event, &IPhysicalEvent::get_CurveLevel)));
        m_l.data_SetNbOfSubEvent(0);
    }

    const TraceFileFunctions& m_l;
};

} // namespace

// Translates Windows system error codes, and the values from 0x20000001 that lie outside the
// system's own, into file codes. Several causes can share a code: 32 and 33, a sharing and a lock
// violation, both give 61460.
std::uint32_t SystemErrorToFileCode(std::uint32_t error)
{
    switch (error) {
    case 0: return 0;
    case 2: return 61441;
    case 3: return 61442;
    case 5: return 61443;
    // Both numbers report a lack of memory.
    case 8:
    case 14: return 61444;
    case 13: return 61445;
    case 15: return 61446;
    case 19: return 61447;
    case 21: return 61448;
    case 23: return 61449;
    case 29: return 61456;
    case 30: return 61458;
    case 31: return 61459;
    case 32:
    case 33: return 61460;
    case 50:
    case 0x20000002: return 61464;
    // Both numbers say that the target already exists.
    case 80:
    case 183: return 61461;
    case 112: return 61462;
    case 1392: return 61457;
    case 0x20000001: return 61463;
    case 0x20000003: return 61465;
    // Any number not listed gets this general code, so an error does not turn into the 0 of
    // success.
    default: return 61440;
    }
}

// Returns null for a file the library does not recognise, which lets the caller try something
// else, and raises other failures. The format is set only once the load has succeeded.
ComPtr<ITraceStore> LoadTraceFileDocument(const std::string& path, ESaveFormat& format, DerivedValues* measurements)
{
    const auto& library = TraceFileLibrary();
    SlotScope slot(library);
    std::uint32_t group = 0;
    const auto error = library.file_Load(path.c_str(), &group);
    if (error == kUnknownFile)
        return nullptr;
    if (error != 0)
        raiseFileError(error, path);
    format = formatOfGroup(group);
    // The document is complete before the slot is cleared, because the scope ends after the return
    // value has been built.
    return TraceFileReader(library, measurements).read();
}

// The slot must be filled before file_Save, which writes what the current slot holds. A result
// other than 0 is raised, and the slot is still cleared.
void SaveTraceFileDocument(ITraceStore* document, const std::string& path, std::int32_t saveFormat, bool overwrite)
{
    const auto& library = TraceFileLibrary();
    SlotScope slot(library);
    TraceFileWriter(library).write(document);
    if (const auto error = library.file_Save(path.c_str(), saveFormat, overwrite ? 1 : 0))
        raiseFileError(error, path);
}

} // namespace transcoder
