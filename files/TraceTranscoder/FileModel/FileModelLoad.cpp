/*
 * Turns the file model of one load into the COM document: LoadDocument walks the cables, loadFiber
 * builds each fibre, TraceLoader fills one trace and PairLoader joins two finished fibres into a
 * bidirectional one. Data flows one way, from const model objects into newly created COM objects.
 * Fibres are built before pairs, since a pair picks its traces out of them. On the way, internal
 * event types and status bits become the document's, and missing losses and reflectances become
 * kNotSet. The optional DerivedValues object is shared by the traces and measures totals that the
 * file lacks.
 */
#include "files/TraceTranscoder/FileModel/FileModelLoad.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/DerivedValues.h"
#include "files/TraceTranscoder/FiberDefaults.h"
#include "files/TraceTranscoder/FileModel/LocalTime.h"

#include <cmath>
#include <limits>
#include <map>

namespace transcoder {

namespace {

// The model marks a missing number with kNoValue, the document with kNotSet. The comparison is
// exact, so a value merely close to the marker passes unchanged.
double sentinel(double value)
{
    return value == kNoValue ? kNotSet : value;
}

// Reflectance has a second marker, kNoReflectance, which also has to become kNotSet; passed
// through sentinel alone it would reach the document as a measured figure.
double reflectanceOf(double value)
{
    return value == kNoValue || value == kNoReflectance ? kNotSet : value;
}

Bstr text(const std::string& value)
{
    return Bstr::fromUtf8(value);
}

// Only 1 and 2 pass; a mode of 3 or -1 becomes 0, so a stray number in a file is not cast into an
// arbitrary EFiberCode.
EFiberCode fiberCodeOf(std::int32_t fiberMode)
{
    return fiberMode == 1 || fiberMode == 2 ? static_cast<EFiberCode>(fiberMode) : static_cast<EFiberCode>(0);
}

// Several internal types share one document type and differ only in a status bit, so a type
// translates to this pair.
struct EventKind {
    int type;   // EEventType, 0 for none
    LONG flags; // status bits that the internal type implies
};

// Types 4, 5, 7, 8 and 10 all become type 3; 7, 8 and 10 keep their difference as bits 1, 8 and 2.
// A type of 0 in the result tells the callers not to put a type, which leaves the new event's own.
EventKind kindOf(int internal)
{
    switch (internal) {
    case 1: return { 1, 0 };
    case 2: return { 2, 0 };
    case 4:
    case 5: return { 3, 0 };
    case 6: return { 4, 0 };
    case 7: return { 3, 1 };
    case 8: return { 3, 8 };
    case 9: return { 5, 0 };
    case 10: return { 3, 2 };
    default: return { 0, 0 };
    }
}

// Translates each internal flag to its document bit: an event flagged as end of fibre and
// saturated gives 4 + 16 = 20. The bits stay clear of 1, 2 and 8 from kindOf and of 64 and 128 for
// the span marks, so callers can OR them together. Bidirectional events pass full as false and get
// the first three only.
LONG statusOf(std::uint32_t internal, bool full)
{
    LONG status = 0;
    status |= (internal & kStatusEndOfFiber) ? 4 : 0;
    status |= (internal & kStatusSaturated) ? 16 : 0;
    status |= (internal & kStatusAddedByUser) ? 32 : 0;
    if (!full)
        return status;
    status |= (internal & kStatusNewWhileTemplating) ? 256 : 0;
    status |= (internal & kStatusAddedForSpan) ? 512 : 0;
    status |= (internal & kStatusAddedFromReference) ? 1024 : 0;
    return status;
}

// Fills one new trace from one model trace. It holds plain pointers and a reference, so the fibre,
// the trace and the source must outlive it. The measurements pointer may be null; totals are then
// limited to those the file holds.
class TraceLoader {
public:
    TraceLoader(IFiber* fiber, ISinglePulseTrace* target, const CTraceData& source, DerivedValues* measurements)
        : m_fiber(fiber), m_trace(target), m_source(source), m_measurements(measurements)
    {
    }

    // The order matters in two places. loadHardware puts the expected injection as the trace's
    // injection level, and loadEvents then replaces it with the launch event's level, so swapping
    // them would lose the level from the file. loadSpanTotals comes last because it may measure
    // the trace, which must have its settings, samples and events by then.
    void load()
    {
        loadJob();
        loadComment();
        loadSettings();
        put(m_trace, &ISinglePulseTrace::put_SamplingPeriod, m_source.m_AcquisitionInfos.DeltaT());
        put(m_trace, &ITrace::put_DisplayRange, m_source.m_AcquisitionInfos.DisplayRange());
        loadHardware();
        loadEvents();
        loadSamples();
        put(m_trace, &ITrace::put_Date, UtcFromLocal(m_source.m_AcquisitionTime));
        loadBinaryBlock();
        loadContext();
        loadSpanTotals();
    }

private:
    double distance(double index) const { return m_source.Distance(index); }

    void loadJob()
    {
        const auto& job = m_source.m_JobInfo;
        auto target = Create<IJobInformation>(CLSID_JobInformation);
        put(m_trace, &ITrace::put_JobInformation, target.get());
        put(target.get(), &IJobInformation::put_Identifier, text(job.JobNumber()));
        put(target.get(), &IJobInformation::put_MaintenanceReason, text(job.MaintenanceReason()));
        put(target.get(), &IJobInformation::put_UserNameA, text(job.UsernameA()));
        put(target.get(), &IJobInformation::put_UserNameB, text(job.UsernameB()));
        put(target.get(), &IJobInformation::put_CustomerName, text(job.CustomerName()));
        put(target.get(), &IJobInformation::put_CompanyName, text(job.CompanyName()));
    }

