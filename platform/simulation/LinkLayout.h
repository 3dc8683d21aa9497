#pragma once
// A link laid out in round-trip time for one acquisition: the backscatter line of every section,
// the reflections with their power, and the ground truth they make.

#include "platform/simulation/Acquisition.h"
#include "platform/simulation/GroundTruth.h"
#include "platform/simulation/Link.h"

#include <cmath>
#include <vector>

namespace simulation {

// One section's backscatter in time (s from the connector, round trip), before the pulse spreads it.
struct BackscatterSegment {
    double start = 0.0;
    double end = 0.0;
    double logPower = 0.0; // natural log of the linear power at start
    double logSlope = 0.0; // per second
    double backscatter = 0.0;

    double powerAt(double time) const { return std::exp(logPower + logSlope * (time - start)); }
};

// A reflection (or ghost) and the backscatter line it stands on: the line of the fibre before it,
// extended through it.
struct ReflectionPulse {
    double time = 0.0;     // s, where the pulse starts
    double ratio = 0.0;    // peak over the line, as the analysis reads it; NaN beyond the fibre end
    double power = 0.0;    // linear, where there is no line to stand on
    double logPower = 0.0; // natural log of the line's power at time
    double logSlope = 0.0; // per second
    int truthEvent = -1;

    bool hasLine() const { return !std::isnan(ratio); }
    double linePowerAt(double t) const { return std::exp(logPower + logSlope * (t - time)); }
};

class LinkLayout {
public:
    // Throws std::invalid_argument when the link or the acquisition is not usable.
    LinkLayout(const Link& link, const Acquisition& acquisition);

    const std::vector<BackscatterSegment>& segments() const { return m_segments; }
    const std::vector<ReflectionPulse>& reflections() const { return m_reflections; }
    const GroundTruth& truth() const { return m_truth; }
    double metresPerSample() const { return m_metresPerSample; }
    double traceMetresPerSecond() const { return m_traceMetresPerSecond; }
    // dB/m that the analysis assumes in its reflectance relation: the first section's.
    double firstAttenuation() const { return m_fibres.front().attenuation; }

private:
    struct Fibre {
        double groupIndex = 0.0;
        double backscatter = 0.0;
        double attenuation = 0.0; // dB/m
    };

    void resolveFibres(const Link& link);
    void addSection(const Fibre& fibre, double length);
    void addEvent(const LinkElement& element, const Fibre& before, const Fibre& after);
    void addReflection(const LinkElement& element, const Fibre& before, int truthEvent);
    void placeGhost(ReflectionPulse& ghost);
    double positionOf(double time) const { return time * m_traceMetresPerSecond; }
    double indexOf(double time) const { return (time - m_acquisition.rangeStart) / m_acquisition.samplingPeriod; }

    Acquisition m_acquisition;
    std::vector<Fibre> m_fibres;
    std::vector<BackscatterSegment> m_segments;
    std::vector<ReflectionPulse> m_reflections;
    GroundTruth m_truth;
    double m_traceMetresPerSecond = 0.0;
    double m_metresPerSample = 0.0;
    double m_time = 0.0;  // s, round trip to where the walk is
    double m_level = 0.0; // dB, backscatter line there
};

} // namespace simulation
