#include "app/Duve/core/CProcessDuveVFL1Hz.h"

#include "app/Duve/core/SourceCalls.h"

void CProcessDuveVFL1Hz::SwitchOn()
{
    source_calls::Locator locator(m_spInstrument.get());
    locator.OnTime(EffectiveOnTime(m_dOnTime));
    locator.ModulationValue(1.0);
    locator.Modulation(true);
    locator.Enable(true);
}
