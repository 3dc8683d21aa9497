/*
 * Writes a document of the newer trace store into the older formats' frame, replacing the cables
 * the frame held. SaveDocument puts fibres and bidirectional pairs into one cable. Both go through
 * saveFiber, which runs a TraceSaver per trace. The savers share one Reductions list, where they
 * add a sentence for what they find the formats cannot hold, and SaveDocument returns it. A pair's
 * two fibres must be saved before its analysis runs, because the merged event table is built from
 * them and the document's own table then supplies just the comments.
 */
#include "files/TraceTranscoder/FileModel/FileModelSave.h"

#include "platform/physics/Units.h"
#include "files/TraceTranscoder/ComCalls.h"
#include "files/TraceTranscoder/FileModel/BidirectionnalAnalysis.h"
#include "files/TraceTranscoder/FileModel/LocalTime.h"
#include "files/TraceTranscoder/FileModel/Marked.h"
#include "files/TraceTranscoder/SorUnits.h"
#include "model/TraceStore/SampleScale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace transcoder {

namespace {

// The most points a saved trace may have. saveSamples hands it to DecimateSamples and quotes it in
// the reduction it reports.
constexpr std::uint32_t kSampleLimit = 52000;
// The library keeps the wavelength in single precision.
constexpr double kWavelengthResolution = 0.01;

// Text goes into the frame as UTF-8, so characters outside ASCII take several bytes there.
std::string narrow(const Bstr& value)
{
    return value.utf8();
}

// Replaces infinities as well as NaN. Callers pass the marker the frame uses for a missing value,
// such as kNoValue or kNoReflectance.
double finiteOr(double value, double none)
{
    return std::isfinite(value) ? value : none;
}

// Holds a 64-bit index at the ends of the 32-bit range, where a plain cast would wrap: 3000000000
// becomes 2147483647 and not a negative marker.
std::int32_t clampIndex(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, -2147483647LL - 1, 2147483647LL));
}

// Copies one single pulse trace into a CTraceData. An instance serves one save() call, since the
// decimation step and the span marks found on the way stay in its fields for the later steps.
class TraceSaver {
public:
    TraceSaver(CTraceData& target, ITraceStore* document, ISinglePulseTrace* trace, Reductions& reductions)
        : m_target(target), m_document(document), m_trace(trace), m_held(trace), m_reductions(reductions)
    {
    }

    // The order matters. saveInfos compares against the wavelength saveAcquisition wrote;
    // saveSamples multiplies the sampling period saveInfos wrote and sets the step that saveEvents
    // divides indices by; saveContext places its markers from the span start saveEvents found.
    // Moving a step ahead of one it depends on gives wrong positions or notes without any error.
    void save()
    {
        saveJob();
        saveComment();
        saveSettings();
        saveAcquisition();
        saveInfos();
        saveHardware();
        saveSamples();
        m_target.m_AcquisitionTime = LocalFromUtc(get(m_trace, &ITrace::get_Date));
        m_target.m_Flags |= kTraceFlagDate;
        saveEvents();
        saveBinaryBlock();
        saveContext();
    }

private:
    void saveJob()
    {
        auto job = get(m_trace, &ITrace::get_JobInformation);
        if (!job)
            return;
        auto& target = m_target.m_JobInfo;
        target.SetJobNumber(narrow(get(job.get(), &IJobInformation::get_Identifier)));
        target.SetMaintenanceReason(narrow(get(job.get(), &IJobInformation::get_MaintenanceReason)));
        target.SetUsernameA(narrow(get(job.get(), &IJobInformation::get_UserNameA)));
        target.SetUsernameB(narrow(get(job.get(), &IJobInformation::get_UserNameB)));
        target.SetCustomerName(narrow(get(job.get(), &IJobInformation::get_CustomerName)));
        target.SetCompanyName(narrow(get(job.get(), &IJobInformation::get_CompanyName)));
    }

    void saveComment()
    {
        // The trace's comment is written even when it is empty; the construction comment only when
        // the trace also offers ITemplateInformation.
        m_target.m_Comment.SetCommentText(narrow(get(m_trace, &ITrace::get_Comment)));
        if (auto templated = m_held.as<ITemplateInformation>())
            m_target.m_Comment.SetConstructionComment(narrow(get(templated.get(), &ITemplateInformation::get_TemplateComment)));
    }

    void saveSettings()
    {
        auto& settings = m_target.m_TraceSettings;
        settings.SetTotalOrl(get(m_trace, &ITrace::get_TotalOrl));
        settings.SetSpansLoss(get(m_trace, &ITrace::get_SpansLoss));
        settings.SetSpansLength(get(m_trace, &ITrace::get_SpansLength));
        auto characteristics = get(m_trace, &ITrace::get_PhysicalFiberCharacteristics);
        // The target has one group index, backscatter and helix factor, so the first section's
        // values stand for the whole trace. With no characteristics the target keeps what it had.
        if (characteristics && countOf(characteristics) > 0) {
            auto first = itemOf(characteristics, 0);
            settings.SetGroupIndex(get(first.get(), &IPhysicalFiberSectionCharacteristics::get_Ior));
            settings.SetBackscatter(get(first.get(), &IPhysicalFiberSectionCharacteristics::get_Rbs));
            settings.SetHelixFactor(get(first.get(), &IPhysicalFiberSectionCharacteristics::get_HelixFactor));
        }
        // Thresholds come from an optional interface. A trace without it leaves the target's
        // thresholds untouched.
        if (auto thresholds = m_held.as<IEventDetectionThresholds>()) {
            settings.SetSpliceLossThreshold(get(thresholds.get(), &IEventDetectionThresholds::get_SpliceLoss));
            settings.SetReflectanceThreshold(get(thresholds.get(), &IEventDetectionThresholds::get_Reflectance));
            settings.SetEndOfFiberThreshold(get(thresholds.get(), &IEventDetectionThresholds::get_EndOfFiber));
        }
    }

