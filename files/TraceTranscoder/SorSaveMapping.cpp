#include "files/TraceTranscoder/SorSaveMapping.h"

#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/SorFieldFit.h"
#include "files/TraceTranscoder/SorUnits.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace transcoder {
namespace {

constexpr LONG kNativeImageBlock = 0;

std::int64_t scaled(double value, double factor)
{
    return roundHalfUp(value * factor);
}

class SorDocumentSaver {
public:
    explicit SorDocumentSaver(ITraceStore* document) : m_document(document) { }

    SorSave save(const SafeArrayValue& image, bool contextOnly)
    {
        readSource();
        m_sor = Create<ISorCodecData>(CLSID_SorCodecData);
        writeGeneralParameters();
        writeFixedParameters();
        writeSuppliersParameters();
        writeKeyEvents();
        writeDataPoints();
        if (!contextOnly) {
            auto special = Create<ISpecialProprietary>(CLSID_SpecialProprietary);
            put(special.get(), &ISpecialProprietary::put_ProprietaryBlockType, kNativeImageBlock);
            put(special.get(), &ISpecialProprietary::put_ProprietaryBlock, image.get());
            put(m_sor.get(), &ISorCodecData::put_SpecialProprietary, special.get());
        }
        return {m_sor, m_fit.notes()};
    }

private:
    void readSource()
    {
        m_fiber = itemOf(get(m_document, &ITraceStore::get_Fibers), 0);
        auto trace = itemOf(get(m_fiber.get(), &IFiber::get_Traces), 0);
        m_trace = require<ISinglePulseTrace>(trace);
        m_settings = require<IAcquisitionSettings>(trace);
        m_thresholds = require<IEventDetectionThresholds>(trace);
        m_raw = require<IRawSamples>(trace);
        m_record = itemOf(get(m_trace.get(), &ISinglePulseTrace::get_AcquisitionDatas), 0);
        m_section = itemOf(get(m_trace.get(), &ITrace::get_PhysicalFiberCharacteristics), 0);
        m_job = get(m_trace.get(), &ITrace::get_JobInformation);
        auto module = get(m_trace.get(), &ITrace::get_ModuleInformation);
        if (auto newer = module.as<IModuleOrcaDInformation>())
            m_module = static_cast<IModuleInformation*>(newer.get());
        else if (auto older = module.as<IModuleOrcaInformation>())
            m_module = static_cast<IModuleInformation*>(older.get());
        m_samplingPeriod = get(m_trace.get(), &ISinglePulseTrace::get_SamplingPeriod);
        m_offset = get(m_settings.get(), &IAcquisitionSettings::get_Offset);
        m_groupIndex = get(m_section.get(), &IPhysicalFiberSectionCharacteristics::get_Ior);
        m_helix = get(m_section.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor);
        m_rawSamples = get(m_raw.get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>());
    }

    std::int64_t timeOf(double index) { return IndexToSorTime(index, m_samplingPeriod); }
    // Key events and markers are times from the front panel, where the samples begin at the
    // acquisition offset.
    std::int64_t timeOfSample(LONG index) { return timeOf(static_cast<double>(index) + m_offset); }
    std::int64_t timeOfDistance(double distance) { return DistanceToSorTime(distance, m_groupIndex, m_helix); }
    double indexOfDistance(double distance)
    {
        return static_cast<double>(DistanceToSampleIndex(distance, m_samplingPeriod, m_groupIndex, m_helix, m_offset));
    }
    double distanceOf(double index) { return SampleToDistance(index, m_samplingPeriod, m_groupIndex, m_helix, m_offset); }

    // Every integer field goes in through here: the setter's type is the field's width.
    template <class I, std::integral Field>
    void putField(I* object, HRESULT (I::*setter)(Field), std::string_view field, std::int64_t value)
    {
        put(object, setter, m_fit.fit<Field>(field, value));
    }

