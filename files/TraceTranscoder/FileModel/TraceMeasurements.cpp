/*
 * Measures levels and losses on the samples of a trace and places new events in its event list.
 * Levels come from lines that FitSamples puts through ranges of samples, or from the single sample
 * where no valid line results. InsertEventAt draws on the pulse length, end margin and splice loss
 * worked out here, ReturnLossUpTo on the launch level. The analysis is held by reference and must
 * outlive the object; although the methods are const, InsertEventAt changes the list behind it.
 */
#include "files/TraceTranscoder/FileModel/TraceMeasurements.h"

#include "files/TraceTranscoder/FileModel/FileCodes.h"
#include "files/TraceTranscoder/FileModel/SampleFit.h"
#include "files/TraceTranscoder/SorUnits.h"

#include <algorithm>
#include <cmath>

namespace transcoder {

namespace {

// A gap of exactly 500 samples is kept whole; from 501 on it is cut to 499.
constexpr std::int64_t kCursorReach = 500;

bool overlaps(std::int64_t a1, std::int64_t b1, std::int64_t a2, std::int64_t b2, std::int64_t w)
{
    const auto inside = [](std::int64_t x, std::int64_t low, std::int64_t high) { return x >= low && x <= high; };
    return inside(b1, a2 - w, b2 + w) || inside(a1, a2 - w, b2 + w) || inside(a2, a1 - w, b1 + w)
        || inside(b2, a1 - w, b1 + w);
}

} // namespace

double CTraceMeasurements::SpliceLoss(std::int64_t subA, std::int64_t a, std::int64_t b, std::int64_t subB) const
{
    const auto samples = m_Analysis.Samples();
    const auto before = FitSamples(samples, subA, a);
    const auto after = FitSamples(samples, b, subB);
    const double levelBefore = before.valid ? before.intercept + before.slope * static_cast<double>(a - subA) : SampleDb(samples, a);
    // This line starts at b, so it is run back to a: intercept 12.0, slope 0.01 and b - a = 20
    // give 11.8. That keeps the fibre's own slope across the event out of the loss.
    const double levelAfter = after.valid ? after.intercept - after.slope * static_cast<double>(b - a) : SampleDb(samples, b);
    return levelAfter - levelBefore;
}

double CTraceMeasurements::LaunchLevel() const
{
    const auto samples = m_Analysis.Samples();
    const auto fit = FitSamples(samples, 0, 127);
    return fit.valid ? fit.intercept : SampleDb(samples, 0);
}

std::int32_t CTraceMeasurements::EventLengthAt(std::int64_t) const
{
    const auto& parameters = m_Analysis.Parameters();
    // Nanoseconds over seconds: a 100 ns pulse sampled every 5e-9 s spans 20 samples.
    const double samples = parameters.PulseWidth() * 1e-9 / parameters.SamplingPeriod();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(roundHalfUp(samples), 1, 100000));
}

std::int32_t CTraceMeasurements::EndMargin() const
{
    const auto& parameters = m_Analysis.Parameters();
    return std::max(PulseWindow(parameters.PulseWidth(), parameters.SamplingPeriod(), 20), 10);
}

std::uint32_t CTraceMeasurements::InsertEventAt(std::int32_t index, CBaseEvent*& event, bool& created) const
{
    event = nullptr;
    created = false;
    auto* list = m_Analysis.EventList();
    const CBaseEvent* end = list ? list->FindFiberEnd() : nullptr;
    if (!end)
        return kFileGeneralFailure;
    // With the end's cursor B at 5000 and a margin of 10, index 5009 passes and 5010 is refused.
    if (static_cast<std::int64_t>(index) >= static_cast<std::int64_t>(end->GetCursorB()) + EndMargin())
        return kFileBeyondEnd;
    const std::int64_t i = index;
    const std::int64_t b = i + EventLengthAt(i);
    if (auto* existing = list->FindAt(index)) {
        event = existing;
        return 0;
    }
    const auto& parameters = m_Analysis.Parameters();
    const std::int64_t w = std::max(10, PulseWindow(parameters.PulseWidth(), parameters.SamplingPeriod(), 20));
    // An event closer than w is returned instead of a new one, so two events never crowd one
    // pulse; the list's last entry is not compared.
    for (int k = 0; k + 1 < list->Count(); ++k) {
        auto* x = list->GetAt(k);
        if (!x->IsSection() && overlaps(i, b, x->GetCursorA(), x->GetCursorB(), w)) {
            event = x;
            return 0;
        }
    }
    int sectionIndex = -1;
    for (int k = 0; k < list->Count(); ++k) {
        const auto* x = list->GetAt(k);
        // The section must hold the whole event, not just its start.
        if (x->IsSection() && x->GetCursorA() <= i && x->GetCursorB() >= b) {
            sectionIndex = k;
            break;
        }
    }
    if (sectionIndex < 0)
        return kFileGeneralFailure;
    const auto* section = list->GetAt(sectionIndex);
    const auto* previous = list->GetAt(sectionIndex - 1);
    std::int64_t g = previous ? previous->GetCursorB() : section->GetCursorA();
    if (i - g > kCursorReach)
        g = std::max<std::int64_t>(0, i - 499);
    std::int64_t l = section->GetCursorB();
    if (l - b > kCursorReach)
        l = std::min<std::int64_t>(b + 499, std::max(0, parameters.SampleCount() - 1));
    auto item = list->NewItem();
    item->SetSubCursorA(static_cast<std::int32_t>(g));
    item->SetCursorA(index);
    item->SetCursorB(static_cast<std::int32_t>(b));
    item->SetSubCursorB(static_cast<std::int32_t>(l));
    const double loss = SpliceLoss(g, i, b, l);
    item->SetLoss(loss);
    // A gain or a loss of exactly zero gives type 1.
    item->SetType(loss > 2.220446e-16 ? 2 : 1);
    const auto fit = FitSamples(m_Analysis.Samples(), g, i);
    item->SetCurveLevel(i - g < 4 || !fit.valid ? SampleDb(m_Analysis.Samples(), i) : fit.intercept + fit.slope * static_cast<double>(i - g));
    item->SetStatus(kStatusAddedForSpan);
    // Taken before AddEvent receives item, so the result does not depend on what that call leaves
    // in it.
    CBaseEvent* inserted = item.get();
    if (const auto code = list->AddEvent(item))
        return code;
    event = inserted;
    created = true;
    return 0;
}

double CTraceMeasurements::ReturnLossUpTo(std::int64_t index, double level) const
{
    const auto* list = m_Analysis.EventList();
    if (!list)
        return 0.0;
    const auto count = static_cast<std::int64_t>(m_Analysis.Samples().size());
    index = std::min(index, count);
    const auto* end = list->FindFiberEnd();
    index = std::min<std::int64_t>(index, end ? end->GetCursorB() : count - 1);
    // Zero or NaN asks for an estimated level; a level given by the caller skips the 3 dB check.
    if (level == 0.0 || std::isnan(level)) {
        level = LaunchLevel();
        if (std::abs(level - m_Analysis.Parameters().LaunchLevel()) > 3.0)
            return 0.0;
    }
    return m_Analysis.ReturnLoss(0, index, level);
}

} // namespace transcoder
