/*
 * Builds a trace document from a decoded SOR file: one fibre with one single-pulse trace, its
 * settings, samples, acquisition records and events. The steps share the loader's members and the
 * half-built document, so their order matters: the samples give the number of dropped points, the
 * fixed parameters then give the offset and the fibre values, and the level measurement and the
 * records build on both. A maker's own block, where the file has one, then overwrites many of the
 * standard values and supplies the events; without it the standard key events do. Distances are
 * worked out from what the document holds at the moment of the call.
 */
#include "files/TraceTranscoder/SorLoadMapping.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/DerivedValues.h"
#include "files/TraceTranscoder/FiberDefaults.h"
#include "files/TraceTranscoder/MakerEventBlock.h"
#include "files/TraceTranscoder/SampleLevels.h"
#include "files/TraceTranscoder/SorUnits.h"
#include "files/TraceTranscoder/StandardRecord.h"
#include "platform/com/Types.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace transcoder {
namespace {

// The block type that lets a maker's block count even when it has no bytes.
constexpr LONG kMakerKeyEventsBlock = 1;

// The maker's block writes exactly 1000 for a loss or a local noise it does not have. The
// comparison is exact, so 999.9 passes through as a value.
double notSetWhen1000(double value)
{
    return value == 1000.0 ? kNotSet : value;
}

// Reflectances in the maker's block use 1000 with either sign for "none", so both become kNotSet.
double notSetWhenPlusMinus1000(double value)
{
    return value == 1000.0 || value == -1000.0 ? kNotSet : value;
}

// A key event's reflectance in 0.001 dB: light comes back weaker than it went, so that a figure
// at or above 0 dB (some makers' "none") is none.
double reflectanceOf(LONG sorReflectance)
{
    // A stored -45000 gives -45 dB; a stored 0 or 1000 gives kNotSet.
    return sorReflectance < 0 ? sorReflectance * 0.001 : kNotSet;
}

Bstr text(const std::string& value)
{
    return Bstr::fromUtf8(value);
}

// Makers write a blank for a field they leave empty, and pad the names they fill.
Bstr trimmed(const Bstr& value)
{
    // Only the blank character is cut, at both ends: "  AB " becomes "AB". A blank is a single
    // byte in UTF-8, so the cut cannot split a longer character.
    const auto whole = value.utf8();
    const auto first = whole.find_first_not_of(' ');
    if (first == std::string::npos)
        return Bstr(u"");
    return text(whole.substr(first, whole.find_last_not_of(' ') - first + 1));
}

Bstr blankAsEmpty(const Bstr& value)
{
    // Unlike trimmed, this keeps the blanks around a text that has other characters: " ok " stays
    // as it is, while "   " becomes empty.
    return value.utf8().find_first_not_of(' ') == std::string::npos ? Bstr(u"") : value;
}

// Codes and loss-measurement techniques are told apart by their first two characters.
std::string firstTwo(const Bstr& value)
{
    // A shorter text comes back whole and an empty one empty, so the comparisons with "2P", "OT"
    // and "LS" simply fail for them.
    return value.utf8().substr(0, 2);
}

// Serves one load: the methods fill the members in the order load() calls them, and later ones
// rely on what earlier ones left. An object is not meant to be loaded twice, since the cached
// sampling period and the offsets stay.
class SorDocumentLoader {
public:
    SorDocumentLoader(ISorCodecData* source, DerivedValues* measurements)
        : m_source(source), m_measurements(measurements)
    {
    }

    // Gives null, before any document object is made, when the general, fixed or supplier
    // parameters are absent. A file without data points or key events still gives a document.
    ComPtr<ITraceStore> load()
    {
        m_general = get(m_source, &ISorCodecData::get_GeneralParameters);
        m_fixed = get(m_source, &ISorCodecData::get_FixedParameters);
        m_suppliers = get(m_source, &ISorCodecData::get_SuppliersParameters);
        if (!m_general || !m_fixed || !m_suppliers)
            return nullptr;
        // The revision times 100, so that 200 is revision 2.00; the threshold and marker rules
        // below turn on it.
        m_version = get(m_source, &ISorCodecData::get_Version);
        createDocument();
        mapGeneralParameters();
        mapSuppliersParameters();
        // Must come before the fixed parameters, which need the dropped points for the offset, the
        // span for the display range and the sample count for a range the file leaves at 0.
        mapSamples();
        mapFixedParameters();
        // Needs the samples and their scale from mapSamples and the pulse and offset from
        // mapFixedParameters; the acquisition records after it carry the levels it finds.
        measureLevels();
        mapAcquisitionRecords();
        // True means the maker's block has described instrument and events itself. The standard
        // route must then stay out: nameInstrument would clear the company name the block gave,
        // and mapKeyEvents would replace its event table.
        if (!mapMakerBlock()) {
            nameInstrument();
            mapKeyEvents();
        }
        return m_document;
    }

private:
    void createDocument()
    {
        // The tree is document, fibre collection, fibre, trace collection, trace; the section, job
        // and module objects hang on the trace. The later steps write through the members kept
        // here.
        m_document = Create<ITraceStore>(CLSID_TraceStore);
        auto fibers = Create<IFiberCollection>(CLSID_FiberCollection);
        put(m_document.get(), &ITraceStore::put_Fibers, fibers.get());
        m_fiber = Create<IFiber>(CLSID_Fiber);
        call(fibers.get(), &IFiberCollection::Add, m_fiber.get());
        auto traces = Create<ITraceCollection>(CLSID_TraceCollection);
        put(m_fiber.get(), &IFiber::put_Traces, traces.get());
        m_trace = Create<ISinglePulseTrace>(CLSID_SinglePulseTrace);
        call(traces.get(), &ITraceCollection::Add, m_trace.get());
        // Settings and thresholds are further interfaces of the trace, not objects created and
        // attached like the job or the module.
        m_settings = require<IAcquisitionSettings>(m_trace);
        m_thresholds = require<IEventDetectionThresholds>(m_trace);
        auto sections = Create<IPhysicalFiberSectionCharacteristicsCollection>(
            CLSID_PhysicalFiberSectionCharacteristicsCollection);
        put(m_trace.get(), &ITrace::put_PhysicalFiberCharacteristics, sections.get());
        m_section = Create<IPhysicalFiberSectionCharacteristics>(
            CLSID_PhysicalFiberSectionCharacteristics);
        call(sections.get(), &IPhysicalFiberSectionCharacteristicsCollection::Add, m_section.get());
        m_job = Create<IJobInformation>(CLSID_JobInformation);
        put(m_trace.get(), &ITrace::put_JobInformation, m_job.get());
        m_module = Create<IModuleOrcaInformation>(CLSID_ModuleOrcaInformation);
        put(m_trace.get(), &ITrace::put_ModuleInformation, m_module.get());
    }