    void saveAcquisition()
    {
        auto acquisition = m_held.as<IAcquisitionSettings>();
        if (!acquisition)
            return;
        auto& target = m_target.m_AcquisitionSettings;
        // The document has metres and the target nanometres: 1.55e-6 becomes 1550. The pulse width
        // below is scaled by the same factor, from seconds to nanoseconds.
        const double wavelength = get(acquisition.get(), &IAcquisitionSettings::get_Wavelength) * 1e9;
        // With 1550 held, a document value of 1550.4 leaves 1550 in place, while 1552 replaces it.
        // The NaN tests are needed because both comparisons are false for NaN, so an unset
        // wavelength would otherwise never be replaced.
        const double held = target.Wavelength();
        // A change of 1 nm or less is not written.
        if (held < wavelength - 1 || held > wavelength + 1 || std::isnan(held) || std::isnan(wavelength))
            target.SetWavelength(wavelength);
        target.SetPulseWidth(get(acquisition.get(), &IAcquisitionSettings::get_Pulse) * 1e9);
        target.SetDistanceRange(get(acquisition.get(), &IAcquisitionSettings::get_Range));
        // The cast drops the fraction, so 15.9 is stored as 15.
        target.SetAcqTime(static_cast<std::uint32_t>(get(acquisition.get(), &IAcquisitionSettings::get_Duration)));
        target.SetAcqOffset(get(acquisition.get(), &IAcquisitionSettings::get_Offset));
        target.SetAcqMode(get(acquisition.get(), &IAcquisitionSettings::get_RealTime) ? 0 : 1);
    }

    void saveInfos()
    {
        auto& infos = m_target.m_AcquisitionInfos;
        // This is the period before decimation; saveSamples scales it once the step is known.
        infos.SetDeltaT(get(m_trace, &ISinglePulseTrace::get_SamplingPeriod));
        auto records = get(m_trace, &ISinglePulseTrace::get_AcquisitionDatas);
        // Gains run from 0 to 2, the values of EGainMode. A gain without a record still gets a
        // noise: the NaN makes saveNoise fall back to the trace's own. The number of averages is
        // overwritten by each record found, so the one for the highest gain present is kept.
        for (int gain = 0; gain < 3; ++gain) {
            auto record = records ? get(records.get(), &IAcquisitionDataCollection::FindAcquisitionData,
                                        static_cast<EGainMode>(gain))
                                  : nullptr;
            if (record)
                saveRecord(record.get(), gain);
            else
                saveNoise(gain, std::numeric_limits<double>::quiet_NaN());
        }
        infos.SetDisplayRange(get(m_trace, &ITrace::get_DisplayRange));
        // Both notes compare the document with what the target now holds, so they must follow the
        // loop that fills in the gains.
        noteTraceNoise();
        noteAcquisitionsLeftOut(records);
    }

    // The formats hold one number of averages and one wavelength a trace: where the gains'
    // records differ from the one kept, what they hold is not in the file.
    void noteAcquisitionsLeftOut(const ComPtr<IAcquisitionDataCollection>& records)
    {
        if (!records)
            return;
        // Read back from the target and not from a record, so that the note names the value the
        // file will really carry.
        const auto kept = m_target.m_AcquisitionInfos.NbOfAverages();
        const double wavelength = m_target.m_AcquisitionSettings.Wavelength();
        std::string averages;
        double exact = wavelength;
        for (LONG i = 0; i < countOf(records); ++i) {
            auto record = itemOf(records, i);
            const LONG count = get(record.get(), &IAcquisitionData::get_NumberOfAverages);
            // Counts equal to the kept one are not listed. Records with 100, 200 and 300 averages,
            // where 300 is kept, give the text "100, 200".
            if (count != kept && averages.find(std::to_string(count)) == std::string::npos)
                averages += (averages.empty() ? "" : ", ") + std::to_string(count);
            const double nanometres = get(record.get(), &IAcquisitionData::get_ExactWavelength) * 1e9;
            // The margin is wider than single-precision rounding, which near 1550 nm is about
            // 0.0001 nm, so a wavelength that merely went through the library is not reported. If
            // several records differ, the last one is named.
            if (std::isfinite(nanometres) && std::abs(nanometres - wavelength) > kWavelengthResolution)
                exact = nanometres;
        }
        if (!averages.empty())
            m_reductions.push_back("the acquisitions' numbers of averages " + averages
                + " left out (the format holds one: " + std::to_string(kept) + " kept)");
        if (exact != wavelength) {
            char text[128];
            std::snprintf(text, sizeof text,
                "the exact wavelength of %.1f nm left out (the format holds one: %.1f nm kept)", exact, wavelength);
            m_reductions.push_back(text);
        }
    }

