#include "app/Duve/core/CProcessDuve2Khz.h"

#include "app/Duve/core/SourceCalls.h"

void CProcessDuve2Khz::SwitchOn()
{
    source_calls::ModulatedLaser laser(m_spInstrument.get());
    // The frequency is set before the modulation is switched on.
    laser.ModulationValue(2000.0);
    laser.Modulation(true);
    laser.Blink(m_bBlink != 0);
    laser.On(EffectiveOnTime(m_dOnTime), m_dWavelength);
}