    void loadComment()
    {
        put(m_trace, &ITrace::put_Comment, text(m_source.m_Comment.CommentText()));
        // The template comment has a place only on a trace that also offers ITemplateInformation;
        // on another it is passed over and the load goes on.
        if (auto templated = ComPtr<ISinglePulseTrace>(m_trace).as<ITemplateInformation>())
            put(templated.get(), &ITemplateInformation::put_TemplateComment, text(m_source.m_Comment.ConstructionComment()));
    }

    void loadSettings()
    {
        const auto& settings = m_source.m_AcquisitionSettings;
        auto target = require<IAcquisitionSettings>(ComPtr<ISinglePulseTrace>(m_trace));
        // The model holds nanometres and nanoseconds, the document metres and seconds: a
        // wavelength of 1550 becomes 1.55e-6 and a pulse of 100 becomes 1e-7. The range goes over
        // unscaled.
        put(target.get(), &IAcquisitionSettings::put_Wavelength, settings.Wavelength() * 1e-9);
        put(target.get(), &IAcquisitionSettings::put_Pulse, settings.PulseWidth() * 1e-9);
        put(target.get(), &IAcquisitionSettings::put_Range, settings.DistanceRange());
        put(target.get(), &IAcquisitionSettings::put_Duration, static_cast<LONG>(settings.AcqTime()));
        put(target.get(), &IAcquisitionSettings::put_Offset, static_cast<LONG>(settings.AcqOffset()));
        // Mode 0 is real time and 1 is not; with any other mode the property is left untouched.
        if (settings.AcqMode() == 0 || settings.AcqMode() == 1)
            put(target.get(), &IAcquisitionSettings::put_RealTime, settings.AcqMode() == 0 ? VARIANT_TRUE : VARIANT_FALSE);
    }

    void loadHardware()
    {
        const auto& hardware = m_source.m_Hardware;
        auto module = Create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
        put(module.get(), &IModuleInformation::put_ModelName, text(hardware.ModelName()));
        put(module.get(), &IModuleInformation::put_ModelType, text(hardware.ModelType()));
        put(module.get(), &IModuleInformation::put_SerialNumber, text(hardware.SerialNumber()));
        // The model keeps this date as text, so it is parsed to a local time first and then turned
        // into UTC like the trace's own date.
        put(module.get(), &IModuleInformation::put_ManufacturingDate,
            UtcFromLocal(ParseManufacturingDate(hardware.ManufacturingDate())));
        const auto code = fiberCodeOf(hardware.FiberMode());
        put(module.get(), &IModuleInformation::put_FiberCode, code);
        // The code goes to the module and to the fibre. Each trace of a fibre puts its own here,
        // so with several traces the last one's stands.
        put(m_fiber, &IFiber::put_FiberCode, code);
        put(module.get(), &IModuleOrcaInformation::put_AnalogPcbNumber, text(hardware.AnalogPcbNumber()));
        put(module.get(), &IModuleOrcaInformation::put_ModelNumber, static_cast<LONG>(hardware.ModelNumber()));
        put(module.get(), &IModuleOrcaInformation::put_PcbRevision, text(std::string(1, static_cast<char>(hardware.PcbRevision()))));
        put(module.get(), &IModuleOrcaInformation::put_HardwareRevision,
            text(std::string(1, static_cast<char>(hardware.HardwareRevision()))));
        put(m_trace, &ISinglePulseTrace::put_ExpectedInjection, hardware.ExpectedInjection());
        put(m_trace, &ISinglePulseTrace::put_InjectionCorrection, hardware.InjectionCorrection());
        loadCharacteristics(code);
        loadThresholds();
        // A first value for the level, which stands unless loadEvents meets a launch event with a
        // finite curve level.
        put(m_trace, &ITrace::put_InjectionLevel, hardware.ExpectedInjection());
        loadRecords();
        put(m_trace, &ITrace::put_ModuleInformation, static_cast<IModuleInformation*>(module.get()));
    }

    // The model has one set of fibre constants for the whole trace, so the collection gets a
    // single section starting at 0.0.
    void loadCharacteristics(EFiberCode code)
    {
        const auto& settings = m_source.m_TraceSettings;
        auto collection = Create<IPhysicalFiberSectionCharacteristicsCollection>(
            CLSID_PhysicalFiberSectionCharacteristicsCollection);
        auto item = Create<IPhysicalFiberSectionCharacteristics>(
            CLSID_PhysicalFiberSectionCharacteristics);
        put(item.get(), &IPhysicalFiberSectionCharacteristics::put_StartPosition, 0.0);
        put(item.get(), &IPhysicalFiberSectionCharacteristics::put_Ior, settings.GroupIndex());
        put(item.get(), &IPhysicalFiberSectionCharacteristics::put_Rbs, settings.Backscatter());
        put(item.get(), &IPhysicalFiberSectionCharacteristics::put_HelixFactor, settings.HelixFactor());
        if (auto item2 = item.as<IPhysicalFiberSectionCharacteristics2>())
            put(item2.get(), &IPhysicalFiberSectionCharacteristics2::put_FiberCode, code);
        // Attenuation is not taken from the model but looked up by wavelength, in metres, and
        // fibre code. The call takes minimum, maximum, typical, with the typical value last.
        const auto attenuation = DefaultAttenuation(m_source.m_AcquisitionSettings.Wavelength() * 1e-9, code);
        call(item.get(), &IPhysicalFiberSectionCharacteristics::ChangeFiberAttenuation, attenuation.minimum,
            attenuation.maximum, attenuation.typical);
        call(collection.get(), &IPhysicalFiberSectionCharacteristicsCollection::Add, item.get());
        put(m_trace, &ITrace::put_PhysicalFiberCharacteristics, collection.get());
    }