    void writeGeneralParameters()
    {
        auto general = Create<IGeneralParameters>(CLSID_GeneralParameters);
        IGeneralParameters* g = general.get();
        put(g, &IGeneralParameters::put_CableCode, get(m_fiber.get(), &IFiber::get_CableManufacturer));
        put(g, &IGeneralParameters::put_CableID, get(m_fiber.get(), &IFiber::get_Cable));
        put(g, &IGeneralParameters::put_Comment, get(m_trace.get(), &ITrace::get_Comment));
        put(g, &IGeneralParameters::put_CurrentDataFlag, Bstr(u"BC"));
        put(g, &IGeneralParameters::put_FiberID, get(m_fiber.get(), &IFiber::get_Identifier));
        if (m_module) {
            const auto code = get(m_module.get(), &IModuleInformation::get_FiberCode);
            putField(g, &IGeneralParameters::put_FiberType, "GenParams.FiberType", SorFiberTypeFromCode(code));
        }
        put(g, &IGeneralParameters::put_LanguageCode, Bstr(u"EN"));
        putField(g, &IGeneralParameters::put_NominalWavelength, "GenParams.NominalWavelength",
            scaled(get(m_record.get(), &IAcquisitionData::get_NominalWavelength), 1e9));
        if (m_job)
            put(g, &IGeneralParameters::put_Operator, get(m_job.get(), &IJobInformation::get_UserNameA));
        put(g, &IGeneralParameters::put_OriginatingLocation, get(m_fiber.get(), &IFiber::get_LocationA));
        put(g, &IGeneralParameters::put_TerminatingLocation, get(m_fiber.get(), &IFiber::get_LocationB));
        putField(g, &IGeneralParameters::put_UserOffset, "GenParams.UserOffset", timeOf(m_offset));
        put(g, &IGeneralParameters::put_UserOffsetDistance, 0);
        put(m_sor.get(), &ISorCodecData::put_GeneralParameters, g);
    }

    void writeFixedParameters()
    {
        auto fixed = Create<IFixedParameters>(CLSID_FixedParameters);
        IFixedParameters* f = fixed.get();
        putField(f, &IFixedParameters::put_AcquisitionOffset, "FxdParams.AcquisitionOffset", timeOf(m_offset));
        put(f, &IFixedParameters::put_AcquisitionOffsetDistance, 0);
        putField(f, &IFixedParameters::put_AcquisitionRange, "FxdParams.AcquisitionRange",
            timeOf(indexOfDistance(get(m_settings.get(), &IAcquisitionSettings::get_Range))));
        put(f, &IFixedParameters::put_AcquisitionRangeDistance, 0);
        putField(f, &IFixedParameters::put_ActualWavelength, "FxdParams.ActualWavelength",
            scaled(get(m_record.get(), &IAcquisitionData::get_ExactWavelength), 1e10));
        putField(f, &IFixedParameters::put_AveragingTime, "FxdParams.AveragingTime",
            scaled(get(m_settings.get(), &IAcquisitionSettings::get_Duration), 10));
        putField(f, &IFixedParameters::put_BackscatterCoefficient, "FxdParams.BackscatterCoefficient",
            scaled(get(m_section.get(), &IPhysicalFiberSectionCharacteristics::get_Rbs), -10));
        putField(f, &IFixedParameters::put_EndOfFiberThreshold, "FxdParams.EndOfFiberThreshold",
            scaled(get(m_thresholds.get(), &IEventDetectionThresholds::get_EndOfFiber), 1000));
        // The samples begin at the first point: the acquisition offset alone says where that is.
        put(f, &IFixedParameters::put_FrontPanelOffset, LONG(0));
        putField(f, &IFixedParameters::put_GroupIndex, "FxdParams.GroupIndex", GroupIndexToSor(m_groupIndex, m_helix));
        putField(f, &IFixedParameters::put_LossThreshold, "FxdParams.LossThreshold",
            scaled(get(m_thresholds.get(), &IEventDetectionThresholds::get_SpliceLoss), 1000));
        putField(f, &IFixedParameters::put_NoiseFloorLevel, "FxdParams.NoiseFloorLevel",
            NoiseToNoiseFloor(get(m_trace.get(), &ITrace::get_RmsNoise)));
        put(f, &IFixedParameters::put_NoiseFloorScaleFactor, SHORT(1000));
        put(f, &IFixedParameters::put_NumberOfAverages, get(m_record.get(), &IAcquisitionData::get_NumberOfAverages));
        put(f, &IFixedParameters::put_PowerOffsetFirstPoint, USHORT(0));
        // Stored negated, in 0.001 dB: -65.535 dB is the lowest threshold the field holds.
        putField(f, &IFixedParameters::put_ReflectanceThreshold, "FxdParams.ReflectanceThreshold",
            scaled(get(m_thresholds.get(), &IEventDetectionThresholds::get_Reflectance), -1000));
        put(f, &IFixedParameters::put_TotalNumberOfPulseWidthsUsed, SHORT(1));
        put(f, &IFixedParameters::put_TraceType, Bstr(u"ST"));
        put(f, &IFixedParameters::put_UnitsOfDistance, Bstr(u"mt"));
        // Seconds since 1970 in UTC, whatever the machine's time zone; a trace never dated is 0.
        const DATE date = get(m_trace.get(), &ITrace::get_Date);
        putField(f, &IFixedParameters::put_DateTime, "FxdParams.DateTime",
            date == 0.0 ? 0 : roundNearest(unixTimeFromDate(date)));
        auto window = get(f, &IFixedParameters::get_WindowCoordinates);
        if (window) {
            put(window.get(), &IWindowCoordinates::put_XCoordinate, 0);
            put(window.get(), &IWindowCoordinates::put_YCoordinate, 0);
            put(window.get(), &IWindowCoordinates::put_X2Coordinate, 0);
            put(window.get(), &IWindowCoordinates::put_Y2Coordinate, 0);
        }
        auto pulse = Create<IPulseWidthInfo>(CLSID_PulseWidthInfo);
        putField(pulse.get(), &IPulseWidthInfo::put_DataSpacing, "FxdParams.DataSpacing",
            SamplingPeriodToDataSpacing(m_samplingPeriod));
        put(pulse.get(), &IPulseWidthInfo::put_NumberOfDataPoints, get(m_trace.get(), &ISinglePulseTrace::get_NumberOfSamples));
        putField(pulse.get(), &IPulseWidthInfo::put_Time, "FxdParams.PulseWidth",
            scaled(get(m_settings.get(), &IAcquisitionSettings::get_Pulse), 1e9));
        call(get(f, &IFixedParameters::get_PulseWidthInfoCollection).get(), &IPulseWidthInfoCollection::Add, pulse.get());
        put(m_sor.get(), &ISorCodecData::put_FixedParameters, f);
    }

