#pragma once
// What the five light-source and fault-locator processes share: one start step that switches the
// source on, then a wait until the instrument reports it off, which ends the process.

#include "app/Duve/core/CAcquisitionEventReceiver.h"
#include "app/Duve/core/CBaseProcess.h"
#include "app/Duve/core/CEventSinkTarget.h"
#include "platform/com/Unknown.h"

class CSourceProcess : public CBaseProcess, public CAcquisitionEventReceiver {
public:
    // An on-time of 0 (or not a number) keeps the source on 45 days.
    static constexpr double kUnlimitedOnTime = 3888000.0;
    static double EffectiveOnTime(double onTime);

    void BuildSteps() override;

    double m_dOnTime = 0.0;     // s
    double m_dWavelength = 0.0; // m
    int m_bBlink = 0;
    ComPtr<IUnknown> m_spInstrument;
    CEventSinkTarget* m_pSink = nullptr;

protected:
    virtual void SwitchOn() = 0;
    // The source went off (or on): tells the owner; off ends the process.
    void SourceChanged(bool on);
    virtual void TellOwner(bool on) = 0;
};
