/*
 * Sends measurements on one bound trace to either the legacy or the newer engine, chosen by model
 * number, and writes the results into an event list. Nothing can be measured until SetTrace and
 * SetCharacteristics have both run; they may come in either order, since each passes on what the
 * other has stored. Markers in metres become sample indices through the shared m_DistanceOrigin,
 * which RecalculatePositions, SpansOrl and TotalOrl rewrite. Values that cannot be given come back
 * as NaN, and the sums, averages and maxima skip them. The link values read positions and losses
 * stored in the events, so RecalculateValues normally runs before them.
 */
#include "analysis/EventSolver/engine/TraceMeasurementsBridge.h"

#include "platform/physics/Units.h"
#include "analysis/EventSolver/engine/EngineMath.h"

#include "analysis/EventSolver/engine/AnalysisParameters.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/TraceMeasurements.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace DuveSignalProcessing {

namespace {

// A link's loss stops at its end: the loss a file gives the fibre end is the drop into the
// noise after it.
bool IsFibreEnd(const CPhysicalEvent* event)
{
    // The null test lets callers pass the null pointer they hold for a fibre section, which is
    // then no fibre end.
    return event && event->HasStatus(EndOfFiber);
}

// The legacy convention for "no value", in either sign. It must not get out as a number, as 1000
// dB would look like a measurement.
constexpr double kLegacyMarker = 1000.0;
constexpr int kFiberC = 1;
constexpr unsigned kLastLegacyModel = 154;

bool IsSplice(const CPhysicalEvent& e) { return e.m_Type == PositiveSplice || e.m_Type == NegativeSplice; }

// The comparison is exact, so only the marker itself is replaced: -1000 becomes NaN, 999.9 passes
// through, and a NaN stays NaN.
double MarkerToNaN(double value)
{
    return std::fabs(value) == kLegacyMarker ? kNaN : value;
}

} // namespace

// The newer engine exists from construction on and is only ever replaced, so m_Measurements can be
// used without a null test. The legacy engine exists only once SetTrace has bound a legacy model.
CTraceMeasurementsBridge::CTraceMeasurementsBridge()
    : m_Measurements(std::make_unique<CDuveTraceMeasurements>())
{
}

// Defined here because the header only forward-declares the legacy types, and unique_ptr needs
// them complete to destroy them.
CTraceMeasurementsBridge::~CTraceMeasurementsBridge() = default;

bool CTraceMeasurementsBridge::IsLegacy() const
{
    // Both tests are needed. The model number is 0 before a trace is bound, which passes the first
    // test with no legacy engine there; and a newer trace bound after a legacy one leaves the old
    // engine in place, which the model number then rules out.
    return m_ModelNumber <= kLastLegacyModel && m_LegacyMeasurements;
}

double CTraceMeasurementsBridge::SamplingPeriod() const
{
    // Dereferences the trace without a test, so callers check IsReady first.
    return IsLegacy() ? double(m_LegacyParameters->SamplingPeriod) : m_Trace->m_SamplingPeriod;
}

void CTraceMeasurementsBridge::SetTrace(CTraceRecord* record)
{
    m_Trace = record;
    // Only the low 16 bits count as the model: 0x1009A gives 0x9A, which is 154 and still legacy,
    // while -1 gives 65535 and goes to the newer engine.
    m_ModelNumber = record ? static_cast<unsigned>(record->m_ModelNumber) & 0xFFFFu : 0;
    // Done for legacy models too, because the newer engine also measures their optical return
    // loss.
    RefreshSamples();
    if (!record || m_ModelNumber > kLastLegacyModel)
        return;
    // The old measurements read the old parameters for as long as they live, so they must go
    // before the parameters are replaced.
    m_LegacyMeasurements.reset();
    m_LegacyParameters = std::make_unique<DuveLegacyAnalysis::AnalysisParameters>();
    DuveLegacyAnalysis::FillAnalysisParameters(*m_LegacyParameters, *record);
    m_LegacyMeasurements = std::make_unique<DuveLegacyAnalysis::CTraceMeasurements>();
    // The return value can be dropped: for a model in no family the single-mode table serves, and
    // measuring goes on.
    m_LegacyMeasurements->Setup(*m_LegacyParameters);
    if (record->SampleCount() > 0)
        m_LegacyMeasurements->Trace().SetSamples(record->m_Samples);
    // The new legacy engine knows nothing of a section list given earlier, so the first section is
    // applied again here.
    ApplyFirstSectionToLegacy();
}

