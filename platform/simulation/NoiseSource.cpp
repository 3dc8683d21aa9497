/*
 * Produces repeatable noise: the seed is spread over four state words, next() steps them, and the
 * uniform and Gaussian draws consume its output. Every draw moves the shared state, so the order
 * and size of the calls decide the values.
 */
#include "platform/simulation/NoiseSource.h"

#include <bit>
#include <cmath>

namespace simulation {

namespace {

std::uint64_t splitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

NoiseSource::NoiseSource(std::uint64_t seed)
{
    // splitMix advances seed itself, so each word differs.
    for (auto& word : m_state)
        word = splitMix(seed);
}

// xoshiro256**
std::uint64_t NoiseSource::next()
{
    const auto result = std::rotl(m_state[1] * 5, 7) * 9;
    const auto t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = std::rotl(m_state[3], 45);
    return result;
}

// Uniform in (-1, 1).
double NoiseSource::uniformSigned()
{
    // The signed shift keeps the sign and leaves 53 bits, which a double holds exactly.
    return static_cast<double>(static_cast<std::int64_t>(next()) >> 11) * 0x1.0p-52;
}

double NoiseSource::uniform()
{
    return static_cast<double>(next() >> 11) * 0x1.0p-53;
}

// Marsaglia's polar method: two values a draw, no trigonometry.
void NoiseSource::addTo(std::span<double> values, double rms)
{
    for (std::size_t i = 0; i < values.size(); i += 2) {
        double u = 0.0;
        double v = 0.0;
        double s = 0.0;
        do {
            u = uniformSigned();
            v = uniformSigned();
            s = u * u + v * v;
        } while (s >= 1.0 || s == 0.0);
        const double scale = rms * std::sqrt(-2.0 * std::log(s) / s);
        values[i] += scale * u;
        // An odd length drops the last v, though it was drawn: three values use up two pairs.
        if (i + 1 < values.size())
            values[i + 1] += scale * v;
    }
}

} // namespace simulation