    void mapGeneralParameters()
    {
        IGeneralParameters* general = m_general.get();
        put(m_fiber.get(), &IFiber::put_Cable, get(general, &IGeneralParameters::get_CableID));
        put(m_fiber.get(), &IFiber::put_CableManufacturer, get(general, &IGeneralParameters::get_CableCode));
        put(m_trace.get(), &ITrace::put_Comment, blankAsEmpty(get(general, &IGeneralParameters::get_Comment)));
        put(m_fiber.get(), &IFiber::put_Identifier, get(general, &IGeneralParameters::get_FiberID));
        // Type 651 gives FiberC and any other number, 0 included, FiberB. The code is put on the
        // module as well as the fibre because mapFiberValues and replaceFiberCharacteristics read
        // it back from the module to choose their defaults.
        const auto code = get(general, &IGeneralParameters::get_FiberType) == 651 ? FiberC : FiberB;
        put(m_module.get(), &IModuleInformation::put_FiberCode, code);
        put(m_fiber.get(), &IFiber::put_FiberCode, code);
        // The standard blocks give no model number; -1 stays unless mapMakerModule puts the
        // block's own.
        put(m_module.get(), &IModuleOrcaInformation::put_ModelNumber, -1);
        put(m_job.get(), &IJobInformation::put_UserNameA, get(general, &IGeneralParameters::get_Operator));
        put(m_job.get(), &IJobInformation::put_UserNameB, Bstr(u""));
        put(m_job.get(), &IJobInformation::put_Identifier, Bstr(u""));
        put(m_fiber.get(), &IFiber::put_LocationA, get(general, &IGeneralParameters::get_OriginatingLocation));
        put(m_fiber.get(), &IFiber::put_LocationB, get(general, &IGeneralParameters::get_TerminatingLocation));
    }

    void mapSuppliersParameters()
    {
        // The company name and the serial number are provisional. For a file without the maker's
        // block nameInstrument may replace the serial number and empty the company name; with the
        // block mapMakerJob puts its own company name.
        ISuppliersParameters* suppliers = m_suppliers.get();
        put(m_job.get(), &IJobInformation::put_CompanyName, get(suppliers, &ISuppliersParameters::get_Name));
        put(m_module.get(), &IModuleInformation::put_SerialNumber,
            get(suppliers, &ISuppliersParameters::get_OpticalModuleSerialNumber));
        put(m_module.get(), &IModuleInformation::put_ModelType, get(suppliers, &ISuppliersParameters::get_OpticalModuleID));
        put(m_document.get(), &ITraceStore::put_SaveSoftwareVersion,
            get(suppliers, &ISuppliersParameters::get_SoftwareRevision));
    }

    // A file that names its mainframe names the instrument that made it: the supplier is its
    // maker, not the job's contractor, and the mainframe's serial number is the instrument's (the
    // optical module's where the mainframe has none).
    void nameInstrument()
    {
        ISuppliersParameters* suppliers = m_suppliers.get();
        const auto mainframe = trimmed(get(suppliers, &ISuppliersParameters::get_DUVEMainFrameID));
        // A mainframe field that is empty or blank says nothing about the instrument, so the
        // values from mapSuppliersParameters stay.
        if (mainframe.length() == 0)
            return;
        put(m_module.get(), &IModuleInformation::put_ModelName, mainframe);
        auto serial = trimmed(get(suppliers, &ISuppliersParameters::get_DUVEMainFrameSerialNumber));
        if (serial.length() == 0)
            serial = trimmed(get(suppliers, &ISuppliersParameters::get_OpticalModuleSerialNumber));
        put(m_module.get(), &IModuleInformation::put_SerialNumber, serial);
        put(m_job.get(), &IJobInformation::put_CompanyName, Bstr(u""));
    }

    ComPtr<IPulseWidthInfo> firstPulseWidth()
    {
        // The document's trace has a single pulse, so the first entry of the collection supplies
        // both the pulse width and the data spacing.
        return itemOf(get(m_fixed.get(), &IFixedParameters::get_PulseWidthInfoCollection), 0);
    }

    // Round-trip seconds between samples; the file keeps the one-way time of 10000 samples.
    double samplingPeriod()
    {
        // Worked out on first use and then kept, since nearly every index and distance below asks
        // for it. An optional tells "not yet worked out" from a period of 0, which measureLevels
        // has to allow for.
        if (!m_samplingPeriod)
            m_samplingPeriod = SamplingPeriodFromDataSpacing(get(firstPulseWidth().get(), &IPulseWidthInfo::get_DataSpacing));
        return *m_samplingPeriod;
    }

    // Counts samples from time zero without regard to where the trace starts. For a place among
    // the trace's own samples use sampleOf: with an offset of 10, a time at index 25 is sample 15.
    // That needs m_offset, which is 0 until mapFixedParameters sets it.
    LONG indexOf(double sorTime) { return static_cast<LONG>(SorTimeToIndex(sorTime, samplingPeriod())); }
    // Key events and markers are times from the front panel; the samples begin at the
    // acquisition offset.
    LONG sampleOf(double sorTime) { return indexOf(sorTime) - m_offset; }

    // The index among the kept samples of an index among the file's points.
    LONG kept(LONG fileIndex) const { return fileIndex - m_dropped; }

    // Distance of a sample index with the offset and fibre values held by the document now.
    double distanceOf(double index)
    {
        // The offset, group index and helix factor are read from the document on each call, so the
        // result is meaningful only once mapFixedParameters has put the offset and mapFiberValues
        // the fibre values. Index 0 is the trace's first sample, not the front panel.
        const double offset = get(m_settings.get(), &IAcquisitionSettings::get_Offset);
        const double helix = get(m_section.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor);
        const double groupIndex = get(m_section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior);
        return SampleToDistance(index, samplingPeriod(), groupIndex, helix, offset);
    }

    // Where a time from the front panel lies, with the fibre values held by the document now.
    double distanceOfTime(double sorTime)
    {
        // The acquisition offset plays no part here, because the time already counts from the
        // front panel; distanceOf has to add it, because a sample index does not.
        const double helix = get(m_section.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor);
        const double groupIndex = get(m_section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior);
        return SorTimeToDistance(sorTime, groupIndex, helix);
    }

    // The fibre between two samples; the offset moves both ends alike.
    double lengthBetween(double first, double last) { return distanceOf(last) - distanceOf(first); }