void CTraceMeasurementsBridge::RefreshSamples()
{
    // A new engine rather than an update, so nothing derived from the former samples survives. It
    // starts without fibre characteristics, which is why they are handed over again below.
    m_Measurements = std::make_unique<CDuveTraceMeasurements>();
    m_Measurements->SetTrace(m_Trace);
    if (m_Characteristics && !m_Characteristics->empty())
        m_Measurements->SetCharacteristics(m_Characteristics);
}

void CTraceMeasurementsBridge::SetCharacteristics(const CPhysicalFiberSectionCharacteristicsList* list)
{
    // Only the pointer is kept, so the list must outlive its use here. A null or empty list is
    // stored as well: it makes IsReady false, while the engines are left as they were.
    m_Characteristics = list;
    if (!list || list->empty())
        return;
    ApplyFirstSectionToLegacy();
    m_Measurements->SetCharacteristics(list);
}

// The legacy trace's scales and backscatter follow the first fibre section.
void CTraceMeasurementsBridge::ApplyFirstSectionToLegacy()
{
    if (!IsLegacy() || !m_Characteristics || m_Characteristics->empty())
        return;
    const CPhysicalFiberSectionCharacteristics& first = m_Characteristics->front();
    m_LegacyMeasurements->SetFiberSection(first.HelixFactor, first.Ior, first.Rbs);
}

bool CTraceMeasurementsBridge::IsReady() const
{
    // The number of samples is not part of this test. Code that reads samples directly, such as
    // CurveLevelValue and RecalculateValues, has to check SampleCount itself.
    return m_Trace && m_Characteristics && !m_Characteristics->empty() && HalfGroupVelocity(*m_Characteristics) > 0.0 &&
           m_Trace->m_SamplingPeriod > 0.0;
}

int CTraceMeasurementsBridge::DistanceToIndex(double distance) const
{
    // The 0 returned here is also a valid index, so it cannot serve as an error sign; the
    // measurements that take indices test IsReady again and return NaN.
    if (!IsReady())
        return 0;
    return DuveSignalProcessing::DistanceToIndex(*m_Characteristics, SamplingPeriod(), m_IndexOffset,
                                                 m_DistanceOrigin, distance);
}

double CTraceMeasurementsBridge::IndexToDistance(int index) const
{
    if (!IsReady())
        return kNaN;
    // The result counts from m_DistanceOrigin. With the origin at 1000 m, a sample 3500 m along
    // the trace is at 2500 m, and samples ahead of the origin get negative distances.
    return DuveSignalProcessing::IndexToDistance(*m_Characteristics, SamplingPeriod(), m_IndexOffset,
                                                 m_DistanceOrigin, index);
}

double CTraceMeasurementsBridge::CurveLevelValue(double distance) const
{
    if (!IsReady() || m_Trace->SampleCount() == 0)
        return kNaN;
    const int index = DistanceToIndex(distance);
    // A marker may lie before the first sample or past the last one, so the index is checked
    // before the sample is read.
    if (index < 0 || index >= m_Trace->SampleCount())
        return kNaN;
    // Stored samples are scaled integers or raw values; dividing by the record's scale factor
    // gives the level.
    return m_Trace->Sample(index) / m_Trace->m_ScaleFactor;
}

double CTraceMeasurementsBridge::FitLevelByIndex(int start, int end, int at) const
{
    // Has no legacy counterpart here, so legacy models get NaN, and RecalculateValues leaves their
    // events other than the launch without a curve level.
    return IsReady() && !IsLegacy() ? m_Measurements->GetFitLevel(start, end, at) : kNaN;
}

double CTraceMeasurementsBridge::ComputeLSAFitValue(double start, double end, double at) const
{
    return FitLevelByIndex(DistanceToIndex(start), DistanceToIndex(end), DistanceToIndex(at));
}

double CTraceMeasurementsBridge::Attenuation(double start, double end) const
{
    return AttenuationByIndex(DistanceToIndex(start), DistanceToIndex(end));
}