    void loadThresholds()
    {
        auto thresholds = ComPtr<ISinglePulseTrace>(m_trace).as<IEventDetectionThresholds>();
        if (!thresholds)
            return;
        const auto& settings = m_source.m_TraceSettings;
        // A value out of range is replaced by the default and not clamped: a splice loss threshold
        // of 0 or 6 becomes 0.02, not 0.01 or 5. The limits themselves are accepted, and a NaN
        // fails the comparisons and so also gives the default.
        const auto within = [](double value, double low, double high, double otherwise) {
            return value >= low && value <= high ? value : otherwise;
        };
        put(thresholds.get(), &IEventDetectionThresholds::put_SpliceLoss, within(settings.SpliceLossThreshold(), 0.01, 5, 0.02));
        put(thresholds.get(), &IEventDetectionThresholds::put_Reflectance,
            within(settings.ReflectanceThreshold(), -78, -14, -72.0));
        put(thresholds.get(), &IEventDetectionThresholds::put_EndOfFiber, within(settings.EndOfFiberThreshold(), 1, 25, 5.0));
    }

    // Makes one record per gain: low, normal and high. The loop index picks from the three arrays
    // and becomes the EGainMode in fillRecord, so the arrays must keep that order.
    void loadRecords()
    {
        const auto& infos = m_source.m_AcquisitionInfos;
        const auto& hardware = m_source.m_Hardware;
        auto records = Create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
        put(m_trace, &ISinglePulseTrace::put_AcquisitionDatas, records.get());
        const double noises[] = { infos.LowGainNoiseRms(), infos.NormalGainNoiseRms(), infos.HighGainNoiseRms() };
        const double corrections[] = { hardware.ReflectCorrLow(), hardware.ReflectCorrNormal(), hardware.ReflectCorrHigh() };
        const double saturations[] = { hardware.SatLevelLow(), hardware.SatLevelNormal(), hardware.SatLevelHigh() };
        for (int gain = 0; gain < 3; ++gain) {
            auto record = Create<IAcquisitionData>(CLSID_AcquisitionData);
            fillRecord(record.get(), gain, noises[gain], corrections[gain], saturations[gain]);
            call(records.get(), &IAcquisitionDataCollection::Add, record.get());
            if (gain == 0)
                put(m_trace, &ISinglePulseTrace::put_SaturationLevel, traceSaturation(saturations));
            if (gain == 1)
                put(m_trace, &ITrace::put_RmsNoise, infos.TraceNoiseRms());
        }
        // The trace spans what its records span: an offset moves its start as theirs, as the SOR
        // reader has it, and the analysis finds the launch at the start of the records' range.
        const double delta = infos.DeltaT();
        const double offset = m_source.m_AcquisitionSettings.AcqOffset();
        const double n = static_cast<double>(m_source.SampleCount());
        put(m_trace, &ISinglePulseTrace::put_RangeStart, offset * delta);
        // The last sample's index is n + offset - 1: 1000 samples at offset 10 run from 10 to 1009
        // sample periods. Without samples the end is 0.0.
        put(m_trace, &ISinglePulseTrace::put_RangeEnd, n == 0 ? 0.0 : (n + offset - 1) * delta);
    }

    // The low gain's limit; a trace measured at another gain alone holds only that gain's, which
    // is the trace's (without it every sample would read clipped).
    static double traceSaturation(const double (&saturations)[3])
    {
        // The first level that is not zero wins, so { 0, 42, 0 } gives 42, and three zeros give
        // 0.0.
        for (double saturation : saturations)
            if (saturation != 0.0)
                return saturation;
        return 0.0;
    }