    void writeSuppliersParameters()
    {
        auto suppliers = Create<ISuppliersParameters>(CLSID_SuppliersParameters);
        ISuppliersParameters* s = suppliers.get();
        if (m_job)
            put(s, &ISuppliersParameters::put_Name, get(m_job.get(), &IJobInformation::get_CompanyName));
        if (m_module) {
            put(s, &ISuppliersParameters::put_OpticalModuleID, get(m_module.get(), &IModuleInformation::get_ModelType));
            put(s, &ISuppliersParameters::put_OpticalModuleSerialNumber,
                get(m_module.get(), &IModuleInformation::get_SerialNumber));
        }
        put(s, &ISuppliersParameters::put_DUVEMainFrameID, Bstr(u""));
        put(s, &ISuppliersParameters::put_DUVEMainFrameSerialNumber, Bstr(u""));
        put(s, &ISuppliersParameters::put_Other, Bstr(u""));
        put(s, &ISuppliersParameters::put_SoftwareRevision, get(m_document, &ITraceStore::get_SaveSoftwareVersion));
        put(m_sor.get(), &ISorCodecData::put_SuppliersParameters, s);
    }

    // The event code: first character '0' for splices, '2' saturated, '1' otherwise; second 'O'
    // for the end, 'A' added by user, 'E' span end, 'F' otherwise.
    static std::u16string eventCode(LONG type, LONG status)
    {
        std::u16string code = u"999999";
        if (type < 1 || type > 5)
            return code;
        code[0] = type <= 2 ? u'0' : (status & 16) ? u'2' : u'1';
        code[1] = type >= 4 ? u'O' : (status & 32) ? u'A' : (status & 128) ? u'E' : u'F';
        return code;
    }

    // The largest raw sample between the cursors; 0 when none there is above 0.
    LONG peakIndex(LONG cursorA, LONG cursorB) const
    {
        const LONG last = std::max(cursorA, cursorB);
        LONG peak = 0;
        std::uint16_t highest = 0;
        for (LONG i = std::max<LONG>(cursorA, 0); i <= last && i < static_cast<LONG>(m_rawSamples.size()); ++i) {
            if (m_rawSamples[static_cast<size_t>(i)] > highest) {
                highest = m_rawSamples[static_cast<size_t>(i)];
                peak = i;
            }
        }
        return peak;
    }