double CTraceMeasurementsBridge::AttenuationByIndex(int start, int end) const
{
    if (!IsReady())
        return kNaN;
    return IsLegacy() ? m_LegacyMeasurements->GetAttenuation(start, end) : m_Measurements->GetAttenuation(start, end);
}

double CTraceMeasurementsBridge::Loss(double start, double end) const
{
    return LossByIndex(DistanceToIndex(start), DistanceToIndex(end));
}

double CTraceMeasurementsBridge::LossByIndex(int start, int end) const
{
    if (!IsReady())
        return kNaN;
    return IsLegacy() ? m_LegacyMeasurements->GetLossBetween(start, end) : m_Measurements->GetLoss(start, end);
}

double CTraceMeasurementsBridge::SectionLoss(double a, double s, double e) const
{
    return SectionLossByIndex(DistanceToIndex(a), DistanceToIndex(s), DistanceToIndex(e));
}

double CTraceMeasurementsBridge::SectionLossByIndex(int a, int s, int e) const
{
    if (!IsReady())
        return kNaN;
    // The legacy branch fits the slope on s to e only but charges it over a to e, so the event's
    // own extent counts as fibre. At 0.0002 dB per sample with a = 1000, s = 1100 and e = 6000,
    // the loss is 0.0002 * 5000 = 1.0 dB, not 0.98.
    return IsLegacy() ? m_LegacyMeasurements->GetAttenuation(s, e) * (e - a) : m_Measurements->GetSectionLoss(a, s, e);
}

double CTraceMeasurementsBridge::SpliceLossByIndex(int sA, int A, int B, int sB) const
{
    if (!IsReady())
        return kNaN;
    return IsLegacy() ? m_LegacyMeasurements->GetSpliceLoss(sA, A, B, sB) : m_Measurements->GetSpliceLoss(sA, A, B, sB);
}

double CTraceMeasurementsBridge::SpliceLoss(double sA, double A, double B, double sB) const
{
    return SpliceLossByIndex(DistanceToIndex(sA), DistanceToIndex(A), DistanceToIndex(B), DistanceToIndex(sB));
}

double CTraceMeasurementsBridge::Orl(double start, double end, double reference) const
{
    return OrlByIndex(DistanceToIndex(start), DistanceToIndex(end), reference);
}

double CTraceMeasurementsBridge::OrlByIndex(int start, int end, double reference) const
{
    // Goes to the newer engine for legacy models as well, so after RefreshSamples it follows the
    // new samples while the other legacy measurements do not.
    return IsReady() ? m_Measurements->GetOrl(start, end, reference) : kNaN;
}

double CTraceMeasurementsBridge::ReflectanceByIndex(int sA, int A, int peak, bool& saturated, bool fromRight) const
{
    // Cleared first, so the caller has a defined flag even when NaN is returned.
    saturated = false;
    if (!IsReady())
        return kNaN;
    if (IsLegacy())
        return m_LegacyMeasurements->GetReflectance(sA, A, peak, saturated, fromRight);
    // The newer engine takes no side, so fromRight has no effect for its models.
    return m_Measurements->GetReflectance(sA, A, peak, saturated, -1);
}

double CTraceMeasurementsBridge::Reflectance(double sA, double A, double peak, bool& saturated, bool fromRight) const
{
    return ReflectanceByIndex(DistanceToIndex(sA), DistanceToIndex(A), DistanceToIndex(peak), saturated, fromRight);
}

double CTraceMeasurementsBridge::GetIorByDistance(double distance, int index) const
{
    if (!IsReady())
        return kNaN;
    const double H = m_Characteristics->front().HelixFactor;
    // Solves the distance relation for the group index: the distance the sample would have at
    // index 1.0, divided by the distance it is said to have. A sample at 14680 m for index 1.0
    // that is marked at 10000 m gives 1.468. Adding the origin turns the marker back into a
    // distance from the start of the trace.
    return (index + m_IndexOffset) * m_Trace->m_SamplingPeriod * physics::metresPerSecond(1.0, H)
        / (distance + m_DistanceOrigin);
}

double CTraceMeasurementsBridge::GetMetresPerSample() const
{
    if (!IsReady())
        return kNaN;
    return IsLegacy() ? m_LegacyMeasurements->Trace().SampleSpacing() : m_Measurements->GetMetresPerSample();
}

