/*
 * Counts the occupied wavelength slots and converts packed gain bytes to dB.
 */
#include "platform/modulebus/CalibrationData.h"

#include <algorithm>

namespace modulebus {

int CalibrationData::wavelengthCount() const
{
    return static_cast<int>(std::count_if(wavelengths.begin(), wavelengths.end(), [](auto w) { return w != 0; }));
}

double CalibrationData::gainOf(std::uint8_t gainByte) const
{
    const int bias = gainByte >> 4;
    const int code = gainByte & 0x0F;
    // Byte 0x24 adds gain-code entry 4 to bias entry 2; the unused marker and nibbles beyond
    // either table give 0 dB.
    if (gainByte == kUnusedGainByte || bias >= int(biasLevelGain.size()) || code >= int(gainCodeGain.size()))
        return 0.0;
    return gainCodeGain[code] + biasLevelGain[bias];
}

} // namespace modulebus
