#pragma once
// Gaussian noise from a seed, the same on every platform and standard library
// (std::normal_distribution is not).

#include <array>
#include <cstdint>
#include <span>

namespace simulation {

class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed);

    // Adds zero-mean noise of the given rms to every value.
    void addTo(std::span<double> values, double rms);
    // Uniform in [0, 1).
    double uniform();

private:
    std::uint64_t next();
    double uniformSigned();

    std::array<std::uint64_t, 4> m_state {};
};

} // namespace simulation