double CTraceMeasurementsBridge::GetInjectionLevel() const
{
    if (!IsReady())
        return kNaN;
    return IsLegacy() ? m_LegacyMeasurements->GetLaunchLevel() : m_Measurements->GetInjectionLevel();
}

double CTraceMeasurementsBridge::InjectionLevelBetween(const CPhysicalEvent& launch, const CPhysicalEvent* end) const
{
    if (!IsReady())
        return kNaN;
    if (!IsLegacy())
        return m_Measurements->GetInjectionLevel();
    // The legacy fit reaches 1500 m past the launch: on a shorter link it would fit the launch's
    // reflection, the end's and the noise beyond.
    if (!end)
        return m_LegacyMeasurements->GetLaunchLevel();
    // Within the launch's own event no fit is left, and the expected injection stands for it.
    return m_LegacyMeasurements->GetLaunchLevel(launch.m_CursorB, end == &launch ? launch.m_CursorB : end->m_CursorA);
}

double CTraceMeasurementsBridge::GetLaunchLevel(int A, int B, int sB) const
{
    if (!IsReady())
        return kNaN;
    if (IsLegacy())
        return m_LegacyMeasurements->GetLaunchLevel();
    // The three cursors matter only to the newer engine, which also takes the typical attenuation
    // at A to guard the slope; the legacy branch above fits its own launch window.
    return m_Measurements->GetLevelWithSlopeGuard(A, B, sB, m_Measurements->GetTypicalAttenuationPerSample(A));
}

void CTraceMeasurementsBridge::RecalculatePositions(CEventListMng& list)
{
    if (!IsReady())
        return;
    // Must be zeroed before the span start is measured, as IndexToDistance subtracts the origin;
    // otherwise a second call would measure from the former one.
    m_DistanceOrigin = 0.0;
    CPhysicalEvent* spanStart = list.FindFirstWithStatus(SpanStart);
    if (spanStart)
        m_DistanceOrigin = IndexToDistance(spanStart->m_CursorA);
    for (int i = 0; i < list.Count(); ++i) {
        CEvent& item = *list.At(i);
        item.m_Position = IndexToDistance(item.m_CursorA);
        item.m_CursorAPosition = item.m_Position;
        item.m_CursorBPosition = IndexToDistance(item.m_CursorB);
        // Sections take their length from the cursors and stop here, since the cast below holds
        // only for physical events.
        if (!item.m_IsPhysical) {
            item.m_Length = item.m_CursorBPosition - item.m_CursorAPosition;
            continue;
        }
        auto& event = static_cast<CPhysicalEvent&>(item);
        event.m_SubCursorAPosition = IndexToDistance(event.m_SubCursorA);
        event.m_SubCursorBPosition = IndexToDistance(event.m_SubCursorB);
        for (auto& sub : event.m_SubEvents) {
            sub.m_Position = IndexToDistance(sub.m_PositionIndex);
            sub.m_PeakPositionIndexPosition = IndexToDistance(sub.m_PeakPositionIndex);
        }
    }
    if (spanStart)
        spanStart->m_Position = 0.0;
}

