/*
 * Turns fibre and pulse values into the figures a trace is built from, and a link's truth into its
 * launch loss and return loss. The two reflection functions combine the same terms in opposite
 * directions, so with equal arguments one undoes the other. Trace levels are 5·log10 of a power,
 * while reflectance, backscatter and the ratios use 10·log10, so the two scales must not be mixed.
 * No function keeps state between calls.
 */
#include "platform/simulation/OtdrRelations.h"

#include "platform/physics/Units.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace simulation {

namespace {

// The analysis turns dB/m into nepers/m with 1/4.34, not ln(10)/10; kept so that it inverts exactly.
constexpr double kNepersPerDb = 0.2304147465437788;

double halfGroupVelocityMPerNs(double groupIndex)
{
    return physics::metresPerSecond(groupIndex, 0.0) * 1e-9;
}

// 10·log10 of the backscatter of a pulse relative to its 1 ns coefficient.
double pulseTermDb(double pulseWidth, double groupIndex, double attenuationDbPerM)
{
    return 10.0 * std::log10(effectivePulseWidthNs(pulseWidth, groupIndex, attenuationDbPerM));
}

} // namespace

double metresPerSample(double samplingPeriod, double groupIndex, double helixFactor)
{
    return samplingPeriod * physics::metresPerSecond(groupIndex, helixFactor);
}

double effectivePulseWidthNs(double pulseWidth, double groupIndex, double attenuationDbPerM)
{
    const double widthNs = pulseWidth * 1e9;
    const double a = attenuationDbPerM * kNepersPerDb;
    // The formula below would be 0/0 here; the plain width is its limit as the attenuation goes to
    // 0.
    if (a == 0.0)
        return widthNs;
    const double v = halfGroupVelocityMPerNs(groupIndex);
    // The integral of the two-way decay over the pulse's length, turned back into ns. With 0.0002
    // dB/m, 0.1 m/ns and a 1000 ns pulse the exponent is 0.0092 and the result about 995.4 ns.
    return -std::expm1(-2.0 * a * v * widthNs) / (2.0 * a) / v;
}

double reflectionPeakRatio(double reflectanceDb, double backscatterDb, double pulseWidth, double groupIndex,
                           double attenuationDbPerM)
{
    // With a reflectance of -50 dB, a backscatter of -80 dB and an unattenuated 100 ns pulse (20
    // dB) this is 10 dB, a ratio of 10.
    const double db = reflectanceDb - backscatterDb - pulseTermDb(pulseWidth, groupIndex, attenuationDbPerM);
    return std::pow(10.0, db / 10.0);
}

double reflectanceFromPeakRatio(double ratio, double backscatterDb, double pulseWidth, double groupIndex,
                                double attenuationDbPerM)
{
    // A ratio of 0 gives minus infinity, a negative one NaN.
    return backscatterDb + pulseTermDb(pulseWidth, groupIndex, attenuationDbPerM) + 10.0 * std::log10(ratio);
}

double levelOfPower(double power)
{
    return 5.0 * std::log10(power);
}

double powerOfLevel(double levelDb)
{
    return std::pow(10.0, levelDb / 5.0);
}

double launchLoss(const GroundTruth& truth)
{
    // Without a section there is no start to compare with, and front() on an empty vector is
    // undefined.
    if (truth.sections.empty())
        return 0.0;
    double loss = 0.0;
    // An event exactly at the first section's start still counts. A NaN loss is passed over, since
    // one would turn the whole sum into NaN.
    for (const auto& event : truth.events)
        if (event.kind != EventKind::Ghost && event.position <= truth.sections.front().startPosition
            && !std::isnan(event.loss))
            loss += event.loss;
    return loss;
}

double returnLoss(const GroundTruth& truth)
{
    struct Part {
        double position;
        const TrueSection* section;
        const TrueEvent* event;
    };
    std::vector<Part> parts;
    for (const auto& section : truth.sections)
        parts.push_back({section.startPosition, &section, nullptr});
    for (const auto& event : truth.events)
        if (event.kind != EventKind::Ghost)
            parts.push_back({event.position, nullptr, &event});
    // An event where a section starts lies before it.
    std::stable_sort(parts.begin(), parts.end(), [](const Part& a, const Part& b) {
        return a.position < b.position || (a.position == b.position && a.event && !b.event);
    });
    double loss = 0.0; // dB, one way
    double returned = 0.0;
    // The last section passed. It is null up to the first one, which keeps the loss of the launch
    // events out of the sum.
    const TrueSection* before = nullptr;
    for (auto part = parts.begin(); part != parts.end(); ++part) {
        // Light crosses the loss twice: 3 dB one way leaves 10^-0.6, about a quarter.
        const double there = std::pow(10.0, -2.0 * loss / 10.0);
        if (part->event) {
            if (!std::isnan(part->event->reflectance))
                returned += there * std::pow(10.0, part->event->reflectance / 10.0);
            // The loss the trace shows holds half the step of the backscatter across the event.
            const auto after = std::find_if(part, parts.end(), [](const Part& p) { return p.section != nullptr; });
            // On the trace, a change of backscatter shows at half its size. From -80 to -82 dB the
            // step is 2, so an event that shows 1.5 dB loses only 0.5 dB of light.
            const double step = before && after != parts.end() ? before->backscatter - after->section->backscatter
                                                               : 0.0;
            if (before && !std::isnan(part->event->loss))
                loss += part->event->loss - step / 2.0;
            continue;
        }
        before = part->section;
        // The coefficient is the backscatter of 1 ns of the round trip.
        const TrueSection& s = *part->section;
        const double nepers = s.fibreAttenuation / 1000.0 * std::log(10.0) / 10.0;    // per metre, one way
        const double nanoseconds = 2.0 * s.groupIndex / physics::kSpeedOfLight * 1e9; // per metre
        // The length that counts after two-way decay. At 0.2 dB/km it approaches about 10.9 km
        // however long the fibre is; without attenuation it is the full length.
        const double metres = nepers > 0.0 ? -std::expm1(-2.0 * nepers * s.fibreLength) / (2.0 * nepers)
                                           : s.fibreLength;
        returned += there * std::pow(10.0, s.backscatter / 10.0) * nanoseconds * metres;
        loss += s.loss;
    }
    // If nothing comes back, the result is plus infinity.
    return -10.0 * std::log10(returned);
}

} // namespace simulation