    // The file stores (maximum - level); the scale factors of later blocks narrow the span.
    void mapSamples()
    {
        // Without data points the sample count, the span and the dropped points stay 0 and the
        // loading goes on: the level measurement then finds nothing and the records are marked as
        // having no used portion.
        m_dataPoints = get(m_source, &ISorCodecData::get_DataPoints);
        if (!m_dataPoints)
            return;
        // The points before the front panel are left out. With 1000 points and the panel at index
        // 20, m_dropped is 20 and 980 samples are kept; mapFixedParameters later adds the 20 to
        // the offset so that the remaining samples keep their distances.
        const LONG start = indexOf(get(m_fixed.get(), &IFixedParameters::get_FrontPanelOffset));
        m_dropped = std::max<LONG>(0, start);
        const LONG total = get(m_dataPoints.get(), &IDataPoints::get_NumberOfDataPoints);
        const auto limit = static_cast<size_t>(std::max<LONG>(0, total - start));
        std::vector<std::uint16_t> raw;
        raw.reserve(limit);
        // The two start at the opposite ends of the 16-bit range, so the first sample read sets
        // both.
        std::uint16_t maximum = 0;
        std::uint16_t minimum = 65535;
        double firstScale = 0.0;
        auto factors = get(m_dataPoints.get(), &IDataPoints::get_ScaleFactorCollection);
        for (LONG b = 0; b < countOf(factors); ++b) {
            auto factor = itemOf(factors, b);
            // Read where the codec's array holds them: a copy would serve nothing.
            const auto array = get(factor.get(), &IScaleFactor::get_Samples);
            const auto view = array.view<std::uint16_t>();
            const auto samples = view.values();
            // A count larger than the array is cut to the array's length and a negative one to 0;
            // the start below is cut to this end. The subspan therefore stays inside the array
            // whatever numbers the file holds.
            const size_t end = std::min(samples.size(), static_cast<size_t>(std::max<LONG>(0,
                get(factor.get(), &IScaleFactor::get_TotalDataPointsUsingScaleFactorX))));
            const size_t first = std::min(static_cast<size_t>(std::max<LONG>(0, start)), end);
            const auto block = samples.subspan(first, end - first);
            for (const std::uint16_t sample : block) {
                maximum = std::max(maximum, sample);
                minimum = std::min(minimum, sample);
            }
            m_span = maximum - minimum;
            // Blocks beyond the point count are not kept: the array never grows past it.
            const size_t kept = std::min(block.size(), limit - raw.size());
            // The number kept is at most limit less what raw holds, so raw stays within limit: the
            // unsigned subtraction cannot wrap, and the reserve made above suffices without
            // another allocation.
            const size_t at = raw.size();
            raw.resize(at + kept);
            // Turns the stored distance below the top back into a level: with a maximum of 60000,
            // a stored 20000 becomes 40000 and a stored 60000 becomes 0. The maximum already
            // covers this block, so the difference is not negative and fits 16 bits.
            std::transform(block.begin(), block.begin() + kept, raw.begin() + at,
                [maximum](std::uint16_t sample) { return static_cast<std::uint16_t>(maximum - sample); });
            const SHORT scale = get(factor.get(), &IScaleFactor::get_ScaleFactor);
            // A scale of 1000 is a factor of 1: a span of 40000 stays 40000 thousandths of a dB,
            // from which mapFixedParameters makes a display range of 45 dB.
            m_span = static_cast<double>(truncateToInt64(scale * 0.001 * m_span));
            // The trace takes one scale, that of the first block whose factor is not 0.
            if (firstScale == 0.0 && scale != 0)
                firstScale = scale;
        }
        m_sampleCount = static_cast<LONG>(raw.size());
        put(require<IRawSamples>(m_trace).get(), &IRawSamples::put_RawSamples,
            SafeArrayValue::fromSpan(std::span<const std::uint16_t>(raw)).get());
        // A scale of 1000 gives 1000 units per dB. When no block has a usable factor the put is
        // skipped, which also avoids the division by 0.
        if (firstScale != 0.0)
            put(require<ISinglePulseTrace2>(m_trace).get(), &ISinglePulseTrace2::put_ScaleFactor, 1000.0 / (firstScale * 0.001));
        // Moved last, because put_RawSamples above still reads the vector. The loader's copy is
        // what measureLevels works on.
        m_raw = std::move(raw);
    }

    void mapFixedParameters()
    {
        IFixedParameters* fixed = m_fixed.get();
        put(m_trace.get(), &ISinglePulseTrace::put_SamplingPeriod, samplingPeriod());
        put(m_trace.get(), &ITrace::put_DisplayRange, m_span * 0.001 + 5.0);
        // The points dropped before the front panel move the first sample, and every index with it.
        m_offset = indexOf(get(fixed, &IFixedParameters::get_AcquisitionOffset)) + m_dropped;
        // The offset and, two lines on, the fibre values have to be in the document before the
        // range is put, because distanceOf reads them from there.
        put(m_settings.get(), &IAcquisitionSettings::put_Offset, m_offset);
        m_nominalWavelength = get(m_general.get(), &IGeneralParameters::get_NominalWavelength);
        mapFiberValues();
        put(m_settings.get(), &IAcquisitionSettings::put_Range, distanceOf(rangeIndex()));
        put(m_settings.get(), &IAcquisitionSettings::put_Wavelength, WavelengthFromNominal(m_nominalWavelength));
        // The file gives nanoseconds and the document seconds: 100 becomes 1e-7.
        m_pulse = get(firstPulseWidth().get(), &IPulseWidthInfo::get_Time) * 1e-9;
        put(m_settings.get(), &IAcquisitionSettings::put_Pulse, m_pulse);
        // The file counts tenths of a second, so 300 is a duration of 30 seconds.
        put(m_settings.get(), &IAcquisitionSettings::put_Duration,
            static_cast<LONG>(roundHalfUp(get(fixed, &IFixedParameters::get_AveragingTime) * 0.1)));
        put(m_thresholds.get(), &IEventDetectionThresholds::put_SpliceLoss, get(fixed, &IFixedParameters::get_LossThreshold) * 0.001);
        // The file stores the threshold without its sign, in thousandths: 65000 becomes -65 dB.
        put(m_thresholds.get(), &IEventDetectionThresholds::put_Reflectance,
            get(fixed, &IFixedParameters::get_ReflectanceThreshold) * -0.001);
        put(m_thresholds.get(), &IEventDetectionThresholds::put_EndOfFiber,
            get(fixed, &IFixedParameters::get_EndOfFiberThreshold) * 0.001);
        // Seconds since 1970 in UTC, whatever the machine's time zone.
        put(m_trace.get(), &ITrace::put_Date, dateFromUnixTime(get(fixed, &IFixedParameters::get_DateTime)));
    }

    // A file without a group index or a backscatter coefficient (0) gets the analysis's
    // defaults for its wavelength and fibre: a group index of 0 would put every event at
    // infinity.
    void mapFiberValues()
    {
        IFixedParameters* fixed = m_fixed.get();
        // The wavelength and the fibre code matter only for the defaults; the code was put on the
        // module by mapGeneralParameters, which has to run earlier.
        const double wavelength = WavelengthFromNominal(m_nominalWavelength);
        const auto code = get(m_module.get(), &IModuleInformation::get_FiberCode);
        const LONG groupIndex = get(fixed, &IFixedParameters::get_GroupIndex);
        const SHORT backscatter = get(fixed, &IFixedParameters::get_BackscatterCoefficient);
        // A stored 146800 is a group index of 1.468, and below a stored backscatter of 800 is -80
        // dB. The two are judged separately, so a file may supply one and get the default for the
        // other.
        put(m_section.get(), &IPhysicalFiberSectionCharacteristics::put_Ior,
            groupIndex != 0 ? groupIndex * 0.00001 : DefaultGroupIndex(wavelength, code));
        put(m_section.get(), &IPhysicalFiberSectionCharacteristics::put_HelixFactor, 0.0);
        put(m_section.get(), &IPhysicalFiberSectionCharacteristics::put_Rbs,
            backscatter != 0 ? backscatter * -0.1 : DefaultBackscatter(wavelength, code));
    }

    // The acquisition range, or the last sample where the file gives none.
    double rangeIndex()
    {
        const LONG range = get(m_fixed.get(), &IFixedParameters::get_AcquisitionRange);
        // With a range of 0 and 1000 samples the index is 999. With neither range nor samples the
        // 0 itself is converted, which keeps the index from becoming -1.
        if (range != 0 || m_sampleCount == 0)
            return indexOf(range);
        return m_sampleCount - 1;
    }

    // Other makers' files keep no launch, noise or saturation level, and the engines cannot
    // run without them: they are read off the samples (the noise level the file states is
    // kept when the samples agree with it). Without samples the values stay as the mapping
    // has them: not set, or 0.
    void measureLevels()
    {
        const double dt = samplingPeriod();
        // The pulse's length in samples: 1e-7 s at a period of 1e-8 s is 10. A period that is not
        // positive would make the quotient useless, so the pulse then counts as one sample.
        const int pulseSamples = dt > 0.0 ? static_cast<int>(roundHalfUp(m_pulse / dt)) : 1;
        // Read back from the trace, where mapSamples put it. A scale that is not positive makes
        // MeasureSampleLevels give nothing, just as an empty sample list does.
        const double unitsPerDb = get(require<ISinglePulseTrace2>(m_trace).get(), &ISinglePulseTrace2::get_ScaleFactor);
        m_levels = MeasureSampleLevels(m_raw, unitsPerDb, pulseSamples);
        const auto noiseFloor = get(m_fixed.get(), &IFixedParameters::get_NoiseFloorLevel);
        const double fileNoise = NoiseFromNoiseFloor(noiseFloor);
        // Set before the early return, so that without measured levels the noise is still the one
        // derived from the file.
        m_noise = fileNoise;
        if (!m_levels)
            return;
        // 0 and 65535 are the usual "not measured".
        const bool held = noiseFloor != 0 && noiseFloor != 65535;
        // A floor that was not measured is passed as no value, which makes the choice fall on the
        // level read off the samples.
        m_noise = ChooseNoiseLevel(held ? std::optional<double>(fileNoise) : std::nullopt, *m_levels);
        put(m_trace.get(), &ITrace::put_InjectionLevel, m_levels->launch);
        // Levels exist only where there is at least one sample, so the count less one is a valid
        // last index. With an offset of 10 and 1000 samples the range runs from 10 to 1009
        // periods.
        const double start = m_offset * dt;
        put(m_trace.get(), &ISinglePulseTrace::put_RangeStart, start);
        put(m_trace.get(), &ISinglePulseTrace::put_RangeEnd, start + (m_sampleCount - 1) * dt);
    }

