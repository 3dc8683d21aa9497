#include "app/Duve/core/CProcessDuveVFLCW.h"

#include "app/Duve/core/SourceCalls.h"

void CProcessDuveVFLCW::SwitchOn()
{
    source_calls::Locator locator(m_spInstrument.get());
    locator.OnTime(EffectiveOnTime(m_dOnTime));
    locator.Modulation(false);
    locator.Enable(true);
}