    // Works out which part of the samples this gain supplied, from the stitch indexes s1 and s2.
    // With offset 0, 1000 samples, s1 = 200 and s2 = 600, the low gain covers samples 0 to 199,
    // the normal gain 200 to 599 and the high gain 600 to 999, each index multiplied by the
    // period. The record's full range is the same for the three gains; only the used portion
    // differs.
    void fillRecord(IAcquisitionData* record, int gain, double noise, double correction, double saturation)
    {
        const auto& infos = m_source.m_AcquisitionInfos;
        const auto& settings = m_source.m_AcquisitionSettings;
        const double delta = infos.DeltaT();
        const double n = static_cast<double>(m_source.SampleCount());
        const double o = settings.AcqOffset();
        const double s1 = infos.StitchPosLN();
        const double s2 = infos.StitchPosNH();
        const double end = n == 0 ? 0.0 : (n + o - 1) * delta;
        double usedStart = 0.0, usedEnd = 0.0;
        switch (gain) {
        case 0:
            // An s1 of 0 means the low gain supplied nothing, and the normal gain then starts at
            // the first sample.
            usedEnd = s1 == 0 ? 0.0 : (o + s1 - 1) * delta;
            break;
        case 1:
            usedStart = (s1 + o) * delta;
            // An s2 of 0 means there is no high gain part, so the normal gain runs to the last
            // sample and the high gain's portion below ends at 0.0.
            usedEnd = s2 == 0 ? (n + o - 1) * delta : (o + s2 - 1) * delta;
            break;
        default:
            usedStart = (s2 + o) * delta;
            usedEnd = s2 == 0 ? 0.0 : (n + o - 1) * delta;
            break;
        }
        put(record, &IAcquisitionData::put_GainMode, static_cast<EGainMode>(gain));
        put(record, &IAcquisitionData::put_FresnelCorrection, correction);
        put(record, &IAcquisitionData::put_InternalModuleReflection, correction);
        put(record, &IAcquisitionData::put_RangeStart, o * delta);
        put(record, &IAcquisitionData::put_RangeEnd, end);
        put(record, &IAcquisitionData::put_UsedPortionStart, usedStart);
        put(record, &IAcquisitionData::put_UsedPortionEnd, usedEnd);
        put(record, &IAcquisitionData::put_BaseClockPeriod, 5e-8);
        put(record, &IAcquisitionData::put_NominalPulseWidth, settings.PulseWidth() * 1e-9);
        put(record, &IAcquisitionData::put_CalibratedPulseWidth, settings.PulseWidth() * 1e-9);
        put(record, &IAcquisitionData::put_NominalWavelength, settings.Wavelength() * 1e-9);
        put(record, &IAcquisitionData::put_ExactWavelength, settings.Wavelength() * 1e-9);
        put(record, &IAcquisitionData::put_NumberOfAverages, static_cast<LONG>(infos.NbOfAverages() == 0 ? 1 : infos.NbOfAverages()));
        // Phases and decimation both compare the sample period with the base clock of 5e-8, whose
        // inverse is 2e7. A period of 1.25e-8 gives 4 phases and a decimation of 0.25, which ends
        // as 1; a period of 1e-7 gives 1 phase and a decimation of 2. The floor of 1 also covers a
        // period of 0, for which roundOf returns 0.
        put(record, &IAcquisitionData::put_NumberOfPhases, static_cast<LONG>(std::max<std::int64_t>(1, roundOf(5e-8 / delta))));
        put(record, &IAcquisitionData::put_NumberOfAddedSamplesDecimation,
            static_cast<LONG>(std::max<std::int64_t>(1, roundOf(delta * 2e7))));
        put(record, &IAcquisitionData::put_BaseSumBits, 10L);
        put(record, &IAcquisitionData::put_NormalizationExponent, 25.0);
        put(record, &IAcquisitionData::put_NormalizationGainAppliedForStitch, 1.0);
        put(record, &IAcquisitionData::put_TimeToOutputConnector, 0.0);
        put(record, &IAcquisitionData::put_Bandwidth, 2e7);
        put(record, &IAcquisitionData::put_PulseRiseTime, 0.0);
        put(record, &IAcquisitionData::put_PulseFallTime, 0.0);
        put(record, &IAcquisitionData::put_HighBandwidthFilter, 2e7);
        put(record, &IAcquisitionData::put_LowBandwidthFilter, 2e7);
        put(record, &IAcquisitionData::put_SpeckleNoiseFor10nsPulse, 0.02);
        // The noise is divided by the record's own factor, read back here after the averages, bits
        // and gain values above were put. The model's figure is logarithmic, with five units to a
        // decade: a noise of -10 gives 0.01 before the division.
        const double factor = get(record, &IAcquisitionData::get_NormalizationFactor);
        const double linearNoise = std::pow(10.0, 0.2 * noise) / factor;
        put(record, &IAcquisitionData::put_UnfilteredRawDataRmsNoise, linearNoise);
        put(record, &IAcquisitionData::put_HighBandwidthFilteredRawDataRmsNoise, linearNoise);
        put(record, &IAcquisitionData::put_LowBandwidthFilteredRawDataRmsNoise, linearNoise);
        // Saturation and injection use the same power but the fixed divisor 32768: a saturation of
        // 20 gives 10000 / 32768, about 0.305.
        put(record, &IAcquisitionData::put_SaturationLevelLinear, std::pow(10.0, 0.2 * saturation) / 32768.0);
        put(record, &IAcquisitionData::put_ExpectedInjectionLinear,
            std::pow(10.0, 0.2 * m_source.m_Hardware.ExpectedInjection()) / 32768.0);
    }

    // Rounds halves up for the positive ratios it is used on. Infinity, NaN and magnitudes from
    // 1e15 up return 0, because casting a double that does not fit the integer is undefined; the
    // callers then raise the 0 to 1.
    static std::int64_t roundOf(double value)
    {
        return std::isfinite(value) && std::abs(value) < 1e15 ? static_cast<std::int64_t>(value + 0.5) : 0;
    }

    // The distance that counts as position zero: cursor A of the event marked as span start, or
    // 0.0 without one. If several are marked, the last in the list wins. Events, sub-events and
    // placed markers subtract this value and so share one scale: with an origin of 1000 an event
    // at 3500 gets 2500, and one at 400 gets -600.
    double origin() const
    {
        double value = 0.0;
        const auto& list = m_source.m_EventList;
        for (int i = 0; i < list.Count(); ++i) {
            const auto* item = list.GetAt(i);
            if (!item->IsSection() && item->Mark() == kSpanStartMark)
                value = distance(item->GetCursorA());
        }
        return value;
    }

    // Copies the list without its outer sections. From section, event, section, event, section the
    // table gets event, section, event; a list with a lone section gives an empty table.
    void loadEvents()
    {
        const auto& list = m_source.m_EventList;
        const double o = origin();
        auto table = Create<IEventCollection>(CLSID_EventCollection);
        put(m_trace, &ITrace::put_EventTable, table.get());
        bool eventSeen = false;
        for (int i = 0; i < list.Count(); ++i) {
            const auto& item = *list.GetAt(i);
            // A section in last place has no event after it to close it, so it stays out, and
            // being last it ends the loop.
            if (item.IsSection() && i == list.Count() - 1)
                break;
            // The model's list begins with the fibre before the first event when that event lies
            // past sample 0; the document's table begins with an event.
            if (item.IsSection() && !eventSeen)
                continue;
            eventSeen = eventSeen || !item.IsSection();
            auto event = item.IsSection() ? section(item, o) : physical(item, o);
            if (item.GetNote() && item.GetNote()->text)
                put(event.get(), &IEvent::put_Comment, text(*item.GetNote()->text));
            call(table.get(), &IEventCollection::Add, event.get());
        }
    }

