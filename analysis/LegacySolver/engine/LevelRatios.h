#pragma once
// 10^(d / 5120) of level differences d in 1/1024 dB, each worked out once: the scan asks for the
// same few hundred differences at thousands of samples, and pow is the costliest step there.

#include "analysis/LegacySolver/engine/EngineMath.h"

#include <array>
#include <cmath>

namespace legacy_solver {

class LevelRatios {
public:
    double operator()(int difference)
    {
        Entry& entry = m_entries[static_cast<unsigned>(difference) % kEntries];
        if (!entry.known || entry.difference != difference)
            entry = {true, difference, std::pow(10.0, difference * kLevelToDecade)};
        return entry.ratio;
    }

private:
    struct Entry {
        bool known = false;
        int difference = 0;
        double ratio = 0.0;
    };
    static constexpr unsigned kEntries = 1024;
    std::array<Entry, kEntries> m_entries{};
};

} // namespace legacy_solver