    // A gain without a noise of its own holds the trace's.
    void saveNoise(int gain, double noise)
    {
        auto& infos = m_target.m_AcquisitionInfos;
        if (!std::isfinite(noise))
            noise = get(m_trace, &ITrace::get_RmsNoise);
        // The gain indexes this table of setters directly, so the order low, normal, high must
        // match gains 0, 1 and 2, and a gain outside that range would read past its end.
        const decltype(&CAcquisitionInfos::SetLowGainNoiseRms) setters[] = { &CAcquisitionInfos::SetLowGainNoiseRms,
            &CAcquisitionInfos::SetNormalGainNoiseRms, &CAcquisitionInfos::SetHighGainNoiseRms };
        (infos.*setters[gain])(noise);
    }

    // The formats keep the trace's noise as one of its gains' noises: where the gains hold
    // others, the trace's own is not in the file.
    void noteTraceNoise()
    {
        const double noise = get(m_trace, &ITrace::get_RmsNoise);
        const double kept = LibraryFloat(m_target.m_AcquisitionInfos.TraceNoiseRms());
        // The tolerance is absolute up to 1 dB and relative above it: 1e-6 for a noise of 0.5 and
        // 2e-5 for one of 20. This keeps single-precision rounding from being reported as a loss.
        // A trace without a finite noise has nothing to lose and gets no note.
        if (!std::isfinite(noise) || std::abs(kept - noise) <= 1e-6 * std::max(1.0, std::abs(noise)))
            return;
        char text[128];
        std::snprintf(text, sizeof text, "the trace's RMS noise of %.3f dB left out (its acquisitions' %.3f dB kept)",
            noise, kept);
        m_reductions.push_back(text);
    }

    void saveRecord(IAcquisitionData* record, int gain)
    {
        auto& infos = m_target.m_AcquisitionInfos;
        auto& hardware = m_target.m_Hardware;
        saveNoise(gain, get(record, &IAcquisitionData::get_LowBandwidthFilteredRmsNoise));
        const double fresnel = get(record, &IAcquisitionData::get_FresnelCorrection);
        const double saturation = get(record, &IAcquisitionData::get_SaturationLevel);
        // Turns the start of the gain's used portion into a sample index by dividing by the
        // record's own sampling period and dropping the fraction: a start of 1000.7 periods gives
        // 1000. It is a lambda so that it is evaluated only for gains 1 and 2; gain 0 has no
        // stitch position to store.
        const auto stitch = [&] {
            return static_cast<std::int32_t>(truncateToInt64(get(record, &IAcquisitionData::get_UsedPortionStart)
                / get(record, &IAcquisitionData::get_DeltaT)));
        };
        switch (gain) {
        case 0:
            hardware.SetReflectCorrLow(fresnel);
            hardware.SetSatLevelLow(saturation);
            break;
        case 1:
            infos.SetStitchPosLN(stitch());
            hardware.SetReflectCorrNormal(fresnel);
            hardware.SetSatLevelNormal(saturation);
            break;
        default:
            infos.SetStitchPosNH(stitch());
            hardware.SetReflectCorrHigh(fresnel);
            hardware.SetSatLevelHigh(saturation);
            break;
        }
        // Runs once per record, so the last gain handled decides the value;
        // noteAcquisitionsLeftOut reports the others.
        infos.SetNbOfAverages(get(record, &IAcquisitionData::get_NumberOfAverages));
    }

    void saveHardware()
    {
        auto& hardware = m_target.m_Hardware;
        auto module = get(m_trace, &ITrace::get_ModuleInformation);
        if (module) {
            hardware.SetModelName(narrow(get(module.get(), &IModuleInformation::get_ModelName)));
            hardware.SetModelType(narrow(get(module.get(), &IModuleInformation::get_ModelType)));
            hardware.SetSerialNumber(narrow(get(module.get(), &IModuleInformation::get_SerialNumber)));
            hardware.SetManufacturingDate(FormatManufacturingDate(get(module.get(), &IModuleInformation::get_ManufacturingDate)));
            // The module's code is only the fallback. When the first fibre section offers the
            // newer characteristics interface, its code wins, as it describes the fibre measured.
            LONG code = get(module.get(), &IModuleInformation::get_FiberCode);
            auto characteristics = get(m_trace, &ITrace::get_PhysicalFiberCharacteristics);
            if (characteristics && countOf(characteristics) > 0)
                if (auto first = itemOf(characteristics, 0).as<IPhysicalFiberSectionCharacteristics2>())
                    code = get(first.get(), &IPhysicalFiberSectionCharacteristics2::get_FiberCode);
            // The target takes modes 1 and 2 as they are; other codes become 0.
            hardware.SetFiberMode(code == 1 || code == 2 ? code : 0);
            if (auto older = module.as<IModuleOrcaInformation>()) {
                hardware.SetAnalogPcbNumber(narrow(get(older.get(), &IModuleOrcaInformation::get_AnalogPcbNumber)));
                hardware.SetModelNumber(get(older.get(), &IModuleOrcaInformation::get_ModelNumber));
                const auto pcb = narrow(get(older.get(), &IModuleOrcaInformation::get_PcbRevision));
                const auto revision = narrow(get(older.get(), &IModuleOrcaInformation::get_HardwareRevision));
                // The target holds each revision as a single byte, so "B2" is stored as 'B'. The
                // emptiness test keeps the target's old value when there is no text.
                if (!pcb.empty())
                    hardware.SetPcbRevision(static_cast<std::uint8_t>(pcb[0]));
                if (!revision.empty())
                    hardware.SetHardwareRevision(static_cast<std::uint8_t>(revision[0]));
            }
            // Comes after the block above on purpose: a module offering both interfaces ends with
            // this number and not the one it reported.
            if (module.as<IModuleOrcaDInformation>())
                hardware.SetModelNumber(155);
        }
        double injection = get(m_trace, &ISinglePulseTrace::get_ExpectedInjection);
        // Tests the mode stored in the target, so it must stay after the module block that sets
        // it. The correction is added only for mode 1.
        if (auto trace2 = m_held.as<ITrace2>(); trace2 && hardware.FiberMode() == 1)
            injection += get(trace2.get(), &ITrace2::get_FiberCInjectionLevelCorrection);
        hardware.SetExpectedInjection(injection);
        hardware.SetInjectionCorrection(get(m_trace, &ISinglePulseTrace::get_InjectionCorrection));
    }