    void mapAcquisitionRecords()
    {
        auto records = Create<IAcquisitionDataCollection>(CLSID_AcquisitionDataCollection);
        put(m_trace.get(), &ISinglePulseTrace::put_AcquisitionDatas, records.get());
        // One record for each of the gains 0, 1 and 2. Without measured levels only the record of
        // gain 1 carries the file's noise and the others get 0; that gain also supplies the
        // trace's own noise.
        for (int gain = 0; gain < 3; ++gain) {
            auto record = Create<IAcquisitionData>(CLSID_AcquisitionData);
            // One acquisition made the whole trace: every gain's record carries its levels.
            fillRecord(record.get(), static_cast<EGainMode>(gain), gain == 1 || m_levels ? m_noise : 0.0);
            // Comes after fillRecord, because it works with the exponent and the sum bits as the
            // filled record holds them.
            if (m_levels)
                fillMeasuredLevels(record.get());
            call(records.get(), &IAcquisitionDataCollection::Add, record.get());
            if (gain == 0)
                put(m_trace.get(), &ISinglePulseTrace::put_SaturationLevel, m_levels ? m_levels->saturation : 0.0);
            if (gain == 1)
                put(m_trace.get(), &ITrace::put_RmsNoise, m_noise);
        }
    }

    // The records keep levels as linear values before their normalisation.
    void fillMeasuredLevels(IAcquisitionData* record)
    {
        // The trace keeps 5 log10 of the signal, so 10 to the power 0.2 times the level undoes it:
        // 20 dB is 10000. If the exponent exceeds the sum bits by 2 the scale is 4, and the record
        // gets 2500.
        const double scale = std::pow(2.0, get(record, &IAcquisitionData::get_NormalizationExponent)
                - get(record, &IAcquisitionData::get_BaseSumBits));
        put(record, &IAcquisitionData::put_SaturationLevelLinear, std::pow(10.0, 0.2 * m_levels->saturation) / scale);
        put(record, &IAcquisitionData::put_ExpectedInjectionLinear, std::pow(10.0, 0.2 * m_levels->launch) / scale);
    }

    void fillRecord(IAcquisitionData* record, EGainMode gain, double noiseDb)
    {
        // The offset, pulse and sample count come from the earlier steps, so the record describes
        // the samples kept and not the file's full list. The used portion is marked only when the
        // file has data points.
        StandardRecordValues values;
        values.samplingPeriod = samplingPeriod();
        values.pulse = m_pulse;
        values.nominalWavelength = WavelengthToMetres(m_nominalWavelength);
        values.exactWavelength = WavelengthToMetres(get(m_fixed.get(), &IFixedParameters::get_ActualWavelength));
        values.averages = get(m_fixed.get(), &IFixedParameters::get_NumberOfAverages);
        values.offset = m_offset;
        values.sampleCount = m_sampleCount;
        values.noise = noiseDb;
        values.usedPortion = m_dataPoints != nullptr;
        FillStandardRecord(record, gain, values);
    }

    void replaceFiberCharacteristics()
    {
        // Called on both the maker's and the standard route, once the wavelength and the fibre
        // code are in the document, since the attenuation limits are chosen by these two. The
        // section already filled is kept and put into a new collection, so its group index, helix
        // and backscatter survive.
        const auto code = get(m_module.get(), &IModuleInformation::get_FiberCode);
        // A section without the second interface simply gets no fibre code.
        if (auto section2 = m_section.as<IPhysicalFiberSectionCharacteristics2>())
            put(section2.get(), &IPhysicalFiberSectionCharacteristics2::put_FiberCode, code);
        const auto attenuation = DefaultAttenuation(get(m_settings.get(), &IAcquisitionSettings::get_Wavelength), code);
        call(m_section.get(), &IPhysicalFiberSectionCharacteristics::ChangeFiberAttenuation, attenuation.minimum,
            attenuation.maximum, attenuation.typical);
        auto sections = Create<IPhysicalFiberSectionCharacteristicsCollection>(
            CLSID_PhysicalFiberSectionCharacteristicsCollection);
        call(sections.get(), &IPhysicalFiberSectionCharacteristicsCollection::Add, m_section.get());
        put(m_trace.get(), &ITrace::put_PhysicalFiberCharacteristics, sections.get());
    }

    bool mapMakerBlock()
    {
        // Tells load() whether the block has taken the place of the standard key events; false
        // leaves the document as the standard blocks filled it.
        auto special = get(m_source, &ISorCodecData::get_SpecialProprietary);
        if (!special)
            return false;
        const auto bytes = get(special.get(), &ISpecialProprietary::get_ProprietaryBlock);
        // A block with no bytes counts only if its type is the maker's key events block; it is
        // then decoded from an empty body.
        if (!bytes && get(special.get(), &ISpecialProprietary::get_ProprietaryBlockType) != kMakerKeyEventsBlock)
            return false;
        const auto body = bytes.toVector<std::uint8_t>().value_or(std::vector<std::uint8_t>());
        const auto block = DecodeMakerEventBlock(body, m_version);
        mapMakerVersion(block);
        mapMakerModule(block);
        mapMakerJob(block);
        mapMakerSettings(block);
        replaceFiberCharacteristics();
        // Runs after mapFixedParameters has put the standard thresholds, which the older revisions
        // have checked here instead of replaced.
        mapMakerThresholds(block);
        mapMakerRecords(block);
        // A block without events still returns true: its module, job and settings stand, no event
        // table is put from it, and load() does not turn to the standard key events.
        if (block.events.empty())
            return true;
        mapMakerEvents(block);
        return true;
    }

    void mapMakerVersion(const MakerEventBlock& block)
    {
        const double v = block.softwareVersion;
        const char letter = static_cast<char>('A' + block.softwareLetter);
        // Splits the number into hundredths and what lies beyond them. 2.34 gives f 234 and r 0,
        // and with letter 0 the text "2.34 A". 2.0003 gives f 200 and r 3, and the text "2.0 A2";
        // in that second form the letter C is printed as R. The half added to r keeps a
        // floating-point remainder just under a whole number from losing one.
        const auto f = truncateToInt64((v + 0.005) * 100.0);
        const auto r = truncateToInt64((v * 100.0 - static_cast<double>(f)) * 100.0 + 0.5);
        char version[64];
        if (r < 1)
            std::snprintf(version, sizeof version, "%.2f %c", v, letter);
        else
            std::snprintf(version, sizeof version, "%.1f %c%i", static_cast<double>(f / 100), letter == 'C' ? 'R' : letter,
                static_cast<int>(r - 1));
        // The block has one version, so the same text serves the analysis, the instrument and both
        // acquisition fields.
        auto context = Create<ISoftwareContext>(CLSID_SoftwareContext);
        const Bstr versionText = text(version);
        put(context.get(), &ISoftwareContext::put_AnalysisVersion, versionText);
        put(context.get(), &ISoftwareContext::put_InstrumentVersion, versionText);
        put(context.get(), &ISoftwareContext::put_AcquisitionVersion, versionText);
        put(context.get(), &ISoftwareContext::put_AcquisitionSoftwareVersion, versionText);
        put(m_trace.get(), &ITrace::put_SoftwareContext, context.get());
    }