    std::int64_t attenuationFrom(const ComPtr<IFiberSection>& section)
    {
        if (!section)
            return 0;
        const LONG a = get(section.get(), &IFiberSection::get_CursorA);
        const LONG b = get(section.get(), &IFiberSection::get_CursorB);
        const double kilometres = (distanceOf(b) - distanceOf(a)) * 0.001;
        return ToMilliSymmetric(get(section.get(), &IFiberSection::get_Loss) / kilometres);
    }

    void writeKeyEvents()
    {
        auto keyEvents = Create<IKeyEvents>(CLSID_KeyEvents);
        put(m_sor.get(), &ISorCodecData::put_KeyEvents, keyEvents.get());
        auto table = get(m_trace.get(), &ITrace::get_EventTable);
        if (!table || countOf(table) == 0)
            return;
        const LONG count = countOf(table);
        const double origin = get(itemOf(table, 0).get(), &IEvent::get_Position);
        // The events' times count from the table's first event. One past the front panel (another
        // maker's events, which count from the user's distance origin) is the user offset, from
        // which the markers count too, so that the file re-opened places every event where it was.
        const std::int64_t userOffset = origin == 0.0 ? 0 : timeOfDistance(origin);
        if (userOffset != 0)
            putField(get(m_sor.get(), &ISorCodecData::get_GeneralParameters).get(), &IGeneralParameters::put_UserOffset,
                "GenParams.UserOffset", userOffset);
        LONG spanEnd = 0;
        ComPtr<IFiberSection> sectionBefore;
        for (LONG i = 0, number = 1; i < count; i += 2, ++number) {
            auto event = require<IPhysicalEvent>(itemOf(table, i));
            const LONG status = get(event.get(), &IPhysicalEvent::get_Status);
            const LONG cursorA = get(event.get(), &IPhysicalEvent::get_CursorA);
            const LONG cursorB = get(event.get(), &IPhysicalEvent::get_CursorB);
            auto key = Create<IKeyEvent>(CLSID_KeyEvent);
            IKeyEvent* k = key.get();
            putField(k, &IKeyEvent::put_Number, "KeyEvents.EventNumber", number);
            putField(k, &IKeyEvent::put_PropagationTime, "KeyEvents.PropagationTime",
                timeOfDistance(get(event.get(), &IEvent::get_Position) - origin));
            putField(k, &IKeyEvent::put_AttenuationCoefficient, "KeyEvents.AttenuationCoefficient",
                attenuationFrom(sectionBefore));
            putField(k, &IKeyEvent::put_Loss, "KeyEvents.Loss",
                ToMilliSymmetric(get(event.get(), &IPhysicalEvent::get_Loss)));
            putField(k, &IKeyEvent::put_Reflectance, "KeyEvents.Reflectance",
                ToMilliSymmetric(get(event.get(), &IPhysicalEvent::get_Reflectance)));
            put(key.get(), &IKeyEvent::put_Comment, get(event.get(), &IEvent::get_Comment));
            put(key.get(), &IKeyEvent::put_Code, Bstr(std::u16string_view(eventCode(get(event.get(), &IPhysicalEvent::get_Type), status))));
            put(key.get(), &IKeyEvent::put_LossMeasurementTechnique, Bstr(u"LS"));
            const LONG markers[] = {get(event.get(), &IPhysicalEvent::get_SubCursorA), cursorA, cursorB,
                get(event.get(), &IPhysicalEvent::get_SubCursorB), peakIndex(cursorA, cursorB)};
            for (std::size_t m = 0; m < std::size(markers); ++m) {
                call(k, &IKeyEvent::put_MarkerLocation, static_cast<SHORT>(m),
                    m_fit.fit<LONG>("KeyEvents.MarkerLocation", timeOfSample(markers[m]) - userOffset));
            }
            call(keyEvents.get(), &IKeyEvents::Add, key.get());
            if (status & 128)
                spanEnd = cursorA;
            sectionBefore = i + 1 < count ? itemOf(table, i + 1).as<IFiberSection>() : nullptr;
        }
        IKeyEvents* k = keyEvents.get();
        putField(k, &IKeyEvents::put_EndToEndLoss, "KeyEvents.EndToEndLoss",
            scaled(get(m_trace.get(), &ITrace::get_SpansLoss), 1000));
        put(k, &IKeyEvents::put_StartMarkerPositionEndToEnd, 0);
        const auto spanEndTime = timeOfSample(spanEnd) - userOffset;
        putField(k, &IKeyEvents::put_FinishMarkerPositionEndToEnd, "KeyEvents.FinishMarkerPositionEndToEnd",
            spanEndTime);
        // A total ORL measured over a clipped peak is negative, a bound; the field has no sign and
        // keeps its magnitude, which the clipped event's code marks as a bound (the save of the
        // signed value wrote 0, "none", and lost it).
        putField(k, &IKeyEvents::put_OpticalReturnLoss, "KeyEvents.OpticalReturnLoss",
            scaled(std::fabs(get(m_trace.get(), &ITrace::get_TotalOrl)), 1000));
        put(k, &IKeyEvents::put_StartMarkerPositionOpticalReturnLoss, 0);
        putField(k, &IKeyEvents::put_FinishMarkerPositionOpticalReturnLoss,
            "KeyEvents.FinishMarkerPositionOpticalReturnLoss", spanEndTime);
    }