    void saveSamples()
    {
        auto raw = m_held.as<IRawSamples>();
        if (!raw)
            return;
        // A samples array that cannot be read as 16-bit values becomes an empty vector, and the
        // trace is then saved with no points.
        auto samples = get(raw.get(), &IRawSamples::get_RawSamples).toVector<std::uint16_t>().value_or(std::vector<std::uint16_t>());
        // The older formats keep levels in 1/1024 dB only: a SOR trace's 1/1000 dB are converted.
        if (auto scaled = m_held.as<ISinglePulseTrace2>())
            rescale(samples, get(scaled.get(), &ISinglePulseTrace2::get_ScaleFactor));
        // Taken before DecimateSamples shrinks the vector, because the note quotes the original
        // count.
        const auto count = samples.size();
        m_step = DecimateSamples(samples, kSampleLimit);
        if (m_step > 1)
            m_reductions.push_back("one point in " + std::to_string(m_step) + " of " + std::to_string(count)
                + " kept (the format holds " + std::to_string(kSampleLimit) + ")");
        m_target.m_Samples = std::move(samples);
        m_target.m_Flags |= kTraceFlagSamples;
        // Points kept lie m_step times further apart in time. Without this, distances worked out
        // from the sampling period would shrink by that factor.
        m_target.m_AcquisitionInfos.SetDeltaT(m_target.m_AcquisitionInfos.DeltaT() * m_step);
    }

    // Levels above 64 dB do not fit 1/1024 dB in 16 bits: they are held at 64 dB.
    void rescale(std::vector<std::uint16_t>& samples, double scaleFactor)
    {
        if (!trace_store::needsRescale(scaleFactor))
            return;
        // The maximum must be read before the call below, which changes the samples in place and
        // holds the high ones at the limit.
        const auto highest = samples.empty() ? 0 : *std::max_element(samples.begin(), samples.end());
        trace_store::rescaleToDuveUnits(samples, scaleFactor);
        const double top = highest / scaleFactor;
        // Checks the top level in the new unit. At a scale of 1000, a raw 60000 is 60 dB and
        // becomes 61440, which fits; a raw 65535 is 65.535 dB and would need about 67108, so the
        // note is added.
        if (top * trace_store::kDuveScaleFactor > 65535.5) {
            char text[96];
            std::snprintf(text, sizeof text, "levels above %.3f dB held at it (the trace reaches %.3f dB)",
                65535 / trace_store::kDuveScaleFactor, top);
            m_reductions.push_back(text);
        }
    }

    // Maps an index in the document's samples to one in the decimated trace, dropping the
    // fraction: with a step of 3, index 1000 becomes 333. The step is cast to signed because
    // dividing a negative 32-bit index by an unsigned step would give a huge positive result.
    std::int32_t reduced(LONG index) const
    {
        return static_cast<std::int32_t>(index / static_cast<LONG>(m_step));
    }

    void saveEvents()
    {
        auto table = get(m_trace, &ITrace::get_EventTable);
        if (!table)
            return;
        m_target.BuildAcquisitionParameters();
        m_target.ApplySettingsToAnalysis();
        auto& list = m_target.m_EventList;
        // The last event the list accepted. Sections that follow hang their comment and loss on
        // it; those before the first accepted event are skipped.
        CBaseEvent* previous = nullptr;
        std::vector<std::pair<CBaseEvent*, double>> sectionLosses;
        for (LONG i = 0; i < countOf(table); ++i) {
            auto item = itemOf(table, i);
            if (auto event = item.as<IPhysicalEvent>()) {
                auto internal = saveEvent(event.get());
                // The raw pointer is taken before the list is given the event, because the
                // unique_ptr may no longer hold it afterwards.
                CBaseEvent* added = internal.get();
                const LONG cursorA = get(event.get(), &IPhysicalEvent::get_CursorA);
                // Zero means the event was accepted. A refused one is reported with the document's
                // own index, not the reduced one, and does not become the anchor for later
                // sections.
                if (list.AddEvent(internal) == 0)
                    previous = added;
                else
                    m_reductions.push_back("the event at sample " + std::to_string(cursorA)
                        + " left out (the format holds events on the trace's samples only)");
                continue;
            }
            if (auto section = item.as<IFiberSection>(); section && previous) {
                keepSectionComment(*previous, narrow(get(section.get(), &IEvent::get_Comment)));
                sectionLosses.emplace_back(previous, get(section.get(), &IFiberSection::get_Loss));
            }
        }
        // Losses wait until the events are in, because each section is looked up by its place in
        // the finished list.
        keepSectionLosses(sectionLosses);
        // The reset comes first and the document's marks are laid over it. A mark of 0 means no
        // event carried it, or that it sits at sample 0; either way the reset's result stands.
        m_target.ResetSpan();
        if (m_spanStart != 0)
            m_target.SetSpanStartAt(m_spanStart);
        if (m_spanEnd != 0)
            m_target.SetSpanEndAt(m_spanEnd);
    }