void CTraceMeasurementsBridge::RecalculateValues(CEventListMng& list)
{
    if (!IsReady() || m_Trace->SampleCount() == 0)
        return;
    RecalculatePositions(list);
    const CPhysicalEvent* end = list.FindFirstWithStatus(EndOfFiber);
    // With no fibre end the limit is 0, so events at index 0 or later get no loss and sections
    // there are not measured.
    const int limit = end ? end->m_CursorA : 0;
    const CPhysicalEvent* previous = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        if (CPhysicalEvent* event = list.PhysicalAt(i)) {
            previous = event;
            if (event->HasStatus(LaunchLevel)) {
                event->m_CurveLevel = GetLaunchLevel(event->m_CursorA, event->m_CursorB, event->m_SubCursorB);
                m_Trace->m_InjectionLevel = event->m_CurveLevel;
            } else {
                event->m_CurveLevel = FitLevelByIndex(event->m_SubCursorA, event->m_CursorA, event->m_CursorA);
            }
            event->m_Reflectance = kNaN;
            if (event->m_Type == Reflection) {
                const int n = m_Trace->SampleCount();
                // Starts from the sample at cursor B, clamped into the trace, and scans the
                // samples between the cursors. Because of >=, the last of equal peaks wins: for 5,
                // 9, 9, 7 at samples 11 to 14, the peak is 13.
                int peak = std::clamp(event->m_CursorB, 0, n - 1);
                for (int x = std::max(event->m_CursorA + 1, 0); x < std::min(event->m_CursorB, n); ++x)
                    if (m_Trace->Sample(x) >= m_Trace->Sample(peak))
                        peak = x;
                bool saturated = false;
                event->m_Reflectance = ReflectanceByIndex(event->m_SubCursorA, event->m_CursorA, peak, saturated);
                event->m_Status = saturated ? (event->m_Status | Saturated) : (event->m_Status & ~Saturated);
            }
            for (auto& sub : event->m_SubEvents) {
                // Sub-events share the main event's fit window, and their saturation does not
                // touch its status.
                bool ignored = false;
                sub.m_Reflectance =
                    ReflectanceByIndex(event->m_SubCursorA, event->m_CursorA, sub.m_PeakPositionIndex, ignored);
            }
            // The fibre end itself is at the limit, so it gets no loss either.
            const bool noLoss =
                event->m_Type == EndOfAnalysis || event->m_CursorA >= limit || event->HasStatus(LaunchLevel);
            event->m_Loss = noLoss ? kNaN
                                   : SpliceLossByIndex(event->m_SubCursorA, event->m_CursorA, event->m_CursorB,
                                                       event->m_SubCursorB);
            continue;
        }
        CFiberSection& section = *list.SectionAt(i);
        const double length = IndexToDistance(section.m_CursorB) - IndexToDistance(section.m_CursorA);
        // A section with this flag is not measured on the trace: its stored loss is the source,
        // and the attenuation follows from it.
        if (section.m_EventChanged) {
            section.m_Attenuation = section.m_Loss / section.m_Length;
            section.m_Loss = section.m_Attenuation * length;
        } else if (section.m_CursorA < limit && previous) {
            section.m_Loss = SectionLossByIndex(previous->m_CursorA, previous->m_CursorB, section.m_CursorB);
        } else {
            section.m_Loss = kNaN;
        }
    }
    RecalculatePositions(list);
}

double CTraceMeasurementsBridge::SpansLength(const CEventListMng& list) const
{
    const CPhysicalEvent* start = list.FindFirstWithStatus(SpanStart);
    const CPhysicalEvent* end = list.FindFirstWithStatus(SpanEnd);
    return start && end ? end->m_Position - start->m_Position : kNaN;
}

double CTraceMeasurementsBridge::FiberLength(const CEventListMng& list) const
{
    const CPhysicalEvent* launch = list.FindFirstWithStatus(LaunchLevel);
    const CPhysicalEvent* end = list.FindFirstWithStatus(EndOfFiber);
    // An end of either of these types is not a real fibre end, so no length is given.
    if (!launch || !end || end->m_Type == EndOfAnalysis || end->m_Type == ContinuousFiber)
        return kNaN;
    return end->m_Position - launch->m_Position;
}

// Visits the items from the span start to the first span end after it, passing a null event for
// sections. An event that is both start and end is visited only when both flags are set. Returns
// false, with nothing visited, when either status is absent.
template <typename Visit>
bool CTraceMeasurementsBridge::WalkSpans(const CEventListMng& list, bool includeStart, bool includeEnd,
                                         Visit visit) const
{
    const CPhysicalEvent* start = list.FindFirstWithStatus(SpanStart);
    if (!start || !list.FindFirstWithStatus(SpanEnd))
        return false;
    bool inside = false;
    for (int i = 0; i < list.Count(); ++i) {
        const CEvent& item = *list.At(i);
        if (&item == start)
            inside = true;
        if (!inside)
            continue;
        const auto* event = item.m_IsPhysical ? static_cast<const CPhysicalEvent*>(&item) : nullptr;
        const bool isEnd = event && event->HasStatus(SpanEnd);
        const bool counted = (&item != start || includeStart) && (!isEnd || includeEnd);
        if (counted)
            visit(item, event);
        if (isEnd)
            break;
    }
    return true;
}

