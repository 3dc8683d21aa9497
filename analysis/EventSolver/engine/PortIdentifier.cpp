/*
 * Decides which port of the box a trace went through and where the span ends as a result.
 * IdentifyPort drives everything: it stores the inputs that the helpers read, locates the fibre
 * end, and tries the ports in order until one has all its box events matched. Distances to box
 * events are counted back from the corrected fibre end, so that must be known before matching. The
 * span end is then snapped to an existing event or given a prepared one, and applied to the event
 * manager only when automatic setting is on.
 */
#include "analysis/EventSolver/engine/PortIdentifier.h"

#include "analysis/EventSolver/engine/DuveTraceMeasurements.h"
#include "analysis/EventSolver/engine/EventListMng.h"
#include "analysis/EventSolver/engine/EventManager.h"
#include "analysis/EventSolver/engine/LSA.h"
#include "analysis/EventSolver/engine/ReferenceAcquisition.h"
#include "analysis/EventSolver/engine/SampleScans.h"
#include "analysis/EventSolver/engine/TraceRecord.h"

#include <algorithm>
#include <cmath>

namespace DuveSignalProcessing {

namespace {

constexpr double kNanosecondsPerSecond = 999999999.9999999; // the double next below 1e9, as stored
}

// The index is cut to a whole sample, so a fractional position has to be interpolated by the
// caller, as LeadingEdgePosition does.
double CPortIdentifier::D(double index) const
{
    return IndexToDistance(*m_Characteristics, m_TraceRecord->m_SamplingPeriod, 0, 0.0, static_cast<int>(index));
}

int CPortIdentifier::Sample(int index) const
{
    return m_TraceRecord->Sample(std::clamp(index, 0, m_TraceRecord->SampleCount() - 1));
}

int CPortIdentifier::IdentifyPort(CEventManager& manager, CTraceRecord& record, CEventListMng& events,
    const CPhysicalFiberSectionCharacteristicsList& list)
{
    const CAcquisitionRecord* reference = GetReferenceAcquisition(record);
    // Returning here leaves the results of an earlier call in the members. The checks also guard
    // later steps: sample clamping needs at least one sample and ExpectedReflectionLevel needs a
    // first section.
    if (!m_Box || !reference || record.SampleCount() == 0 || list.empty())
        return -1;
    // Only addresses are kept, so the members are usable just as long as the caller's objects
    // live.
    m_EventManager = &manager;
    m_TraceRecord = &record;
    m_Events = &events;
    m_Characteristics = &list;
    m_Wavelength = reference->NominalWavelength;
    m_PulseWidth = reference->CalibratedPulseWidth;
    LocateFiberEnd();
    m_PortEvents.clear();
    m_Identified = false;
    int result = -1;
    const auto& ports = m_Box->PortList.Ports;
    // The first port that matches completely wins, so the order of the ports in the box matters.
    for (std::size_t p = 0; p < ports.size() && !m_Identified; ++p) {
        const auto* r = ports[p].IdentificationParameters.FindByWavelength(m_Wavelength);
        if (!r || r->Events.empty())
            continue;
        bool all = true;
        // The search goes on after a missing box event, so m_PortEvents also holds the matches of
        // ports that were rejected; m_PortIdentifier tells them apart.
        for (const auto& x : r->Events) {
            bool found = false;
            for (int i = 0; i < events.Count() && !found; ++i) {
                if (const CPhysicalEvent* e = events.PhysicalAt(i))
                    found = MatchBoxEvent(*e, ports[p], *r, x);
            }
            all = all && found;
        }
        if (all) {
            m_Identified = true;
            m_PortIndex = static_cast<int>(p);
            result = ports[p].Identifier;
        }
    }
    if (!m_Identified) {
        m_SpanEndPosition = 0.0;
        return -1;
    }
    // With the fibre end at 10000 m and a port of 150 m, the span ends at 9850 m.
    m_SpanEndPosition = m_EndOfFiberCorrectedPosition - ports[static_cast<std::size_t>(m_PortIndex)].TotalLength;
    const CPhysicalEvent* start = manager.FindSpanStart();
    m_SpanStartPosition = start ? D(start->m_CursorA) : 0.0;
    PrepareSpanEndEvent();
    if (m_AutomaticSetSpanEnd)
        ApplySpanEnd();
    return result;
}

bool CPortIdentifier::MatchBoxEvent(const CPhysicalEvent& e, const ReceiveFibersBox::CPort& port,
    const ReceiveFibersBox::CIdentificationParameters& r, const ReceiveFibersBox::CBoxEvent& x)
{
    const double F = m_EndOfFiberCorrectedPosition;
    auto matches = [&](double pos, double reflectance) {
        // The distance limit is strict and the reflectance limit inclusive; a reflectance that is
        // not a number never matches. With the fibre end at 10150 m, an event at 10000 m fits a
        // box event 150 m before the end exactly.
        return std::fabs(x.PositionFromEndOfFiber - (F - pos)) < r.ReflectanceDistanceTolerance &&
               !std::isnan(reflectance) && std::fabs(reflectance - x.Reflectance) <= r.ReflectanceTolerance;
    };
    int k = 0, index = 0;
    double pos = 0.0, reflectance = 0.0;
    bool found = false;
    if (!e.m_SubEvents.empty()) {
        // The first sub-event that fits is taken, even if a later one would be closer; k is kept
        // for the match record.
        for (k = 0; k < static_cast<int>(e.m_SubEvents.size()); ++k) {
            pos = EventCorrectedPosition(e, k);
            reflectance = e.m_SubEvents[static_cast<std::size_t>(k)].m_Reflectance;
            if (matches(pos, reflectance)) {
                index = e.m_SubEvents[static_cast<std::size_t>(k)].m_PositionIndex;
                found = true;
                break;
            }
        }
    } else {
        pos = EventCorrectedPosition(e, 0);
        reflectance = e.m_Reflectance;
        index = e.m_CursorA;
        found = matches(pos, reflectance);
    }
    if (!found)
        return false;
    auto match = std::make_unique<CPortEvent>(e);
    match->m_IndexSubEvent = k;
    match->m_OriginalPosition = D(index);
    match->m_CorrectedPosition = pos;
    match->m_BoxEvent = x;
    match->m_PortIdentifier = port.Identifier;
    match->m_ReflectanceDifference = std::fabs(reflectance - x.Reflectance);
    m_PortEvents.push_back(std::move(match));
    return true;
}

double CPortIdentifier::EventCorrectedPosition(const CPhysicalEvent& e, int k) const
{
    if (e.m_SubEvents.empty()) {
        const double edge = LeadingEdgePosition(e.m_SubCursorA, e.m_CursorA, e.m_CursorB);
        // Without sub-events the computed edge may only move the position further out, never
        // before the event's own position.
        return std::isnan(edge) ? e.m_Position : std::max(edge, e.m_Position);
    }
    const auto& sub = e.m_SubEvents[static_cast<std::size_t>(k)];
    // Only the first sub-event has the backscatter ahead of the whole event to fit; later ones
    // start on the tail of the previous reflection, so their own start serves as the level before
    // the rise.
    if (k == 0)
        return LeadingEdgePosition(e.m_SubCursorA, e.m_CursorA, sub.m_PeakPositionIndex);
    return LeadingEdgePosition(sub.m_PositionIndex, sub.m_PositionIndex, sub.m_PeakPositionIndex);
}

// A flat rise (zero slope) or one that never leaves the backscatter has no crossing to compute:
// the position is the rise's start.
double CPortIdentifier::LeadingEdgePosition(int a, int b, int q) const
{
    const int n = m_TraceRecord->SampleCount();
    // The clamps keep a <= b <= q within the trace, which the pointer arithmetic below depends on.
    // The record must hold at least one sample.
    a = std::clamp(a, 0, n - 1);
    b = std::clamp(b, a, n - 1);
    q = std::clamp(q, b, n - 1);
    const std::uint16_t* s = m_TraceRecord->m_Samples.data();
    CLSA l1;
    l1.FitSamples(a, b, s, 1.0f / 1024.0f);
    int p = b;
    const double P = MaxSample(s + b, q - b, p);
    p += b;
    const double B = ((b - a) * l1.m_Slope + l1.m_Origin) * 1024.0;
    // Levels are in stored units here. A backscatter of 20000 and a peak of 30000 put the 10 %
    // threshold at 21000, and the fit starts one sample before the first that exceeds it.
    const double t10 = B + 0.1 * (P - B);
    int i = p;
    if (b + 1 >= p) {
        i = b + 1;
    } else {
        for (int j = b + 1; j < p; ++j) {
            if (s[j] > t10) {
                i = j - 1;
                break;
            }
        }
    }
    // The fitted part of the rise ends at half height, 25000 in that example, or 3 dB below
    // saturation if that is lower, so that flattened samples near the top do not tilt the line.
    const double Dlimit = std::min(B + 0.5 * (P - B), (m_TraceRecord->m_SaturationLevel - 3.0) * 1024.0);
    if (i >= p)
        return D(b);
    int j = i;
    while (j < p && s[j] <= Dlimit)
        ++j;
    if (j == i)
        return D(b);
    CLSA l2;
    l2.FitSamples(i, j, s, 1.0f / 1024.0f);
    if (l2.m_Slope == 0.0 || !std::isfinite(l2.m_Slope))
        return D(b);
    // Moves from i along the rise to the backscatter level: with that level at 20.0 dB, a rise
    // line starting at 20.5 dB and a slope of 0.25 dB per sample, the crossing is two samples
    // before i.
    const double x = i + (l1.m_Count * l1.m_Slope + l1.m_Origin - l2.m_Origin) / l2.m_Slope;
    if (!std::isfinite(x))
        return D(b);
    const int g = static_cast<int>(x);
    const double f = x - g;
    // For x = 100.25 this is three quarters of the distance at sample 100 and one quarter of that
    // at 101.
    return D(g) * (1.0 - f) + D(g + 1) * f;
}

double CPortIdentifier::ExpectedReflectionLevel(int index) const
{
    // The level a -40 dB reflection would reach at this distance, less 1 dB. With an Rbs of -80 dB
    // and a 100 ns pulse the backscatter is -60 dB, so the result is 9 dB above the injection
    // level before the fibre attenuation is taken off.
    const auto& first = m_Characteristics->front();
    return m_TraceRecord->m_InjectionLevel +
           0.5 * (-40.0 - (first.Rbs + 10.0 * std::log10(m_PulseWidth * kNanosecondsPerSecond))) - 1.0 -
           first.TypicalFiberAttenuation * D(index);
}

// The trace's fibre end, or, when the first port's first box event does not sit at the port's
// end, the last strong reflection that looks like the box's fibre end.
const CPhysicalEvent* CPortIdentifier::FiberEndCandidate(const ReceiveFibersBox::CPort& port) const
{
    const CPhysicalEvent* candidate = m_EventManager->FindEndOfFiberEvent();
    const auto* r0 = port.IdentificationParameters.FindByWavelength(m_Wavelength);
    if (!r0 || r0->Events.empty())
        return candidate;
    const auto& x0 = r0->Events.front();
    if (!(std::fabs(port.TotalLength - x0.PositionFromEndOfFiber) > r0->ReflectanceDistanceTolerance))
        return candidate;
    CDuveTraceMeasurements measurements;
    measurements.SetTrace(m_TraceRecord);
    measurements.SetCharacteristics(m_Characteristics);
    // Walking backwards finds the last suitable event first; event 0 is never considered. The
    // negated comparison below also drops a reflectance that is not a number.
    for (int i = m_Events->Count() - 1; i >= 1; --i) {
        const CPhysicalEvent* e = m_Events->PhysicalAt(i);
        if (!e || !(e->m_Reflectance >= r0->EndOfFiberReflectance))
            continue;
        const double loss =
            measurements.GetSpliceLossWithSlope(e->m_SubCursorA, e->m_CursorA, e->m_CursorB, e->m_SubCursorB, 0.0);
        int peak = 0;
        const int from = std::clamp(e->m_CursorA, 0, m_TraceRecord->SampleCount() - 1);
        const int length = std::clamp(e->m_CursorB - from, 0, m_TraceRecord->SampleCount() - from);
        const double highest = MaxSample(m_TraceRecord->m_Samples.data() + from, length, peak) / 1024.0;
        if (loss >= r0->EndOfFiberLoss || highest >= ExpectedReflectionLevel(e->m_CursorA))
            return e;
    }
    return candidate;
}

void CPortIdentifier::LocateFiberEnd()
{
    m_EndOfFiberPosition = m_EndOfFiberCorrectedPosition = 0.0;
    if (m_Box->PortList.Ports.empty())
        return;
    const ReceiveFibersBox::CPort& first = m_Box->PortList.Ports.front();
    const CPhysicalEvent* candidate = FiberEndCandidate(first);
    if (!candidate)
        return;
    if (candidate->m_SubEvents.empty()) {
        m_EndOfFiberPosition = candidate->m_Position;
        m_EndOfFiberCorrectedPosition = EventCorrectedPosition(*candidate, 0);
        return;
    }
    const auto* r0 = first.IdentificationParameters.FindByWavelength(m_Wavelength);
    if (!r0)
        return;
    // There is no early exit, so the last sub-event that is reflective enough sets the fibre end;
    // if none is, both positions stay 0.
    for (std::size_t k = 0; k < candidate->m_SubEvents.size(); ++k) {
        const auto& sub = candidate->m_SubEvents[k];
        if (sub.m_Reflectance >= r0->EndOfFiberReflectance) {
            m_EndOfFiberCorrectedPosition = EventCorrectedPosition(*candidate, static_cast<int>(k));
            m_EndOfFiberPosition = D(sub.m_PositionIndex);
        }
    }
}

void CPortIdentifier::PrepareSpanEndEvent()
{
    m_EventToInsert.reset();
    if (!m_Identified)
        return;
    const auto& port = m_Box->PortList.Ports[static_cast<std::size_t>(m_PortIndex)];
    // Metres per sample times samples per pulse: 1 m spacing, a 100 ns pulse and a 10 ns period
    // give 10 m.
    const double pulseLength = (D(1) - D(0)) * m_PulseWidth / m_TraceRecord->m_SamplingPeriod;
    const double lower = m_SpanEndPosition - port.TotalLengthTolerance;
    const double upper = m_SpanEndPosition + port.TotalLengthTolerance + pulseLength;
    for (int i = 0; i < m_Events->Count(); ++i) {
        const CPhysicalEvent* e = m_Events->PhysicalAt(i);
        // The first event that ends beyond the window's lower edge decides. If it starts before
        // the upper edge, the span end moves to its start and nothing is inserted; otherwise the
        // search stops, which counts on the events being in order of distance.
        if (!e || !(D(e->m_CursorB) > lower))
            continue;
        if (D(e->m_CursorA) < upper) {
            m_SpanEndPosition = D(e->m_CursorA);
            return;
        }
        break;
    }
    m_EventToInsert = std::make_unique<CPhysicalEvent>();
    const auto index = [&](double d) {
        return DistanceToIndex(*m_Characteristics, m_TraceRecord->m_SamplingPeriod, 0, 0.0, d);
    };
    m_EventToInsert->m_CursorA = index(lower);
    m_EventToInsert->m_CursorB = index(upper);
}

// The inserted event is placed by its window's positions, counted from the span start as the
// insertion counts them.
void CPortIdentifier::ApplySpanEnd()
{
    if (m_EventToInsert) {
        // A copy is handed over, so m_EventToInsert stays available to the caller after the
        // insertion.
        auto copy = std::make_unique<CPhysicalEvent>(*m_EventToInsert);
        copy->m_CursorAPosition = copy->m_SubCursorAPosition = D(copy->m_CursorA) - m_SpanStartPosition;
        copy->m_CursorBPosition = copy->m_SubCursorBPosition = D(copy->m_CursorB) - m_SpanStartPosition;
        m_EventManager->InsertEvent(std::move(copy), true, true);
    }
    m_EventManager->SetSpans(0.0, m_SpanEndPosition - m_SpanStartPosition, false);
}

} // namespace DuveSignalProcessing