    // The formats hold no sections: a section's comment is kept as the note of the event before
    // it. An empty one leaves the event's own comment ("Link Start") as it was.
    void keepSectionComment(CBaseEvent& event, const std::string& comment)
    {
        // After this test there are three cases. An event with a different comment loses it to the
        // section's, and the note quotes the lost text. An event without one takes the section's,
        // and the note says so. If both are equal, nothing changes and nothing is reported.
        if (comment.empty())
            return;
        auto& text = event.Note().text;
        const std::string at = "the event at sample " + std::to_string(event.GetCursorA());
        if (text && !text->empty() && *text != comment)
            m_reductions.push_back("the comment \"" + *text + "\" of " + at
                + " left out for the comment of the section after it (the format holds no sections)");
        else if (!text || *text != comment)
            m_reductions.push_back("the comment \"" + comment + "\" of the section after " + at
                + " kept as that event's (the format holds no sections)");
        text = comment;
    }

    // The sections keep the losses the table gives them (another maker's file brings its own),
    // not what a line over their samples says: an event of such a table is a sample wide, and
    // the section after it would take the event's fall as fibre. Attenuations per sample.
    void keepSectionLosses(const std::vector<std::pair<CBaseEvent*, double>>& losses)
    {
        auto& list = m_target.m_EventList;
        for (const auto& [event, loss] : losses) {
            // The list keeps a section right after the event it follows. If the next item is
            // missing or is another event, the loss has no place to go and is skipped.
            CBaseEvent* section = list.GetAt(list.IndexOf(event) + 1);
            if (!section || !section->IsSection())
                continue;
            const double length = section->GetLength();
            section->SetLoss(std::isfinite(loss) ? loss : kNoValue);
            // A loss of 0.5 dB over 1000 samples gives 0.0005 per sample. A section of zero length
            // gets kNoValue, which avoids a division by zero.
            section->SetAttenuation(std::isfinite(loss) && length > 0.0 ? loss / length : kNoValue);
        }
    }

    // Builds the older form of one event. The caller still has to add it to the list; the span
    // marks are noted here, even if the list later refuses the event.
    std::unique_ptr<CBaseEvent> saveEvent(IPhysicalEvent* event)
    {
        auto internal = m_target.m_EventList.NewItem();
        auto note = std::make_unique<CNoteRecord>();
        const auto comment = narrow(get(event, &IEvent::get_Comment));
        if (!comment.empty())
            note->text = comment;
        // The record is attached even when the comment is empty, so that Note() has something to
        // refer to when a section's comment is put there later.
        internal->SetNote(std::move(note));
        const LONG type = get(event, &IPhysicalEvent::get_Type);
        const LONG status = get(event, &IPhysicalEvent::get_Status);
        // Indexed by the document's type, 1 to 5, so type 3 becomes 4 and type 5 becomes 9. Entry
        // 0 is a filler that the range test below never reaches.
        static constexpr int kInternal[] = { 0, 1, 2, 4, 6, 9 };
        if (type >= 1 && type <= 5)
            internal->SetType(kInternal[type]);
        // Later tests win over earlier ones: status 2 beats 1, 1 beats 8, and each beats the type
        // from the table. Sub-events, tested last, make the item a group whatever its status says.
        // Reordering these lines changes the type of events with several bits set.
        if (status & 8)
            internal->SetType(8);
        if (status & 1)
            internal->SetType(7);
        if (status & 2)
            internal->SetType(10);
        auto subEvents = get(event, &IPhysicalEvent::get_SubEvents);
        if (subEvents && countOf(subEvents) > 0) {
            internal->SetType(kGroupType);
            saveSubEvents(*internal, subEvents);
        }
        // The two sides number their flags differently, so the bits are translated one by one.
        // Bits 1, 2 and 8 have already gone into the type, and 64 and 128 go into the span marks
        // below.
        std::uint32_t bits = 0;
        bits |= (status & 4) ? kStatusEndOfFiber : 0;
        bits |= (status & 16) ? kStatusSaturated : 0;
        bits |= (status & 32) ? kStatusAddedByUser : 0;
        bits |= (status & 256) ? kStatusNewWhileTemplating : 0;
        bits |= (status & 512) ? kStatusAddedForSpan : 0;
        bits |= (status & 1024) ? kStatusAddedFromReference : 0;
        internal->SetStatus(bits);
        internal->SetSubCursorA(reduced(get(event, &IPhysicalEvent::get_SubCursorA)));
        internal->SetCursorA(reduced(get(event, &IPhysicalEvent::get_CursorA)));
        internal->SetCursorB(reduced(get(event, &IPhysicalEvent::get_CursorB)));
        internal->SetSubCursorB(reduced(get(event, &IPhysicalEvent::get_SubCursorB)));
        internal->SetLoss(finiteOr(get(event, &IPhysicalEvent::get_Loss), kNoValue));
        internal->SetCurveLevel(get(event, &IPhysicalEvent::get_CurveLevel));
        internal->SetLocalNoise(finiteOr(get(event, &IPhysicalEvent::get_LocalNoise), kNoValue));
        internal->SetReflectance(finiteOr(get(event, &IPhysicalEvent::get_Reflectance), kNoReflectance));
        // Read back from the event after its cursors were set, so the marks are already in
        // decimated samples, as SetSpanStartAt and the markers in saveContext need them.
        if (status & 64)
            m_spanStart = internal->GetCursorA();
        if (status & 128)
            m_spanEnd = internal->GetCursorA();
        return internal;
    }