double CTraceMeasurementsBridge::SpansLoss(const CEventListMng& list, bool includeStart, bool includeEnd) const
{
    double sum = 0.0;
    // Tells a span with nothing measured, which gives NaN, from one whose losses add up to 0 dB.
    bool any = false;
    const bool spans = WalkSpans(list, includeStart, includeEnd, [&](const CEvent& item, const CPhysicalEvent* event) {
        if (std::isfinite(item.m_Loss) && !IsFibreEnd(event)) {
            sum += item.m_Loss;
            any = true;
        }
    });
    return spans && any ? sum : kNaN;
}

double CTraceMeasurementsBridge::TotalLoss(const CEventListMng& list) const
{
    if (!list.FindFirstWithStatus(LaunchLevel) || !list.FindFirstWithStatus(EndOfFiber))
        return kNaN;
    double sum = 0.0;
    for (int i = 0; i < list.Count(); ++i) {
        const CEvent& item = *list.At(i);
        const auto* event = item.m_IsPhysical ? static_cast<const CPhysicalEvent*>(&item) : nullptr;
        // Stops before adding, so the drop into the noise stays out. The sum starts at the first
        // item of the list, even if the launch comes later.
        if (IsFibreEnd(event))
            break;
        if (std::isfinite(item.m_Loss))
            sum += item.m_Loss;
    }
    return sum;
}

double CTraceMeasurementsBridge::SpansAverageSpliceLoss(const CEventListMng& list, bool includeStart,
                                                        bool includeEnd) const
{
    double sum = 0.0;
    int count = 0;
    WalkSpans(list, includeStart, includeEnd, [&](const CEvent&, const CPhysicalEvent* event) {
        if (event && IsSplice(*event) && std::isfinite(event->m_Loss)) {
            sum += event->m_Loss;
            ++count;
        }
    });
    // The result of WalkSpans can be ignored: without a span the count stays 0 and gives NaN.
    // Gains count with their sign, so 0.10 and -0.04 dB average 0.03.
    return count > 0 ? sum / count : kNaN;
}

double CTraceMeasurementsBridge::SpansMaximumSpliceLoss(const CEventListMng& list, bool includeStart,
                                                        bool includeEnd) const
{
    double maximum = kNaN;
    WalkSpans(list, includeStart, includeEnd, [&](const CEvent&, const CPhysicalEvent* event) {
        // Written as a negated <= because comparing with the initial NaN is false, which lets the
        // first loss in. Starting from 0 would hide a span with only gains.
        if (event && IsSplice(*event) && std::isfinite(event->m_Loss) && !(event->m_Loss <= maximum))
            maximum = event->m_Loss;
    });
    return maximum;
}

double CTraceMeasurementsBridge::AverageSpliceLoss(const CEventListMng& list) const
{
    if (!list.FindFirstWithStatus(LaunchLevel) || !list.FindFirstWithStatus(EndOfFiber))
        return kNaN;
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (const CPhysicalEvent* e = list.PhysicalAt(i); e && IsSplice(*e) && std::isfinite(e->m_Loss)) {
            sum += e->m_Loss;
            ++count;
        }
    return count > 0 ? sum / count : kNaN;
}

double CTraceMeasurementsBridge::MaximumSpliceLoss(const CEventListMng& list) const
{
    if (!list.FindFirstWithStatus(LaunchLevel) || !list.FindFirstWithStatus(EndOfFiber))
        return kNaN;
    double maximum = kNaN;
    for (int i = 0; i < list.Count(); ++i)
        if (const CPhysicalEvent* e = list.PhysicalAt(i);
            e && IsSplice(*e) && std::isfinite(e->m_Loss) && !(e->m_Loss <= maximum))
            maximum = e->m_Loss;
    return maximum;
}

double CTraceMeasurementsBridge::InjectionBound(double offset) const
{
    if (!m_Trace)
        return kNaN;
    const double internal = m_Trace->m_RbsInternalModuleFiber;
    const bool sections = m_Characteristics && !m_Characteristics->empty();
    const double rbs = sections ? m_Characteristics->front().Rbs : internal;
    const int code = sections ? m_Characteristics->front().FiberCode : 0;
    // Backscatter counts half, since a trace shows one-way dB. With rbs -81, internal -79, an
    // expected injection of 20 and an offset of -2.5, the bound is -1 + 20 - 2.5 = 16.5. Without
    // sections the difference is 0.
    double level = (rbs - internal) * 0.5 + m_Trace->m_ExpectedInjection + offset;
    if (code == kFiberC)
        level += m_Trace->m_FiberCInjectionLevelCorrection;
    return level;
}