    void mapMakerModule(const MakerEventBlock& block)
    {
        put(m_module.get(), &IModuleInformation::put_ModelName, text(block.moduleModelName));
        put(m_module.get(), &IModuleOrcaInformation::put_ModelNumber, block.moduleModelNumber);
        put(m_module.get(), &IModuleOrcaInformation::put_AnalogPcbNumber, text(block.analogPcbNumber));
        put(m_module.get(), &IModuleOrcaInformation::put_PcbRevision, text(std::string(1, block.pcbRevision)));
        put(m_module.get(), &IModuleOrcaInformation::put_HardwareRevision, text(std::string(1, block.hardwareRevision)));
        // The text is read by the rules of US English, locale 1033, where 03/04/2005 is 4 March.
        DATE date = 0;
        // Texts that do not parse stand for the first day of 2001.
        if (FAILED(VarDateFromStr(text(block.moduleManufacturingDate), 1033, 0, &date))) {
            // The rest of the structure is zero, so the fallback date is midnight.
            SYSTEMTIME first {};
            first.wYear = 2001;
            first.wMonth = 1;
            first.wDay = 1;
            SystemTimeToVariantTime(&first, &date);
        }
        put(m_module.get(), &IModuleInformation::put_ManufacturingDate, date);
    }

    void mapMakerJob(const MakerEventBlock& block)
    {
        // Replaces the empty second user name and identifier from mapGeneralParameters and the
        // supplier's name that stood in as company.
        put(m_job.get(), &IJobInformation::put_UserNameB, text(block.userNameB));
        put(m_job.get(), &IJobInformation::put_Identifier, text(block.jobIdentifier));
        put(m_job.get(), &IJobInformation::put_CompanyName, text(block.companyName));
        put(m_job.get(), &IJobInformation::put_MaintenanceReason, text(block.maintenanceReason));
        put(m_job.get(), &IJobInformation::put_CustomerName, text(block.customerName));
        put(m_fiber.get(), &IFiber::put_Type, text(block.fiberType));
    }

    void mapMakerSettings(const MakerEventBlock& block)
    {
        // Mode 0 is a real-time acquisition; the other modes are not told apart. The display range
        // and the saturation level below take the place of those derived from the samples.
        put(m_settings.get(), &IAcquisitionSettings::put_RealTime, block.acquisitionMode == 0 ? VARIANT_TRUE : VARIANT_FALSE);
        put(m_trace.get(), &ITrace::put_DisplayRange, block.displayRange);
        put(m_trace.get(), &ISinglePulseTrace::put_ExpectedInjection, block.expectedInjection);
        put(m_trace.get(), &ISinglePulseTrace::put_InjectionCorrection, block.injectionCorrection);
        put(m_trace.get(), &ISinglePulseTrace::put_SaturationLevel, block.saturationLevels[0]);
        // The block counts minutes, the document seconds: 0.5 becomes 30.
        put(m_settings.get(), &IAcquisitionSettings::put_Duration,
            static_cast<LONG>(roundHalfUp(block.averagingTimeMinutes * 60.0)));
    }

    static double withinOr(double value, double low, double high, double fallback)
    {
        // The bounds themselves are accepted. NaN needs its own test, because both comparisons are
        // false for it and it would pass as a value in range.
        return std::isnan(value) || value < low || value > high ? fallback : value;
    }

    void mapMakerThresholds(const MakerEventBlock& block)
    {
        IEventDetectionThresholds* thresholds = m_thresholds.get();
        // From revision 2.00 on the block's thresholds are taken as they are. Before that the ones
        // from the fixed parameters stay where they are plausible: a reflectance of -65 is kept,
        // while 0 lies above -14 and becomes -72.
        if (m_version >= 200) {
            put(thresholds, &IEventDetectionThresholds::put_SpliceLoss, block.spliceLossThreshold);
            put(thresholds, &IEventDetectionThresholds::put_Reflectance, block.reflectanceThreshold);
            put(thresholds, &IEventDetectionThresholds::put_EndOfFiber, block.endOfFiberThreshold);
            return;
        }
        put(thresholds, &IEventDetectionThresholds::put_SpliceLoss,
            withinOr(get(thresholds, &IEventDetectionThresholds::get_SpliceLoss), 0.01, 5.0, 0.02));
        put(thresholds, &IEventDetectionThresholds::put_Reflectance,
            withinOr(get(thresholds, &IEventDetectionThresholds::get_Reflectance), -78.0, -14.0, -72.0));
        put(thresholds, &IEventDetectionThresholds::put_EndOfFiber,
            withinOr(get(thresholds, &IEventDetectionThresholds::get_EndOfFiber), 1.0, 25.0, 5.0));
    }

    void mapMakerRecords(const MakerEventBlock& block)
    {
        auto records = get(m_trace.get(), &ISinglePulseTrace::get_AcquisitionDatas);
        const double dt = samplingPeriod();
        const double o = m_offset;
        const double n = get(m_trace.get(), &ISinglePulseTrace::get_NumberOfSamples);
        // A stitch position is where the trace passes from one gain's record to the next, and 0
        // means there is none. Positions count the file's points, so the dropped ones are taken
        // off.
        const double s1 = block.stitchPositions[0] != 0 ? kept(block.stitchPositions[0]) : 0;
        const double s2 = block.stitchPositions[1] != 0 ? kept(block.stitchPositions[1]) : 0;
        // The last time each gain's part of the trace reaches. With offset 0, 1000 samples and
        // stitches at 300 and 700 the ends are 299, 699 and 999 periods. Without stitches the
        // middle gain covers the whole trace up to 999, and the other two get 0.
        const double usedEnds[3] = {
            s1 != 0 ? dt * (o + s1 - 1) : 0.0,
            s2 != 0 ? dt * (o + s2 - 1) : dt * (o + n - 1),
            s2 != 0 ? dt * (o + n - 1) : 0.0,
        };
        const double fresnel[3] = { block.firstReflectanceCorrection, block.injectionCorrection,
            block.thirdReflectanceCorrection };
        for (int gain = 0; gain < 3; ++gain) {
            // A gain without a record is passed over.
            auto record = get(records.get(), &IAcquisitionDataCollection::FindAcquisitionData, static_cast<EGainMode>(gain));
            if (!record)
                continue;
            // The same conversion to linear values as in fillMeasuredLevels, whose results are
            // overwritten here. Saturation differs from gain to gain, while the expected injection
            // is one level put on each record's own scale.
            const double scale = std::pow(2.0, get(record.get(), &IAcquisitionData::get_NormalizationExponent)
                    - get(record.get(), &IAcquisitionData::get_BaseSumBits));
            put(record.get(), &IAcquisitionData::put_FresnelCorrection, fresnel[gain]);
            put(record.get(), &IAcquisitionData::put_SaturationLevelLinear,
                std::pow(10.0, 0.2 * block.saturationLevels[gain]) / scale);
            put(record.get(), &IAcquisitionData::put_ExpectedInjectionLinear,
                std::pow(10.0, 0.2 * block.expectedInjection) / scale);
            put(record.get(), &IAcquisitionData::put_UsedPortionEnd, usedEnds[gain]);
        }
    }

