#pragma once
// Fills the acquisition memory of one cycle: per phase its noise window, then its trace words, each
// word the sum of the phase's shots. The light comes from the fibre-link simulator for the link on
// the port; the receiver adds the dark level and its noise and clips at its saturation.

#include "platform/modulebus/CycleSetup.h"
#include "platform/simulation/Link.h"
#include "platform/simulation/SimulatedTrace.h"

#include <array>
#include <cstdint>
#include <vector>

namespace modulebus {

// The memory holds at most this many 32-bit words.
inline constexpr std::uint32_t kAcquisitionMemoryWords = 65535;
// The sampling clock of the trace words: one word per 50 ns in each phase.
inline constexpr double kSamplePeriod = 50e-9;

class SignalSynthesizer {
public:
    SignalSynthesizer(simulation::Link link, std::array<std::uint16_t, 4> wavelengths, std::uint64_t seed);

    std::vector<std::uint32_t> acquire(const CycleSetup& setup, std::uint64_t cycleNumber);
    // Linear power on the trace axis at each interleaved trace point, as the simulator gives it.
    const std::vector<double>& light(const CycleSetup& setup);

private:
    struct TraceKey {
        int slot = -1;
        double pulseWidth = 0.0;
        double injection = 0.0;
        double startDelay = 0.0;
        int phases = 0;
        std::uint32_t points = 0;
        std::uint32_t delayWords = 0;
        double fresnelCorrection = 0.0;
        bool operator==(const TraceKey&) const = default;
    };

    simulation::Link m_link;
    std::array<std::uint16_t, 4> m_wavelengths;
    std::uint64_t m_seed;
    TraceKey m_key;
    simulation::SimulatedTrace m_trace;
    std::vector<double> m_dark;
};

} // namespace modulebus