    ComPtr<IEvent> section(const CBaseEvent& item, double o)
    {
        auto target = Create<IFiberSection>(CLSID_FiberSection);
        put(target.get(), &IFiberSection::put_Loss, sentinel(item.GetLoss()));
        put(target.get(), &IFiberSection::put_CursorA, static_cast<LONG>(item.GetCursorA()));
        put(target.get(), &IFiberSection::put_CursorB, static_cast<LONG>(item.GetCursorB()));
        // A position counts from the origin, but a length is an extent and is not shifted.
        put(target.get(), &IEvent::put_Position, distance(item.GetCursorA()) - o);
        put(target.get(), &IEvent::put_Length, distance(item.GetLength()));
        return ComPtr<IEvent>(target.get());
    }

    // Builds one event and, for a launch event, also changes the trace itself. Three sources make
    // up the status: the span mark, the bits implied by the type, and the translated flags. A type
    // 7 event marked as span start and flagged as end of fibre gets 64 + 1 + 4 = 69.
    ComPtr<IEvent> physical(const CBaseEvent& item, double o)
    {
        auto target = Create<IPhysicalEvent>(CLSID_PhysicalEvent);
        LONG status = item.Mark() == kSpanStartMark ? 64 : item.Mark() == kSpanEndMark ? 128 : 0;
        const auto kind = kindOf(item.GetType());
        if (kind.type != 0)
            put(target.get(), &IPhysicalEvent::put_Type, static_cast<EEventType>(kind.type));
        status |= kind.flags;
        // A launch event that carries no level (another maker's table) leaves the trace's own.
        if (item.GetType() == kLaunchType && std::isfinite(item.GetCurveLevel()))
            put(m_trace, &ITrace::put_InjectionLevel, item.GetCurveLevel());
        status |= statusOf(item.GetStatus(), true);
        put(target.get(), &IPhysicalEvent::put_Status, status);
        put(target.get(), &IPhysicalEvent::put_SubCursorA, static_cast<LONG>(item.GetSubCursorA()));
        put(target.get(), &IPhysicalEvent::put_CursorA, static_cast<LONG>(item.GetCursorA()));
        put(target.get(), &IPhysicalEvent::put_CursorB, static_cast<LONG>(item.GetCursorB()));
        put(target.get(), &IPhysicalEvent::put_SubCursorB, static_cast<LONG>(item.GetSubCursorB()));
        put(target.get(), &IPhysicalEvent::put_Loss, sentinel(item.GetLoss()));
        put(target.get(), &IPhysicalEvent::put_LocalNoise, sentinel(item.GetLocalNoise()));
        put(target.get(), &IPhysicalEvent::put_Reflectance, reflectanceOf(item.GetReflectance()));
        put(target.get(), &IPhysicalEvent::put_CurveLevel, item.GetCurveLevel());
        put(target.get(), &IEvent::put_Position, distance(item.GetCursorA()) - o);
        // As long as its cursors span: the fibre end's reaches over its reflection, which the
        // total ORL counts up to.
        put(target.get(), &IEvent::put_Length, distance(item.GetLength()));
        if (item.GetType() == kGroupType)
            loadSubEvents(target.get(), item, o);
        return ComPtr<IEvent>(target.get());
    }

    // A group without sub-events gets no collection, so the property stays as the new event has
    // it. Positions use the origin of the whole table, not the start of the group.
    void loadSubEvents(IPhysicalEvent* target, const CBaseEvent& item, double o)
    {
        if (item.GetSubEventCount() == 0)
            return;
        auto collection = Create<ISubEventCollection>(CLSID_SubEventCollection);
        put(target, &IPhysicalEvent::put_SubEvents, collection.get());
        for (int i = 0; i < item.GetSubEventCount(); ++i) {
            const auto& sub = *item.GetSubEvent(i);
            auto subEvent = Create<ISubEvent>(CLSID_SubEvent);
            put(subEvent.get(), &ISubEvent::put_Type, Reflection);
            put(subEvent.get(), &ISubEvent::put_Status, static_cast<LONG>(sub.GetType() == 7 ? 1 : sub.GetType() == 10 ? 2 : 0));
            put(subEvent.get(), &ISubEvent::put_Reflectance, reflectanceOf(sub.GetReflectance()));
            put(subEvent.get(), &ISubEvent::put_PositionIndex, static_cast<LONG>(sub.GetPositionIndex()));
            put(subEvent.get(), &ISubEvent::put_PeakPositionIndex, static_cast<LONG>(sub.GetPeakIndex()));
            put(subEvent.get(), &ISubEvent::put_Position, distance(sub.GetPositionIndex()) - o);
            call(collection.get(), &ISubEventCollection::Add, subEvent.get());
        }
    }

    void loadSamples()
    {
        // The interface is asked for, not required: a trace without it skips this step. The array
        // made below is a temporary that lives until the end of its statement.
        auto raw = ComPtr<ISinglePulseTrace>(m_trace).as<IRawSamples>();
        if (!raw)
            return;
        put(raw.get(), &IRawSamples::put_RawSamples,
            SafeArrayValue::fromSpan(std::span<const std::uint16_t>(m_source.m_Samples)).get());
    }

    void loadBinaryBlock()
    {
        auto block = ComPtr<ISinglePulseTrace>(m_trace).as<IBinaryBlock>();
        if (m_source.m_BinaryBlock.empty() || !block)
            return;
        put(block.get(), &IBinaryBlock::put_BinaryBlock,
            SafeArrayValue::fromSpan(std::span<const std::uint8_t>(m_source.m_BinaryBlock)).get());
    }