    // The block's event codes hold internal types and its flags internal status bits.
    void mapMakerEvents(const MakerEventBlock& block)
    {
        auto table = Create<IEventCollection>(CLSID_EventCollection);
        // Positions are measured from the first event with flag 0x800, so it has to be found
        // before an event is mapped. Events ahead of it get negative positions; without such an
        // event the origin stays 0.
        double origin = 0.0;
        for (const auto& record : block.events) {
            if (record.flags & 0x800) {
                origin = distanceOf(kept(record.cursorA));
                break;
            }
        }
        const auto& events = block.events;
        for (size_t i = 0; i < events.size(); ++i) {
            // Code 3 is a fibre section; the other codes are physical events.
            if (events[i].code != 3) {
                call(table.get(), &IEventCollection::Add, makerPhysicalEvent(events[i], origin).get());
                continue;
            }
            // A section ends at the event after it, so one that closes the list has no end and is
            // left out.
            if (i + 1 == events.size())
                continue;
            auto section = m_sections.Create<IFiberSection>();
            put(section.get(), &IFiberSection::put_Loss, notSetWhen1000(events[i].loss));
            // The section spans from the event before it to the event after it, by their cursors
            // and not its own. One that opens the list starts at sample 0.
            const LONG cursorA = i > 0 ? kept(events[i - 1].cursorA) : 0;
            const LONG cursorB = kept(events[i + 1].cursorA);
            put(section.get(), &IFiberSection::put_CursorA, cursorA);
            put(section.get(), &IFiberSection::put_CursorB, cursorB);
            put(section.get(), &IEvent::put_Comment, text(events[i].comment));
            put(section.get(), &IEvent::put_Position, distanceOf(kept(events[i].cursorA)) - origin);
            put(section.get(), &IEvent::put_Length, lengthBetween(cursorA, cursorB));
            call(table.get(), &IEventCollection::Add, section.get());
        }
        // The table has to be on the trace before the totals, because the check for saturated
        // events reads it from there.
        put(m_trace.get(), &ITrace::put_EventTable, table.get());
        setSpanTotals();
    }

    ComPtr<IPhysicalEvent> makerPhysicalEvent(const MakerEventRecord& record, double origin)
    {
        // Indexed by the block's code: the first table gives the document's event type, the second
        // the status bits that the code itself implies. Codes 7, 8 and 10 share type 3 and differ
        // only in status. Entry 3 is a filler, as sections do not come here.
        static constexpr int kTypes[] = { 0, 1, 2, 0, 3, 3, 4, 3, 3, 5, 3 };
        static constexpr int kTypeStatus[] = { 0, 0, 0, 0, 0, 0, 0, 1, 8, 0, 2 };
        // Pairs of a flag in the block and the status bit it becomes. Code 8 with flags 0x810
        // gives 8 from its code, 64 for 0x800 and 32 for 0x10, together 104.
        static constexpr std::pair<int, int> kStatusBits[] = { { 0x2, 4 }, { 0x40, 16 }, { 0x10, 32 }, { 0x8, 256 },
            { 0x200, 512 }, { 0x2000, 1024 }, { 0x800, 64 }, { 0x1000, 128 } };
        // Keeps a code outside the tables from reading past them; it is treated as code 0.
        const int t = record.code >= 0 && record.code <= 10 ? record.code : 0;
        LONG status = kTypeStatus[t];
        for (const auto& [bit, flag] : kStatusBits) {
            if (record.flags & bit)
                status |= flag;
        }
        auto event = m_physicalEvents.Create<IPhysicalEvent>();
        put(event.get(), &IPhysicalEvent::put_Type, static_cast<EEventType>(kTypes[t]));
        put(event.get(), &IPhysicalEvent::put_Status, status);
        // The curve level of a code 8 event replaces the injection level that measureLevels read
        // off the samples.
        if (t == 8)
            put(m_trace.get(), &ITrace::put_InjectionLevel, record.curveLevel);
        put(event.get(), &IPhysicalEvent::put_CurveLevel, record.curveLevel);
        put(event.get(), &IPhysicalEvent::put_LocalNoise, notSetWhen1000(record.localNoise));
        put(event.get(), &IPhysicalEvent::put_Loss, notSetWhen1000(record.loss));
        put(event.get(), &IPhysicalEvent::put_Reflectance, notSetWhenPlusMinus1000(record.reflectance));
        put(event.get(), &IPhysicalEvent::put_SubCursorA, kept(record.subCursorA));
        put(event.get(), &IPhysicalEvent::put_CursorA, kept(record.cursorA));
        put(event.get(), &IPhysicalEvent::put_CursorB, kept(record.cursorB));
        put(event.get(), &IPhysicalEvent::put_SubCursorB, kept(record.subCursorB));
        put(event.get(), &IEvent::put_Comment, text(record.comment));
        put(event.get(), &IEvent::put_Position, distanceOf(kept(record.cursorA)) - origin);
        // An event without sub-events is returned with no collection put on it.
        if (record.subEvents.empty())
            return event;
        auto subEvents = Create<ISubEventCollection>(CLSID_SubEventCollection);
        put(event.get(), &IPhysicalEvent::put_SubEvents, subEvents.get());
        for (const auto& sub : record.subEvents) {
            auto subEvent = Create<ISubEvent>(CLSID_SubEvent);
            // Types 7 and 10 give the same status bits as these codes do for a whole event in
            // kTypeStatus; other types give 0.
            put(subEvent.get(), &ISubEvent::put_Status, sub.type == 7 ? 1 : sub.type == 10 ? 2 : 0);
            put(subEvent.get(), &ISubEvent::put_Type, Reflection);
            put(subEvent.get(), &ISubEvent::put_PeakPositionIndex, kept(sub.peakIndex));
            put(subEvent.get(), &ISubEvent::put_PositionIndex, kept(sub.positionIndex));
            put(subEvent.get(), &ISubEvent::put_Reflectance, notSetWhenPlusMinus1000(sub.reflectance));
            put(subEvent.get(), &ISubEvent::put_Position, distanceOf(kept(sub.positionIndex)) - origin);
            call(subEvents.get(), &ISubEventCollection::Add, subEvent.get());
        }
        return event;
    }

    // The span totals measured between the events placed; the file's own ORL, as its instrument
    // measured it, is kept: only a file without one is measured. Where an event saturated, the
    // file's ORL was measured over its clipped peak: a bound, negative as the analysis keeps one.
    void setSpanTotals()
    {
        // Measured first, so that the file's own value can then overwrite the measured total. A
        // stored 32.5 dB stays 32.5, or becomes -32.5 where an event saturated; a stored 0 leaves
        // the measured one.
        StoreSpanTotals(m_trace.get(), m_measurements);
        if (const double stored = storedOrl(); stored > 0.0)
            put(m_trace.get(), &ITrace::put_TotalOrl, anEventSaturated() ? -stored : stored);
    }

    bool anEventSaturated() const
    {
        const auto table = get(m_trace.get(), &ITrace::get_EventTable);
        for (LONG i = 0; table && i < countOf(table); ++i) {
            // The table mixes physical events and fibre sections; a section does not answer to the
            // event interface and is skipped. A trace without a table counts as not saturated.
            if (const auto event = itemOf(table, i).as<IPhysicalEvent>();
                event && (get(event.get(), &IPhysicalEvent::get_Status) & Saturated) != 0)
                return true;
        }
        return false;
    }