double CTraceMeasurementsBridge::MinimumInjectionLevel() const { return InjectionBound(-2.5); }
double CTraceMeasurementsBridge::MaximumInjectionLevel() const { return InjectionBound(0.5); }

double CTraceMeasurementsBridge::SpansOrl(const CEventListMng& list)
{
    if (!m_Trace)
        return kNaN;
    m_DistanceOrigin = 0.0;
    const CPhysicalEvent* start = list.FindFirstWithStatus(SpanStart);
    if (!start)
        return kNaN;
    if (const CPhysicalEvent* launch = list.FindFirstWithStatus(LaunchLevel))
        m_DistanceOrigin = start->m_Position - launch->m_Position;
    const CPhysicalEvent* end = list.FindFirstWithStatus(SpanEnd);
    if (!end)
        return kNaN;
    const double A = start->m_Position;
    double B = end->m_Position + end->m_Length;
    if (!start->HasStatus(LaunchLevel))
        return MarkerToNaN(Orl(A, B, 0.0));
    const CPhysicalEvent* fibreEnd = list.FindFirstWithStatus(EndOfFiber);
    // The range stops at the fibre end's extent when the span reaches further: a span to 10050 m
    // with a fibre end at 9000 m, 30 m long, is cut to 9030 m.
    if (fibreEnd && fibreEnd->m_Position < B)
        B = fibreEnd->m_Position + fibreEnd->m_Length;
    const double injection = InjectionLevelBetween(*start, fibreEnd ? fibreEnd : end);
    // A NaN injection passes this test; when the bridge is not ready, Orl returns NaN anyway.
    if (std::fabs(injection - m_Trace->m_ExpectedInjection) > 5.0)
        return kNaN;
    return MarkerToNaN(Orl(A, B, injection));
}

namespace {

bool HasNoExtent(const CPhysicalEvent& event)
{
    return event.m_Length <= 0.0 && event.m_CursorB - event.m_CursorA <= 1;
}

bool IsLastPhysical(const CEventListMng& list, const CPhysicalEvent& event)
{
    // Searches backwards so that sections after the last physical event do not count.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (const CPhysicalEvent* last = list.PhysicalAt(i))
            return last == &event;
    return false;
}

} // namespace

double CTraceMeasurementsBridge::TotalOrl(const CEventListMng& list)
{
    if (!m_Trace)
        return kNaN;
    m_DistanceOrigin = 0.0;
    const CPhysicalEvent* launch = list.FindFirstWithStatus(LaunchLevel);
    if (const CPhysicalEvent* start = list.FindFirstWithStatus(SpanStart)) {
        // Without a launch the origin cannot be found, so this returns before changing it from 0.
        if (!launch)
            return kNaN;
        m_DistanceOrigin = start->m_Position - launch->m_Position;
    }
    const CPhysicalEvent* end = list.FindFirstWithStatus(EndOfFiber);
    // A link that ends within the launch's event leaves no fibre end of its own: the launch is its
    // last event, or the trace lies in the noise after it.
    if (!end && launch
        && (IsLastPhysical(list, *launch) || (IsReady() && m_Measurements->EndsBefore(launch->m_CursorB))))
        end = launch;
    if (!launch || !end)
        return kNaN;
    // An injection this far off leaves no ORL to give; 0 dB would read as a dead short.
    const double injection = InjectionLevelBetween(*launch, end);
    if (std::fabs(injection - m_Trace->m_ExpectedInjection) > 3.0)
        return kNaN;
    // The end's extent may stop inside its own peak: the ORL takes all of the light it returns.
    // Another maker's key event gives the end no extent, one sample at its start.
    const int last = DistanceToIndex(end->m_Position + end->m_Length);
    int through = last;
    // A launch standing in for the end lacks this status, so its range stops at its own extent.
    if (end->HasStatus(EndOfFiber) && IsReady())
        through = HasNoExtent(*end) ? m_Measurements->PeakEnd(last) : m_Measurements->ReflectionEnd(last);
    return MarkerToNaN(OrlByIndex(DistanceToIndex(launch->m_Position), through, injection));
}

} // namespace DuveSignalProcessing