    // The file stores levels in 0.001 dB downwards from the highest, whatever unit the trace
    // keeps its samples in; a trace spanning more than 65.535 dB is stored in a coarser unit
    // (scale factor 2000 for 0.002 dB, and so on) rather than clipped.
    void writeDataPoints()
    {
        auto dataPoints = Create<IDataPoints>(CLSID_DataPoints);
        put(m_sor.get(), &ISorCodecData::put_DataPoints, dataPoints.get());
        auto factor = Create<IScaleFactor>(CLSID_ScaleFactor);
        const std::uint16_t smallest = m_rawSamples.empty()
            ? std::uint16_t(65535) : *std::min_element(m_rawSamples.begin(), m_rawSamples.end());
        const std::uint16_t largest = m_rawSamples.empty()
            ? smallest : *std::max_element(m_rawSamples.begin(), m_rawSamples.end());
        const double spanMilliDb = (largest - smallest) * 1000.0 / traceScaleFactor();
        const auto coarser = std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(spanMilliDb / 65535.0)), 1, 32);
        const auto fileScale = static_cast<SHORT>(1000 * coarser);
        const double toFileUnits = 1000.0 / static_cast<double>(coarser) / traceScaleFactor();
        std::vector<std::uint16_t> stored;
        stored.reserve(m_rawSamples.size());
        for (std::uint16_t raw : m_rawSamples) {
            const auto level = std::min<std::int64_t>(roundHalfUp((raw - smallest) * toFileUnits), 65535);
            stored.push_back(static_cast<std::uint16_t>(65535 - level));
        }
        put(factor.get(), &IScaleFactor::put_Samples, SafeArrayValue::fromSpan(std::span<const std::uint16_t>(stored)).get());
        put(factor.get(), &IScaleFactor::put_ScaleFactor, fileScale);
        call(get(dataPoints.get(), &IDataPoints::get_ScaleFactorCollection).get(), &IScaleFactorCollection::Add, factor.get());
        put(dataPoints.get(), &IDataPoints::put_NumberOfDataPoints, get(m_trace.get(), &ISinglePulseTrace::get_NumberOfSamples));
    }

    // Raw units per dB; a trace that cannot tell keeps the data model's 1024.
    double traceScaleFactor()
    {
        auto scaled = m_trace.as<ISinglePulseTrace2>();
        const double factor = scaled ? get(scaled.get(), &ISinglePulseTrace2::get_ScaleFactor) : 1024.0;
        return factor > 0.0 && std::isfinite(factor) ? factor : 1024.0;
    }

    ITraceStore* m_document;
    SorFieldFit m_fit;
    ComPtr<ISorCodecData> m_sor;
    ComPtr<IFiber> m_fiber;
    ComPtr<ISinglePulseTrace> m_trace;
    ComPtr<IAcquisitionSettings> m_settings;
    ComPtr<IEventDetectionThresholds> m_thresholds;
    ComPtr<IRawSamples> m_raw;
    ComPtr<IAcquisitionData> m_record;
    ComPtr<IPhysicalFiberSectionCharacteristics> m_section;
    ComPtr<IJobInformation> m_job;
    ComPtr<IModuleInformation> m_module;
    std::vector<std::uint16_t> m_rawSamples;
    double m_samplingPeriod = 0.0;
    double m_groupIndex = 0.0;
    double m_helix = 0.0;
    LONG m_offset = 0;
};

} // namespace

SorSave SaveSorDocument(ITraceStore* document, const SafeArrayValue& image, bool contextOnly)
{
    if (!document)
        throw ComError(E_POINTER);
    return SorDocumentSaver(document).save(image, contextOnly);
}

} // namespace transcoder