    // Markers, zoom and offsets need IGraphicContext; without it the two software versions are
    // still put.
    void loadContext()
    {
        const auto& graph = m_source.m_GraphContext;
        auto context = Create<ISoftwareContext>(CLSID_SoftwareContext);
        if (auto graphic = context.as<IGraphicContext>()) {
            double markers[4];
            const std::int32_t indexes[] = { graph.MarkerSubA(), graph.MarkerA(), graph.MarkerB(), graph.MarkerSubB() };
            const bool unplaced = indexes[0] == -1 || indexes[1] == -1 || indexes[2] == -1 || indexes[3] == -1;
            const double range = m_source.m_AcquisitionSettings.DistanceRange();
            const double o = origin();
            // A single index of -1 is enough to drop all four. They are then spread over the
            // distance range: with a range of 10 they sit at 2, 4, 6 and 8.
            for (int k = 0; k < 4; ++k)
                markers[k] = unplaced ? 0.2 * range * (k + 1) : m_source.Distance(indexes[k]) - o;
            // Raises each marker to at least the one before it, so 5, 3, 4, 9 becomes 5, 5, 5, 9.
            // The steps must run in this order, since each relies on the marker just corrected.
            markers[1] = std::max(markers[1], markers[0]);
            markers[2] = std::max(markers[2], markers[1]);
            markers[3] = std::max(markers[3], markers[2]);
            put(graphic.get(), &IGraphicContext::put_SubCursorA, markers[0]);
            put(graphic.get(), &IGraphicContext::put_CursorA, markers[1]);
            put(graphic.get(), &IGraphicContext::put_CursorB, markers[2]);
            put(graphic.get(), &IGraphicContext::put_SubCursorB, markers[3]);
            put(graphic.get(), &IGraphicContext::put_HorizontalZoomFactor, graph.HorizontalZoom());
            put(graphic.get(), &IGraphicContext::put_VerticalZoomFactor, graph.VerticalZoom());
            put(graphic.get(), &IGraphicContext::put_HorizontalOffset, graph.HorizontalOffset());
            put(graphic.get(), &IGraphicContext::put_VerticalOffset, graph.VerticalOffset());
        }
        put(context.get(), &ISoftwareContext::put_AnalysisVersion, text(m_source.m_AnalysisVersion));
        put(context.get(), &ISoftwareContext::put_AcquisitionSoftwareVersion, text(m_source.m_AcquisitionSoftwareVersion));
        put(m_trace, &ITrace::put_SoftwareContext, context.get());
    }

    // Stored totals are kept; the analysis measures those the file does not hold. Without the
    // analysis the stored ones still come through.
    void loadSpanTotals()
    {
        const auto& settings = m_source.m_TraceSettings;
        // The analysis object serves one trace after another, so it has to be pointed at this
        // trace before a measure is asked for; otherwise it would still be set to the previous
        // one.
        if (m_measurements) {
            m_measurements->setTrace(m_trace);
            m_measurements->includeSpanMarks();
        }
        // The member pointers let the three totals share one rule: a stored value first, then a
        // measured one, and with neither at hand the property is not put. The setters belong to
        // ITrace, hence the cast.
        const auto total = [&](double stored, double (DerivedValues::*measure)(), HRESULT (ITrace::*setter)(double)) {
            if (storedTotal(stored))
                put(static_cast<ITrace*>(m_trace), setter, stored);
            else if (m_measurements)
                put(static_cast<ITrace*>(m_trace), setter, (m_measurements->*measure)());
        };
        total(settings.TotalOrl(), &DerivedValues::totalOrl, &ITrace::put_TotalOrl);
        total(settings.SpansLoss(), &DerivedValues::spansLoss, &ITrace::put_SpansLoss);
        total(settings.SpansLength(), &DerivedValues::spansLength, &ITrace::put_SpansLength);
    }

    IFiber* m_fiber;
    ISinglePulseTrace* m_trace;
    const CTraceData& m_source;
    DerivedValues* m_measurements;
};

// A fibre without traces gets no trace collection. Empty slots are skipped, and a trace joins the
// collection only after it is completely loaded.
ComPtr<IFiber> loadFiber(const CFiberData& source, DerivedValues* measurements)
{
    auto fiber = Create<IFiber>(CLSID_Fiber);
    if (!source.m_Traces.empty()) {
        auto traces = Create<ITraceCollection>(CLSID_TraceCollection);
        put(fiber.get(), &IFiber::put_Traces, traces.get());
        for (const auto& trace : source.m_Traces) {
            if (!trace)
                continue;
            auto target = Create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
            TraceLoader(fiber.get(), target.get(), *trace, measurements).load();
            call(traces.get(), &ITraceCollection::Add, static_cast<ITrace*>(target.get()));
        }
    }
    const auto& info = source.m_FiberInfo;
    put(fiber.get(), &IFiber::put_Color, text(info.ColorId()));
    put(fiber.get(), &IFiber::put_Identifier, text(info.FiberId()));
    put(fiber.get(), &IFiber::put_Ribbon, text(info.RibbonId()));
    put(fiber.get(), &IFiber::put_Type, text(info.FiberType()));
    put(fiber.get(), &IFiber::put_Cable, text(info.CableId()));
    put(fiber.get(), &IFiber::put_CableManufacturer, text(info.CableManufacturer()));
    put(fiber.get(), &IFiber::put_LocationA, text(info.LocationA()));
    put(fiber.get(), &IFiber::put_LocationB, text(info.LocationB()));
    return fiber;
}

// Joins two fibres already loaded by loadFiber. It only borrows their pointers, so the caller must
// hold them until load returns; LoadDocument does so in its map.
class PairLoader {
public:
    PairLoader(const CBidirData& source, IFiber* fiberAB, IFiber* fiberBA) : m_source(source), m_fiberAB(fiberAB), m_fiberBA(fiberBA) { }