    void saveSubEvents(CBaseEvent& internal, const ComPtr<ISubEventCollection>& subEvents)
    {
        for (LONG i = 0; i < countOf(subEvents); ++i) {
            auto sub = itemOf(subEvents, i);
            auto target = internal.NewSubEvent();
            const LONG status = get(sub.get(), &ISubEvent::get_Status);
            // Bit 1 is tested before bit 2, so a sub-event with both becomes type 7. This is the
            // reverse of saveEvent, where bit 2 wins.
            target->SetType((status & 1) ? 7 : (status & 2) ? 10 : 4);
            target->SetReflectance(finiteOr(get(sub.get(), &ISubEvent::get_Reflectance), kNoReflectance));
            target->SetPositionIndex(reduced(get(sub.get(), &ISubEvent::get_PositionIndex)));
            target->SetPeakIndex(reduced(get(sub.get(), &ISubEvent::get_PeakPositionIndex)));
            internal.AddSubEvent(std::move(target));
        }
    }

    void saveBinaryBlock()
    {
        // The block belongs to the document, not the trace, so each trace saved from it receives
        // its own copy. A missing or empty block leaves the target's as it was.
        auto block = ComPtr<ITraceStore>(m_document).as<IBinaryBlock>();
        if (!block)
            return;
        auto bytes = get(block.get(), &IBinaryBlock::get_BinaryBlock).toVector<std::uint8_t>();
        if (bytes && !bytes->empty())
            m_target.m_BinaryBlock = std::move(*bytes);
    }

    void saveContext()
    {
        auto context = get(m_trace, &ITrace::get_SoftwareContext);
        if (!context)
            return;
        if (auto graphic = context.as<IGraphicContext>()) {
            const auto& parameters = m_target.AcquisitionParameters();
            const double delta = m_target.m_AcquisitionInfos.DeltaT();
            const double n = m_target.m_TraceSettings.GroupIndex();
            const double h = m_target.m_TraceSettings.HelixFactor();
            const double o = parameters.Offset();
            // The document gives cursors as distances from the span start, the target as sample
            // indices. The origin holds the span start plus the offset, and DistanceToIndex takes
            // the offset off again: with a whole offset, a cursor at 0 lands on m_spanStart.
            // Sampling period and span start are both the decimated ones here.
            const double origin = (m_spanStart + o) * delta * physics::metresPerSecond(n, h);
            const auto index = [&](double position) {
                return clampIndex(DistanceToIndex(position, origin, delta, n, h, o));
            };
            auto& graph = m_target.m_GraphContext;
            graph.SetMarkerSubA(index(get(graphic.get(), &IGraphicContext::get_SubCursorA)));
            graph.SetMarkerA(index(get(graphic.get(), &IGraphicContext::get_CursorA)));
            graph.SetMarkerB(index(get(graphic.get(), &IGraphicContext::get_CursorB)));
            graph.SetMarkerSubB(index(get(graphic.get(), &IGraphicContext::get_SubCursorB)));
            graph.SetHorizontalZoom(get(graphic.get(), &IGraphicContext::get_HorizontalZoomFactor));
            graph.SetVerticalZoom(get(graphic.get(), &IGraphicContext::get_VerticalZoomFactor));
            graph.SetHorizontalOffset(get(graphic.get(), &IGraphicContext::get_HorizontalOffset));
            graph.SetVerticalOffset(get(graphic.get(), &IGraphicContext::get_VerticalOffset));
        }
        // The versions and their flags are written for whatever context the trace has, even one
        // without graphic settings.
        m_target.m_AnalysisVersion = narrow(get(context.get(), &ISoftwareContext::get_AnalysisVersion));
        m_target.m_AcquisitionSoftwareVersion = narrow(get(context.get(), &ISoftwareContext::get_AcquisitionSoftwareVersion));
        m_target.m_Flags |= kTraceFlagAnalysisVersion | kTraceFlagAcquisitionVersion;
    }

