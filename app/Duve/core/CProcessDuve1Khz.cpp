#include "app/Duve/core/CProcessDuve1Khz.h"

#include "app/Duve/core/SourceCalls.h"

void CProcessDuve1Khz::SwitchOn()
{
    source_calls::ModulatedLaser laser(m_spInstrument.get());
    laser.Modulation(true);
    laser.ModulationValue(1000.0);
    laser.Blink(m_bBlink != 0);
    laser.On(EffectiveOnTime(m_dOnTime), m_dWavelength);
}