    ComPtr<IBidirectionalFiber> load()
    {
        auto target = Create<IBidirectionalFiber>(CLSID_BidirectionalFiber);
        auto traces = Create<IBidirectionalTraceCollection>(CLSID_BidirectionalTraceCollection);
        put(target.get(), &IBidirectionalFiber::put_BidirectionalTraces, traces.get());
        put(target.get(), &IBidirectionalFiber::put_FiberAB, m_fiberAB);
        put(target.get(), &IBidirectionalFiber::put_FiberBA, m_fiberBA);
        auto pair = Create<IBidirectionalTrace>(CLSID_BidirectionalTrace);
        call(traces.get(), &IBidirectionalTraceCollection::Add, pair.get());
        // The indexes are looked up in each fibre's trace collection, so both fibres must have
        // their traces by now.
        put(pair.get(), &IBidirectionalTrace::put_TraceAB, traceOf(m_fiberAB, m_source.m_TraceIndexAB).get());
        put(pair.get(), &IBidirectionalTrace::put_TraceBA, traceOf(m_fiberBA, m_source.m_TraceIndexBA).get());
        loadEvents(pair.get());
        put(pair.get(), &IBidirectionalTrace::put_Date, UtcFromLocal(m_source.m_AcquisitionTime));
        return target;
    }

private:
    static ComPtr<ITrace> traceOf(IFiber* fiber, int index)
    {
        auto traces = get(fiber, &IFiber::get_Traces);
        return itemOf(traces, index);
    }

    // Each direction converts with its own trace, so a cursor of side B must not go through
    // distanceAB. Without the trace the result is kNotSet.
    double distanceAB(double index) const { return m_source.TraceAB() ? m_source.TraceAB()->Distance(index) : kNotSet; }
    double distanceBA(double index) const { return m_source.TraceBA() ? m_source.TraceBA()->Distance(index) : kNotSet; }

    // Unlike the table of a single trace, this one keeps every item of the list, first and last
    // sections included.
    void loadEvents(IBidirectionalTrace* pair)
    {
        const auto& list = *m_source.m_EventList;
        auto table = Create<IBidirectionalEventCollection>(CLSID_BidirectionalEventCollection);
        put(pair, &IBidirectionalTrace::put_EventTable, table.get());
        for (int i = 0; i < list.Count(); ++i) {
            const auto& item = *list.Item(i);
            auto event = item.IsSection() ? section(item) : physical(item);
            if (item.GetNote() && item.GetNote()->text)
                put(event.get(), &IBidirectionalEvent::put_Comment, text(*item.GetNote()->text));
            call(table.get(), &IBidirectionalEventCollection::Add, event.get());
        }
        // The model holds the tolerance in samples; it is converted on the scale of trace AB.
        put(pair, &IBidirectionalTrace::put_Tolerance, distanceAB(m_source.m_Tolerance));
    }

    // The mean loss is the one the model holds, while position and length are averaged here: sides
    // at 1000 and 1010 give 1005. No origin is subtracted, unlike in TraceLoader.
    ComPtr<IBidirectionalEvent> section(const CBidirEvent& item)
    {
        auto target = Create<IBidirectionalFiberSection>(CLSID_BidirectionalFiberSection);
        const auto& a = item.SideA();
        const auto& b = item.SideB();
        auto sideA = Create<IFiberSection>(CLSID_FiberSection);
        auto sideB = Create<IFiberSection>(CLSID_FiberSection);
        put(sideA.get(), &IFiberSection::put_CursorA, static_cast<LONG>(a.cursorA));
        put(sideA.get(), &IFiberSection::put_CursorB, static_cast<LONG>(a.cursorB));
        put(sideB.get(), &IFiberSection::put_CursorA, static_cast<LONG>(b.cursorA));
        put(sideB.get(), &IFiberSection::put_CursorB, static_cast<LONG>(b.cursorB));
        put(sideA.get(), &IFiberSection::put_Loss, sentinel(a.loss));
        put(sideB.get(), &IFiberSection::put_Loss, sentinel(b.loss));
        const double positionA = distanceAB(a.cursorA), lengthA = distanceAB(a.cursorB - a.cursorA);
        const double positionB = distanceBA(b.cursorA), lengthB = distanceBA(b.cursorB - b.cursorA);
        put(sideA.get(), &IEvent::put_Position, positionA);
        put(sideA.get(), &IEvent::put_Length, lengthA);
        put(sideB.get(), &IEvent::put_Position, positionB);
        put(sideB.get(), &IEvent::put_Length, lengthB);
        put(target.get(), &IBidirectionalFiberSection::put_MeanLoss, sentinel(item.GetLoss()));
        put(target.get(), &IBidirectionalEvent::put_EventAB, static_cast<IEvent*>(sideA.get()));
        put(target.get(), &IBidirectionalEvent::put_EventBA, static_cast<IEvent*>(sideB.get()));
        put(target.get(), &IBidirectionalEvent::put_MeanPosition, (positionA + positionB) / 2);
        put(target.get(), &IBidirectionalEvent::put_MeanLength, (lengthA + lengthB) / 2);
        return ComPtr<IBidirectionalEvent>(target.get());
    }

    // The type comes from the pair's event, so both sides get the same one, while the status comes
    // from the side's own flags. The bits in kind.flags are not added here; physical puts them on
    // the pair's event. Without a trace for this direction the position is not put.
    ComPtr<IPhysicalEvent> side(const CBidirSide& values, const EventKind& kind, bool fromA)
    {
        auto target = Create<IPhysicalEvent>(CLSID_PhysicalEvent);
        if (kind.type != 0)
            put(target.get(), &IPhysicalEvent::put_Type, static_cast<EEventType>(kind.type));
        put(target.get(), &IPhysicalEvent::put_SubCursorA, static_cast<LONG>(values.subCursorA));
        put(target.get(), &IPhysicalEvent::put_CursorA, static_cast<LONG>(values.cursorA));
        put(target.get(), &IPhysicalEvent::put_CursorB, static_cast<LONG>(values.cursorB));
        put(target.get(), &IPhysicalEvent::put_SubCursorB, static_cast<LONG>(values.subCursorB));
        put(target.get(), &IPhysicalEvent::put_Loss, sentinel(values.loss));
        put(target.get(), &IPhysicalEvent::put_Status, statusOf(values.status, false));
        const auto* trace = fromA ? m_source.TraceAB() : m_source.TraceBA();
        if (trace)
            put(target.get(), &IEvent::put_Position, trace->Distance(values.cursorA));
        return target;
    }