    CTraceData& m_target;
    // Not owned: the caller keeps the document alive while the trace is saved.
    ITraceStore* m_document;
    ISinglePulseTrace* m_trace;
    // The same trace as m_trace, held as a ComPtr so that the optional interfaces can be asked for
    // with as().
    ComPtr<ISinglePulseTrace> m_held;
    Reductions& m_reductions;
    // How many original points one kept point stands for. It stays 1 until saveSamples thins the
    // trace, so indices pass through unchanged for a trace without raw samples.
    std::uint32_t m_step = 1;
    // Cursor A, in decimated samples, of the event marked as span start, and below it of the one
    // marked as span end. If several events carry a mark, the last one counts.
    std::int32_t m_spanStart = 0;
    std::int32_t m_spanEnd = 0;
};

// With a single trace given, as for one side of a pair, only that trace is saved, at index 0, and
// the fibre's own list is ignored. Otherwise the fibre's traces are saved in order under their own
// indices.
void saveFiber(CFiberData& target, ITraceStore* document, IFiber* fiber, ITrace* single, Reductions& reductions)
{
    if (single) {
        // The ComPtr made by require is a temporary, but it lives until the end of the whole
        // statement, so the raw pointer stays valid through save().
        TraceSaver(target.AddTrace(0), document, require<ISinglePulseTrace>(ComPtr<ITrace>(single)).get(), reductions).save();
    } else if (auto traces = get(fiber, &IFiber::get_Traces)) {
        for (LONG i = 0; i < countOf(traces); ++i) {
            auto trace = require<ISinglePulseTrace>(itemOf(traces, i));
            TraceSaver(target.AddTrace(static_cast<int>(i)), document, trace.get(), reductions).save();
        }
    }
    target.m_FiberInfo = CFiberInfo();
    auto& info = target.m_FiberInfo;
    info.SetColorId(narrow(get(fiber, &IFiber::get_Color)));
    info.SetFiberId(narrow(get(fiber, &IFiber::get_Identifier)));
    info.SetRibbonId(narrow(get(fiber, &IFiber::get_Ribbon)));
    info.SetFiberType(narrow(get(fiber, &IFiber::get_Type)));
    info.SetCableId(narrow(get(fiber, &IFiber::get_Cable)));
    info.SetCableManufacturer(narrow(get(fiber, &IFiber::get_CableManufacturer)));
    info.SetLocationA(narrow(get(fiber, &IFiber::get_LocationA)));
    info.SetLocationB(narrow(get(fiber, &IFiber::get_LocationB)));
}

// A temporary merged event of a document's bidirectional item: its kind and both sides' cursors.
void fillProbe(COTDRBidirEvent& probe, IBidirectionalEvent* item)
{
    // An event seen from one direction only has no counterpart on the other; that side then keeps
    // the defaults of CBidirSide. A section has just two cursors, so each one also fills the
    // sub-cursor next to it.
    const auto sideOf = [](const ComPtr<IEvent>& event) {
        CBidirSide side;
        if (auto physical = event ? event.as<IPhysicalEvent>() : nullptr) {
            side.subCursorA = get(physical.get(), &IPhysicalEvent::get_SubCursorA);
            side.cursorA = get(physical.get(), &IPhysicalEvent::get_CursorA);
            side.cursorB = get(physical.get(), &IPhysicalEvent::get_CursorB);
            side.subCursorB = get(physical.get(), &IPhysicalEvent::get_SubCursorB);
        } else if (auto section = event ? event.as<IFiberSection>() : nullptr) {
            side.cursorA = side.subCursorA = get(section.get(), &IFiberSection::get_CursorA);
            side.cursorB = side.subCursorB = get(section.get(), &IFiberSection::get_CursorB);
        }
        return side;
    };
    auto ab = get(item, &IBidirectionalEvent::get_EventAB);
    auto ba = get(item, &IBidirectionalEvent::get_EventBA);
    const auto a = sideOf(ab);
    probe.SetSideA(a);
    probe.SetSideB(sideOf(ba));
    const bool section = ComPtr<IBidirectionalEvent>(item).as<IBidirectionalFiberSection>() != nullptr;
    probe.SetType(section ? kSectionType : 1);
    // The probe's own cursors repeat those of the A to B side, so they are in that trace's
    // samples.
    probe.SetSubCursorA(a.subCursorA);
    probe.SetCursorA(a.cursorA);
    probe.SetCursorB(a.cursorB);
    probe.SetSubCursorB(a.subCursorB);
}

