#pragma once
// The ADC dither DAC value a sequence last read back for each gain mode, so that the next
// acquisition of that gain mode starts where the previous one left the dither.

#include "platform/com/Types.h"

#include <utility>
#include <vector>

namespace module_orcad {

class CDitherMemory {
public:
    // The value of the gain mode; a gain mode seen for the first time starts at 0.
    USHORT Lookup(LONG gainMode)
    {
        for (const auto& entry : m_entries) {
            if (entry.first == gainMode)
                return entry.second;
        }
        m_entries.emplace_back(gainMode, USHORT(0));
        return 0;
    }
    // Only a gain mode already looked up keeps a value.
    void Store(LONG gainMode, USHORT value)
    {
        for (auto& entry : m_entries) {
            if (entry.first == gainMode)
                entry.second = value;
        }
    }

private:
    std::vector<std::pair<LONG, USHORT>> m_entries;
};

} // namespace module_orcad