    // dB; 0 when the key events hold none.
    double storedOrl() const
    {
        // The standard key events are asked for this even when the maker's block supplied the
        // events. A stored 32500 is 32.5 dB.
        const auto keyEvents = get(m_source, &ISorCodecData::get_KeyEvents);
        return keyEvents ? get(keyEvents.get(), &IKeyEvents::get_OpticalReturnLoss) / 1000.0 : 0.0;
    }

    // Key events of the standard block, for files without the maker's block.
    void mapKeyEvents()
    {
        // The launch level is all that can stand for the module's expected one.
        const double launch = m_levels ? m_levels->launch : kNotSet;
        // Without measured levels both fields are marked as not set.
        put(m_trace.get(), &ISinglePulseTrace::put_ExpectedInjection, launch);
        put(m_trace.get(), &ITrace::put_InjectionLevel, launch);
        replaceFiberCharacteristics();
        auto keyEvents = get(m_source, &ISorCodecData::get_KeyEvents);
        // A file without key events gets no event table, yet still its fibre characteristics and
        // software context.
        if (keyEvents && countOf(keyEvents) > 0) {
            auto table = Create<IEventCollection>(CLSID_EventCollection);
            addKeyEvents(keyEvents, table);
            put(m_trace.get(), &ITrace::put_EventTable, table.get());
            setSpanTotals();
        }
        auto context = Create<ISoftwareContext>(CLSID_SoftwareContext);
        // The standard blocks do not say which versions acquired or analysed the trace, so the
        // four texts are put as empty.
        for (auto member : { &ISoftwareContext::put_AnalysisVersion, &ISoftwareContext::put_InstrumentVersion,
                 &ISoftwareContext::put_AcquisitionVersion, &ISoftwareContext::put_AcquisitionSoftwareVersion })
            put(context.get(), member, Bstr(u""));
        put(m_trace.get(), &ITrace::put_SoftwareContext, context.get());
    }

    // Markers count only from revision 2.00 on, and only when the first events carry some.
    bool markersInUse(const ComPtr<IKeyEvents>& keyEvents)
    {
        if (m_version < 200)
            return false;
        LONG sum = 0;
        // The first two events decide for the whole table. Only the markers that an event's
        // technique uses are summed, two or five, and an unknown technique adds nothing; a sum of
        // 0 means the fields were left empty.
        const LONG count = std::min<LONG>(2, countOf(keyEvents));
        for (LONG k = 0; k < count; ++k) {
            auto event = itemOf(keyEvents, k);
            const auto technique = firstTwo(get(event.get(), &IKeyEvent::get_LossMeasurementTechnique));
            const int markers = technique == "2P" || technique == "OT" ? 2 : technique == "LS" ? 5 : 0;
            for (SHORT m = 0; m < markers; ++m)
                sum += get(event.get(), &IKeyEvent::get_MarkerLocation, m);
        }
        return sum != 0;
    }

    double userOffset() const
    {
        // What has to be added to a key event's time so that it counts from the front panel;
        // addKeyEvents keeps it in m_userOffset.
        return static_cast<double>(KeyEventOrigin(get(m_general.get(), &IGeneralParameters::get_UserOffset),
            get(m_fixed.get(), &IFixedParameters::get_AcquisitionOffset)));
    }

    // Right only after addKeyEvents has set m_userOffset, which is 0 before.
    double fromPanel(double keyEventTime) const { return keyEventTime + m_userOffset; }
    double markerFromPanel(IKeyEvent* event, SHORT marker) const
    {
        return fromPanel(get(event, &IKeyEvent::get_MarkerLocation, marker));
    }
    double positionOf(IKeyEvent* event)
    {
        return distanceOfTime(fromPanel(get(event, &IKeyEvent::get_PropagationTime)));
    }

    LONG keyEventIndex(IKeyEvent* event, bool markers)
    {
        // Markers count from 0, so this is the second one. It takes the place of the propagation
        // time for the index, while positions keep using the propagation time.
        if (markers)
            return sampleOf(markerFromPanel(event, 1));
        return sampleOf(fromPanel(get(event, &IKeyEvent::get_PropagationTime)));
    }

    // The sample of the front panel, where a launch event the file lacks is put.
    LONG frontPanelSample() const { return std::clamp<LONG>(-m_offset, 0, std::max<LONG>(m_sampleCount - 1, 0)); }

    void addLaunchEvent(IKeyEvent* first, bool markers, ComPtr<IEventCollection>& table)
    {
        // With an offset of -20 the panel is sample 20. With a positive offset it lies ahead of
        // the samples and sample 0 stands for it.
        const LONG panel = frontPanelSample();
        auto launch = m_physicalEvents.Create<IPhysicalEvent>();
        put(launch.get(), &IPhysicalEvent::put_SubCursorA, panel);
        put(launch.get(), &IPhysicalEvent::put_CursorA, panel);
        put(launch.get(), &IPhysicalEvent::put_CursorB, panel + 1);
        put(launch.get(), &IPhysicalEvent::put_SubCursorB, panel + 1);
        put(launch.get(), &IEvent::put_Position, 0.0);
        put(launch.get(), &IEvent::put_Length, 0.0);
        put(launch.get(), &IPhysicalEvent::put_LocalNoise, 0.0);
        put(launch.get(), &IPhysicalEvent::put_Loss, 0.0);
        put(launch.get(), &IPhysicalEvent::put_PeakReflectionToRbs, 0.0);
        // Bits 64 and 8 together, the pair that addKeyEvents gives to a launch event the file has
        // itself.
        put(launch.get(), &IPhysicalEvent::put_Status, 0x48);
        put(launch.get(), &IPhysicalEvent::put_Type, Reflection);
        call(table.get(), &IEventCollection::Add, launch.get());

        const LONG propagation = sampleOf(fromPanel(get(first, &IKeyEvent::get_PropagationTime)));
        const LONG marker1 = sampleOf(markerFromPanel(first, 1));
        auto section = m_sections.Create<IFiberSection>();
        put(section.get(), &IEvent::put_Position, 0.0);
        put(section.get(), &IFiberSection::put_CursorA, panel);
        // From the front panel to the first event, where the table puts them: the panel may lie
        // before the first sample.
        const double length = positionOf(first);
        put(section.get(), &IEvent::put_Length, length);
        // The section ends at the first event's marker when markers are in use or that marker
        // holds a time of at least 1; otherwise, and before revision 2.00, it ends at the
        // propagation time.
        const bool markerEnd = m_version >= 200 && (markers || get(first, &IKeyEvent::get_MarkerLocation, SHORT(1)) >= 1);
        put(section.get(), &IFiberSection::put_CursorB, markerEnd ? marker1 : propagation);
        // The coefficient is in thousandths of a dB per kilometre and the length in metres: 200
        // over 5000 m is 0.2 times 5, a loss of 1 dB.
        put(section.get(), &IFiberSection::put_Loss,
            get(first, &IKeyEvent::get_AttenuationCoefficient) * 0.001 * (length * 0.001));
        call(table.get(), &IEventCollection::Add, section.get());
    }

