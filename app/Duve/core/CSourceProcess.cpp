/*
 * Nothing follows the single step until SourceChanged(false) posts the next one, so the process
 * lasts as long as the source is on.
 */
#include "app/Duve/core/CSourceProcess.h"

#include <cmath>

double CSourceProcess::EffectiveOnTime(double onTime)
{
    return onTime == 0.0 || std::isnan(onTime) ? kUnlimitedOnTime : onTime;
}

void CSourceProcess::BuildSteps()
{
    ClearSteps();
    if (m_pSink)
        m_pSink->SetTarget(this);
    AddStep([this] { SwitchOn(); });
}

void CSourceProcess::SourceChanged(bool on)
{
    TellOwner(on);
    if (!on)
        PostNextStep();
}