    ComPtr<IBidirectionalEvent> physical(const CBidirEvent& item)
    {
        auto target = Create<IBidirectionalPhysicalEvent>(CLSID_BidirectionalPhysicalEvent);
        const auto kind = kindOf(item.GetType());
        if (kind.type != 0)
            put(target.get(), &IBidirectionalPhysicalEvent::put_Type, static_cast<EEventType>(kind.type));
        put(target.get(), &IBidirectionalPhysicalEvent::put_Status, kind.flags | statusOf(item.GetStatus(), false));
        put(target.get(), &IBidirectionalPhysicalEvent::put_MeanLoss, sentinel(item.GetLoss()));
        put(target.get(), &IBidirectionalPhysicalEvent::put_HighestReflectance, reflectanceOf(item.GetReflectance()));
        auto sideA = side(item.SideA(), kind, true);
        auto sideB = side(item.SideB(), kind, false);
        // A group gets one sub-event on side A, copied from that side's position, cursor A, loss
        // and status. These are read back from sideA, so this has to follow the call to side. Side
        // B gets none.
        if (item.GetType() == kGroupType) {
            auto collection = Create<ISubEventCollection>(CLSID_SubEventCollection);
            auto sub = Create<ISubEvent>(CLSID_SubEvent);
            put(sub.get(), &ISubEvent::put_Type, Reflection);
            put(sub.get(), &ISubEvent::put_Position, get(sideA.get(), &IEvent::get_Position));
            put(sub.get(), &ISubEvent::put_PositionIndex, get(sideA.get(), &IPhysicalEvent::get_CursorA));
            put(sub.get(), &ISubEvent::put_Loss, get(sideA.get(), &IPhysicalEvent::get_Loss));
            put(sub.get(), &ISubEvent::put_Status, get(sideA.get(), &IPhysicalEvent::get_Status));
            call(collection.get(), &ISubEventCollection::Add, sub.get());
            put(sideA.get(), &IPhysicalEvent::put_SubEvents, collection.get());
        }
        put(target.get(), &IBidirectionalEvent::put_EventAB, static_cast<IEvent*>(sideA.get()));
        put(target.get(), &IBidirectionalEvent::put_EventBA, static_cast<IEvent*>(sideB.get()));
        const double mean = (get(sideA.get(), &IEvent::get_Position) + get(sideB.get(), &IEvent::get_Position)) / 2;
        put(target.get(), &IBidirectionalEvent::put_MeanPosition, mean);
        return ComPtr<IBidirectionalEvent>(target.get());
    }

    const CBidirData& m_source;
    IFiber* m_fiberAB;
    IFiber* m_fiberBA;
};

} // namespace

// Handles each cable in three steps: note the paired fibres, load all fibres, then build the
// pairs. The noting has to come first, as it decides whether a loaded fibre goes to the document's
// fibres or waits in the map.
ComPtr<ITraceStore> LoadDocument(const CDataAccess& frame, DerivedValues* measurements)
{
    auto document = Create<ITraceStore>(CLSID_TraceStore);
    put(document.get(), &ITraceStore::put_SaveSoftwareVersion, text(frame.m_SoftwareVersion));
    // Both collections are made on first use and serve all cables, so a document without loose
    // fibres or without pairs does not have that collection put.
    ComPtr<IFiberCollection> fibers;
    ComPtr<IBidirectionalFiberCollection> pairs;
    for (const auto& cable : frame.m_Cables) {
        if (!cable)
            continue;
        // A pair takes its own two fibres; fibres in no pair stay the document's.
        std::map<const CFiberData*, ComPtr<IFiber>> paired;
        for (const auto& pair : cable->m_Bidirs)
            if (pair && pair->m_FiberAB && pair->m_FiberBA) {
                // Indexing the map adds an empty entry, which serves as a mark until the fibre is
                // loaded. A fibre in two pairs has one entry and is loaded once.
                paired[pair->m_FiberAB];
                paired[pair->m_FiberBA];
            }
        for (const auto& fiber : cable->m_Fibers) {
            if (!fiber)
                continue;
            auto target = loadFiber(*fiber, measurements);
            // A paired fibre is kept for its pair and left out of the document's own list; without
            // this it would appear in both places.
            if (auto found = paired.find(fiber.get()); found != paired.end()) {
                found->second = target;
                continue;
            }
            if (!fibers) {
                fibers = Create<IFiberCollection>(CLSID_FiberCollection);
                put(document.get(), &ITraceStore::put_Fibers, fibers.get());
            }
            call(fibers.get(), &IFiberCollection::Add, target.get());
        }
        for (const auto& pair : cable->m_Bidirs) {
            // The same test as in the first step, so the fibres looked up below are those that
            // were noted there.
            if (!pair || !pair->m_FiberAB || !pair->m_FiberBA)
                continue;
            if (!pairs) {
                pairs = Create<IBidirectionalFiberCollection>(CLSID_BidirectionalFiberCollection);
                put(document.get(), &ITraceStore::put_BidirectionalFibers, pairs.get());
            }
            auto target = PairLoader(*pair, paired[pair->m_FiberAB].get(), paired[pair->m_FiberBA].get()).load();
            call(pairs.get(), &IBidirectionalFiberCollection::Add, target.get());
        }
    }
    return document;
}

} // namespace transcoder