    void setKeyEventCursors(IPhysicalEvent* event, IKeyEvent* keyEvent, LONG index, bool markers)
    {
        const LONG n = m_sampleCount;
        LONG cursors[4] {};
        if (!markers) {
            // With 100 samples, index 40 gives the cursors 40, 40, 41 and 41. A negative index is
            // raised to 0.
            const bool inside = n >= index + 1;
            cursors[0] = cursors[1] = std::max<LONG>(inside ? index : n - 1, 0);
            cursors[2] = cursors[3] = std::max<LONG>(inside ? index + 1 : n, 0);
        } else {
            LONG m[4];
            for (SHORT i = 0; i < 4; ++i)
                m[i] = sampleOf(markerFromPanel(keyEvent, i));
            const auto technique = firstTwo(get(keyEvent, &IKeyEvent::get_LossMeasurementTechnique));
            // A two-point measurement has one marker on either side, which serves as both cursor
            // and sub-cursor. The LS technique has its own four, in the order sub-cursor A, A, B,
            // sub-cursor B. With another technique the cursors stay 0.
            if (technique == "2P" || technique == "OT") {
                cursors[0] = cursors[1] = m[0];
                cursors[2] = cursors[3] = m[1];
            } else if (technique == "LS") {
                std::copy(m, m + 4, cursors);
            }
            // Brings the cursors into the samples: with 100 of them 150 becomes 99 and -3 becomes
            // 0. With no samples the result is 0, not -1.
            for (auto& cursor : cursors)
                cursor = std::max<LONG>(cursor + 1 >= n ? n - 1 : cursor, 0);
        }
        put(event, &IPhysicalEvent::put_SubCursorA, cursors[0]);
        put(event, &IPhysicalEvent::put_CursorA, cursors[1]);
        put(event, &IPhysicalEvent::put_CursorB, cursors[2]);
        put(event, &IPhysicalEvent::put_SubCursorB, cursors[3]);
    }

    // The last event whose code marks the end of the fibre, else the last one: makers number
    // their events as they please, so Number tells nothing.
    static LONG endKeyEvent(const ComPtr<IKeyEvents>& keyEvents)
    {
        const LONG count = countOf(keyEvents);
        // Searched from the back so that the last match wins: a code such as "1E" has its E in
        // second place. An empty list would give -1, but mapKeyEvents calls this only with at
        // least one event.
        for (LONG k = count - 1; k >= 0; --k) {
            const auto code = get(itemOf(keyEvents, k).get(), &IKeyEvent::get_Code).utf8();
            if (code.size() >= 2 && code[1] == 'E')
                return k;
        }
        return count - 1;
    }

    void addKeyEvents(const ComPtr<IKeyEvents>& keyEvents, ComPtr<IEventCollection>& table)
    {
        // The table alternates events and the sections between them: three key events make five
        // rows, or seven when a launch event and its section are put in front. The list must not
        // be empty, since the first event is read straight away.
        const bool markers = markersInUse(keyEvents);
        // Has to be set before the first position or index is worked out, as these go through
        // fromPanel.
        m_userOffset = userOffset();
        const LONG count = countOf(keyEvents);
        auto first = itemOf(keyEvents, 0);
        // A first event whose time falls on index 0 is the launch itself; otherwise one is put in
        // front of it.
        const bool launchAdded = indexOf(get(first.get(), &IKeyEvent::get_PropagationTime)) != 0;
        const LONG end = endKeyEvent(keyEvents);
        if (launchAdded)
            addLaunchEvent(first.get(), markers, table);
        for (LONG k = 0; k < count; ++k) {
            auto keyEvent = itemOf(keyEvents, k);
            const Bstr code = get(keyEvent.get(), &IKeyEvent::get_Code);
            auto event = m_physicalEvents.Create<IPhysicalEvent>();
            put(event.get(), &IPhysicalEvent::put_Type, static_cast<EEventType>(EventTypeFromCode(code.utf8())));
            const LONG status = EventStatusFromCode(code.utf8(), k == 0, k == end);
            // Bit 64 goes to an event of the file only when addLaunchEvent has not already put an
            // event that carries it; bit 8 is then added to complete the pair.
            if (!(status & 64))
                put(event.get(), &IPhysicalEvent::put_Status, status);
            else if (!launchAdded)
                put(event.get(), &IPhysicalEvent::put_Status, status | 8);
            const LONG index = keyEventIndex(keyEvent.get(), markers);
            // The event is where its propagation time puts it; the markers place its cursors.
            const double position = positionOf(keyEvent.get());
            put(event.get(), &IEvent::put_Position, position);
            put(event.get(), &IPhysicalEvent::put_Loss, get(keyEvent.get(), &IKeyEvent::get_Loss) * 0.001);
            put(event.get(), &IPhysicalEvent::put_Reflectance,
                reflectanceOf(get(keyEvent.get(), &IKeyEvent::get_Reflectance)));
            put(event.get(), &IEvent::put_Comment, blankAsEmpty(get(keyEvent.get(), &IKeyEvent::get_Comment)));
            put(event.get(), &IPhysicalEvent::put_LocalNoise, 0.0);
            setKeyEventCursors(event.get(), keyEvent.get(), index, markers);
            call(table.get(), &IEventCollection::Add, event.get());
            // The last event has no section after it.
            if (k + 1 == count)
                break;
            auto next = itemOf(keyEvents, k + 1);
            const LONG nextIndex = keyEventIndex(next.get(), markers);
            auto section = m_sections.Create<IFiberSection>();
            put(section.get(), &IEvent::put_Position, position);
            put(section.get(), &IFiberSection::put_CursorA, index);
            put(section.get(), &IFiberSection::put_CursorB, nextIndex);
            // The fibre between the locations the table gives its two events.
            const double length = positionOf(next.get()) - position;
            put(section.get(), &IEvent::put_Length, length);
            put(section.get(), &IEvent::put_Comment, Bstr(u""));
            // The attenuation comes from the event at the section's far end, as in addLaunchEvent:
            // a key event's coefficient describes the fibre that leads up to it.
            put(section.get(), &IFiberSection::put_Loss,
                get(next.get(), &IKeyEvent::get_AttenuationCoefficient) * 0.001 * (length * 0.001));
            call(table.get(), &IEventCollection::Add, section.get());
        }
    }

    // Neither this pointer nor the next is owned; both must outlive the loader.
    ISorCodecData* m_source;
    DerivedValues* m_measurements;
    ComPtr<IGeneralParameters> m_general;
    ComPtr<IFixedParameters> m_fixed;
    ComPtr<ISuppliersParameters> m_suppliers;
    ComPtr<IDataPoints> m_dataPoints;
    LONG m_version = 0;

    ComPtr<ITraceStore> m_document;
    ComPtr<IFiber> m_fiber;
    ComPtr<ISinglePulseTrace> m_trace;
    ComPtr<IAcquisitionSettings> m_settings;
    ComPtr<IEventDetectionThresholds> m_thresholds;
    ComPtr<IPhysicalFiberSectionCharacteristics> m_section;
    ComPtr<IJobInformation> m_job;
    ComPtr<IModuleOrcaInformation> m_module;
    // An event table makes tens of them.
    object_calls::Factory m_sections{CLSID_FiberSection};
    object_calls::Factory m_physicalEvents{CLSID_PhysicalEvent};

    std::optional<double> m_samplingPeriod;
    std::vector<std::uint16_t> m_raw;
    // Empty when there are no samples or no usable scale; the steps after measureLevels test it
    // before using a level.
    std::optional<SampleLevels> m_levels;
    double m_noise = 0.0;
    double m_span = 0.0;
    double m_pulse = 0.0;
    // Samples between time zero and the first kept sample, the dropped points included; negative
    // when the trace starts ahead of the front panel.
    LONG m_offset = 0;
    LONG m_dropped = 0;
    double m_userOffset = 0.0;
    LONG m_sampleCount = 0;
    SHORT m_nominalWavelength = 0;
};

} // namespace

// A null source throws, while a source that lacks a needed parameter block gives a null document,
// so callers have both outcomes to handle.
ComPtr<ITraceStore> LoadSorDocument(ISorCodecData* source, DerivedValues* measurements)
{
    if (!source)
        throw ComError(E_POINTER);
    return SorDocumentLoader(source, measurements).load();
}

} // namespace transcoder