// Saves the pair's first bidirectional trace as two new fibres of the cable, then has the pair
// analysed again. A pair without traces returns before any fibre is added.
void savePair(CCableData& cable, CBidirData& pair, ITraceStore* document, IBidirectionalFiber* fiber, Reductions& reductions)
{
    auto traces = get(fiber, &IBidirectionalFiber::get_BidirectionalTraces);
    if (!traces || countOf(traces) == 0)
        return;
    auto trace = itemOf(traces, 0);
    pair.m_AcquisitionTime = LocalFromUtc(get(trace.get(), &IBidirectionalTrace::get_Date));
    auto& fiberAB = cable.AddFiber(-1);
    saveFiber(fiberAB, document, get(fiber, &IBidirectionalFiber::get_FiberAB).get(),
        get(trace.get(), &IBidirectionalTrace::get_TraceAB).get(), reductions);
    auto& fiberBA = cable.AddFiber(-1);
    saveFiber(fiberBA, document, get(fiber, &IBidirectionalFiber::get_FiberBA).get(),
        get(trace.get(), &IBidirectionalTrace::get_TraceBA).get(), reductions);
    // The pair refers to fibres that stay in the cable. These pointers and the indices must be set
    // before TraceAB() or Analyse() is called. The index is 0 on both sides, as saveFiber put the
    // single trace there.
    pair.m_FiberAB = &fiberAB;
    pair.m_FiberBA = &fiberBA;
    pair.m_TraceIndexAB = pair.m_TraceIndexBA = 0;
    const auto* ab = pair.TraceAB();
    const double tolerance = get(trace.get(), &IBidirectionalTrace::get_Tolerance);
    // The tolerance is a distance in the document and a number of A to B samples in the frame.
    // With samples 0.5 m apart and no offset, 10 m gives 20. A negative result is raised to 0,
    // since the cast to unsigned would turn it into a huge tolerance.
    pair.m_Tolerance = static_cast<std::uint32_t>(std::max<std::int64_t>(0,
        DistanceToIndex(tolerance, 0.0, ab->AcquisitionParameters().SamplingPeriod(), ab->m_TraceSettings.GroupIndex(),
            ab->m_TraceSettings.HelixFactor(), ab->AcquisitionParameters().Offset())));
    // Needs the tolerance set above, and must come before the loop below, which searches the
    // merged events.
    pair.Analyse();
    auto table = get(trace.get(), &IBidirectionalTrace::get_EventTable);
    CBaseEvent* last = nullptr;
    for (LONG i = 0; table && i < countOf(table); ++i) {
        auto item = itemOf(table, i);
        COTDRBidirEvent probe;
        fillProbe(probe, item.get());
        CBaseEvent* matched = nullptr;
        // Zero means a merged event was found for the document's item, and only then is matched
        // used. An item without one is passed over, its comment with it.
        if (CBidirectionnalAnalysis::FindMatchingEvent(pair.m_EventList.get(), &ab->AcquisitionParameters(), last, &probe,
                matched, 0, 0)
            != 0)
            continue;
        const auto comment = narrow(get(item.get(), &IBidirectionalEvent::get_Comment));
        if (!comment.empty())
            matched->Note().text = comment;
        // Only events move the anchor handed to the next search; a matched section leaves it at
        // the event before.
        if (!matched->IsSection())
            last = matched;
    }
}

} // namespace

// Adds the origin, divides by the distance between two samples, rounds, then takes off the offset
// with its fraction dropped. With samples 0.5 m apart, position 10, origin 2 and offset 4, the
// result is 24 - 4 = 20. The spacing must not be zero.
std::int64_t DistanceToIndex(double position, double origin, double samplingPeriod, double groupIndex,
    double helixFactor, double offset)
{
    const double spacing = samplingPeriod * physics::metresPerSecond(groupIndex, helixFactor);
    return roundHalfUp((position + origin) / spacing) - static_cast<std::int64_t>(offset);
}

// Keeps the first of each group of step points, picked and not averaged, and returns the step so
// that the caller can scale periods and indices. For 120000 points and a maximum of 52000 the step
// is 120000 / 52000 + 1 = 3, and 40000 remain. A step of 1 leaves the samples as they are. The
// maximum must not be 0.
std::uint32_t DecimateSamples(std::vector<std::uint16_t>& samples, std::uint32_t maximum)
{
    const auto step = static_cast<std::uint32_t>(samples.size() / maximum + 1);
    if (step <= 1)
        return 1;
    std::vector<std::uint16_t> kept;
    kept.reserve(samples.size() / step + 1);
    for (std::size_t i = 0; i < samples.size(); i += step)
        kept.push_back(samples[i]);
    samples = std::move(kept);
    return step;
}

Reductions SaveDocument(CDataAccess& frame, ITraceStore* document)
{
    Reductions reductions;
    // The frame is emptied before the document is read, so a failure raised later leaves it
    // without its former cables.
    frame.DeleteAllCables();
    CCableData* cable = nullptr;
    if (auto fibers = get(document, &ITraceStore::get_Fibers)) {
        cable = &frame.AppendCable(-1);
        // The null trace makes saveFiber save all of the fibre's traces.
        for (LONG i = 0; i < countOf(fibers); ++i)
            saveFiber(cable->AddFiber(-1), document, itemOf(fibers, i).get(), nullptr, reductions);
    }
    auto pairs = get(document, &ITraceStore::get_BidirectionalFibers);
    if (!pairs)
        return reductions;
    // Pairs share the cable of the plain fibres. One is made here only when the document has no
    // fibre collection.
    if (!cable)
        cable = &frame.AppendCable(-1);
    for (LONG i = 0; i < countOf(pairs); ++i) {
        // AddBidir returns the index of the new pair. The reference is to the object the entry
        // points to, and savePair adds its fibres to the same cable.
        auto& pair = *cable->m_Bidirs[static_cast<std::size_t>(cable->AddBidir())];
        savePair(*cable, pair, document, itemOf(pairs, i).get(), reductions);
    }
    return reductions;
}

} // namespace transcoder
