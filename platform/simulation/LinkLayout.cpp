/*
 * Walks a link element by element and turns metres and dB into round-trip seconds and the natural
 * log of power. Sections become backscatter segments and reflective elements become pulses, each
 * with its ground truth. The walk's state is m_time and m_level: a section advances the time and
 * lowers the level, a splice or connector changes the level alone. Fibres are resolved first
 * because events need the fibre on both sides; ghosts are placed last because they may fall on
 * segments laid after them.
 */
#include "platform/simulation/LinkLayout.h"

#include "platform/physics/Units.h"
#include "platform/simulation/FibreDefaults.h"
#include "platform/simulation/OtdrRelations.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

namespace simulation {

namespace {

// A trace dB is 5 log10 of the power, so 5 dB times this is ln 10, a factor of ten.
constexpr double kLogPerDb = std::numbers::ln10 / 5.0; // natural log of power per trace dB
constexpr double kAttenuationWavelength = 1550e-9;      // m: where a link's attenuations hold

double orDefault(double value, double fallback)
{
    return std::isnan(value) ? fallback : value;
}

EventKind eventKindOf(ElementKind kind)
{
    if (kind == ElementKind::Connector)
        return EventKind::Reflection;
    return kind == ElementKind::End ? EventKind::End : EventKind::Splice;
}

} // namespace

LinkLayout::LinkLayout(const Link& link, const Acquisition& acquisition)
    : m_acquisition(acquisition)
    , m_level(acquisition.injectionLevel)
{
    if (auto fault = linkFault(link); !fault.empty())
        throw std::invalid_argument("link: " + fault);
    if (auto fault = acquisitionFault(acquisition); !fault.empty())
        throw std::invalid_argument("acquisition: " + fault);
    resolveFibres(link);
    const auto& first = m_fibres.front();
    m_traceMetresPerSecond = simulation::metresPerSample(1.0, first.groupIndex, link.helixFactor);
    m_metresPerSample = m_traceMetresPerSecond * acquisition.samplingPeriod;

    std::size_t section = 0;
    for (std::size_t i = 0; i < link.elements.size(); ++i) {
        const auto& e = link.elements[i];
        if (e.kind == ElementKind::Section) {
            addSection(m_fibres[section++], e.length);
            continue;
        }
        // section counts the sections laid so far. An event before the first one has that first
        // fibre on both sides. An event with no section directly after it sees no change of fibre,
        // so of two events between sections the second takes the backscatter step.
        const auto& before = m_fibres[section > 0 ? section - 1 : 0];
        const bool sectionFollows = i + 1 < link.elements.size() && link.elements[i + 1].kind == ElementKind::Section;
        addEvent(e, before, sectionFollows ? m_fibres[section] : before);
    }
    for (auto& pulse : m_reflections) {
        if (m_truth.events[pulse.truthEvent].kind == EventKind::Ghost)
            placeGhost(pulse);
    }
    // Each truthEvent indexes m_truth.events, which stays in walk order, so the pulses can be
    // sorted alone.
    std::stable_sort(m_reflections.begin(), m_reflections.end(),
                     [](const ReflectionPulse& a, const ReflectionPulse& b) { return a.time < b.time; });
}

void LinkLayout::resolveFibres(const Link& link)
{
    const auto defaults = singleModeDefaults(m_acquisition.wavelength);
    // A link gives a fibre's attenuation at 1550 nm; at other wavelengths it follows the
    // single-mode fibre's spectrum, so that a link is a plausible fibre at every wavelength.
    const double spectrum = defaults.attenuation / singleModeDefaults(kAttenuationWavelength).attenuation;
    for (const auto& e : link.elements) {
        if (e.kind != ElementKind::Section)
            continue;
        // Only a given attenuation is scaled, as the default already belongs to the measured
        // wavelength. With a spectrum ratio of 1.75, 0.2 dB/km becomes 0.35 and is stored as
        // 0.00035 dB/m.
        const double attenuation = std::isnan(e.attenuation) ? defaults.attenuation : e.attenuation * spectrum;
        m_fibres.push_back({orDefault(e.groupIndex, defaults.groupIndex), orDefault(e.backscatter, defaults.backscatter),
                            attenuation / 1000.0});
    }
}

void LinkLayout::addSection(const Fibre& fibre, double length)
{
    const double duration = length * physics::secondsPerMetre(fibre.groupIndex, 0.0);
    const double loss = fibre.attenuation * length;
    // The segment starts at the walk's level, before this section's loss. 25 km at 0.2 dB/km lose
    // 5 dB, so logPower falls by ln 10 and the power ends at a tenth.
    m_segments.push_back({m_time, m_time + duration, m_level * kLogPerDb, -loss / duration * kLogPerDb, fibre.backscatter});

    TrueSection truth;
    truth.startPosition = positionOf(m_time);
    truth.endPosition = positionOf(m_time + duration);
    truth.startIndex = indexOf(m_time);
    truth.endIndex = indexOf(m_time + duration);
    truth.fibreLength = length;
    truth.groupIndex = fibre.groupIndex;
    truth.backscatter = fibre.backscatter;
    truth.fibreAttenuation = fibre.attenuation * 1000.0;
    // Per km of trace, not of fibre: a section with a higher index than the first looks longer on
    // the trace, so the same loss reads as a lower attenuation.
    truth.attenuation = loss / (truth.endPosition - truth.startPosition) * 1000.0;
    truth.loss = loss;
    m_truth.sections.push_back(truth);

    m_time += duration;
    m_level -= loss;
}

void LinkLayout::addEvent(const LinkElement& element, const Fibre& before, const Fibre& after)
{
    TrueEvent event;
    event.kind = eventKindOf(element.kind);
    event.position = positionOf(m_time);
    event.index = indexOf(m_time);
    event.reflectance = element.reflectance;
    event.loss = std::numeric_limits<double>::quiet_NaN();
    m_truth.events.push_back(event);
    const int truthEvent = static_cast<int>(m_truth.events.size()) - 1;
    // This must come before the loss is taken off m_level, so that the pulse stands on the line
    // ahead of the event.
    if (element.isReflective())
        addReflection(element, before, truthEvent);

    if (element.kind == ElementKind::End) {
        m_truth.fibreEnd = event.position;
        m_truth.totalLoss = m_acquisition.injectionLevel - m_level;
        return;
    }
    // A change of backscatter coefficient moves the line by half its difference in dB.
    const double apparentLoss = element.loss + (before.backscatter - after.backscatter) / 2.0;
    // From -79.445 to -81.445 dB a 0.05 dB splice reads 0.05 + 1 = 1.05 dB; in the other direction
    // it reads -0.95 dB, a gain. The event is reached by index because addReflection may have
    // appended a ghost and moved the vector's storage.
    m_truth.events[truthEvent].loss = apparentLoss;
    m_level -= apparentLoss;
}

void LinkLayout::addReflection(const LinkElement& element, const Fibre& before, int truthEvent)
{
    const auto& first = m_fibres.front();
    ReflectionPulse pulse;
    pulse.time = m_time;
    pulse.ratio = reflectionPeakRatio(element.reflectance + m_acquisition.fresnelCorrection, before.backscatter,
                                      m_acquisition.pulseWidth, first.groupIndex, first.attenuation);
    pulse.logPower = m_level * kLogPerDb;
    pulse.logSlope = -before.attenuation * physics::metresPerSecond(before.groupIndex, 0.0) * kLogPerDb;
    pulse.power = pulse.ratio * powerOfLevel(m_level);
    pulse.truthEvent = truthEvent;
    m_reflections.push_back(pulse);
    if (std::isnan(element.ghost))
        return;

    TrueEvent ghost;
    ghost.kind = EventKind::Ghost;
    ghost.position = positionOf(2.0 * m_time);
    ghost.index = indexOf(2.0 * m_time);
    ghost.loss = std::numeric_limits<double>::quiet_NaN();
    ghost.reflectance = std::numeric_limits<double>::quiet_NaN();
    m_truth.events.push_back(ghost);
    // The ghost reuses its parent's pulse at twice the time. A ghost of -30 dB has a thousandth of
    // the parent's power; placeGhost replaces the ratio and line copied here.
    pulse.time = 2.0 * m_time;
    pulse.power *= std::pow(10.0, element.ghost / 10.0);
    pulse.truthEvent = static_cast<int>(m_truth.events.size()) - 1;
    m_reflections.push_back(pulse);
}

// A ghost stands on the backscatter where it falls and reads as a reflection against it; beyond
// the fibre end it stands on nothing.
void LinkLayout::placeGhost(ReflectionPulse& ghost)
{
    ghost.ratio = std::numeric_limits<double>::quiet_NaN();
    for (const auto& segment : m_segments) {
        // The interval is half open, so a ghost exactly on a joint belongs to the later section,
        // and one at the fibre end keeps its NaN ratio.
        if (ghost.time < segment.start || ghost.time >= segment.end)
            continue;
        const double line = segment.powerAt(ghost.time);
        ghost.ratio = ghost.power / line;
        ghost.logPower = std::log(line);
        ghost.logSlope = segment.logSlope;
        const auto& first = m_fibres.front();
        m_truth.events[ghost.truthEvent].reflectance = reflectanceFromPeakRatio(ghost.ratio, segment.backscatter,
            m_acquisition.pulseWidth, first.groupIndex, first.attenuation) - m_acquisition.fresnelCorrection;
        return;
    }
}

} // namespace simulation
