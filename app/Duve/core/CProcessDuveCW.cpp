#include "app/Duve/core/CProcessDuveCW.h"

#include "app/Duve/core/SourceCalls.h"

void CProcessDuveCW::SwitchOn()
{
    source_calls::ModulatedLaser laser(m_spInstrument.get());
    // Off first: modulation, on-time and wavelength change on a dark laser.
    laser.Enable(false);
    laser.Modulation(false);
    laser.Blink(false);
    laser.On(EffectiveOnTime(m_dOnTime), m_dWavelength);
}
